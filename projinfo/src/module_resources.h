// The module's resources: string table, built-in picture and the information dialog.
#pragma once

#include "platform/dialogs.h"
#include "platform/resources.h"

// Messages of the shell's results.
constexpr UINT IDS_SHELL_NO_MEMORY = 6;
constexpr UINT IDS_SHELL_FILE_NOT_FOUND = 7;
constexpr UINT IDS_SHELL_PATH_NOT_FOUND = 8;
constexpr UINT IDS_SHELL_SHARING = 9;
constexpr UINT IDS_SHELL_SEPARATE_DATA = 10;
constexpr UINT IDS_SHELL_INSUFFICIENT_MEMORY = 11;
constexpr UINT IDS_SHELL_WINDOWS_VERSION = 12;
constexpr UINT IDS_SHELL_INVALID_EXECUTABLE = 13;
constexpr UINT IDS_SHELL_CANNOT_RUN = 14;
constexpr UINT IDS_SHELL_INVALID_DLL = 15;
constexpr UINT IDS_SHELL_NEEDS_32_BIT = 16;
constexpr UINT IDS_SHELL_NO_ASSOCIATION = 17;

constexpr UINT IDS_EXTENSION = 1001;
constexpr UINT IDS_FORMAT_DESCRIPTION = 1002;
constexpr UINT IDS_ATTRIBUTE_TEXT = 1003;
// This format and the next receive the number as text, already grouped by FormatThousands.
constexpr UINT IDS_SIZE_KB = 1200;
constexpr UINT IDS_SIZE_BYTES = 1201;
// The dialog picks among these three by a stored standard of 1, 2 or 3, in this order.
constexpr UINT IDS_TV_NTSC = 1210;
constexpr UINT IDS_TV_PAL = 1211;
constexpr UINT IDS_TV_SECAM = 1212;
// Takes two 32-bit integers, the whole frames and the thousandths; IDS_PIXELS takes one.
constexpr UINT IDS_FRAME_RATE = 1213;
constexpr UINT IDS_PIXELS = 1214;

constexpr UINT IDB_BUILT_IN_PICTURE = 1100;

extern const char kInfoDialogName[];
// Each control identifier must match the one in the dialog template, or the text set for it
// reaches no control.
constexpr int16_t IDC_FILE_NAME = 1301;
constexpr int16_t IDC_FILE_SIZE = 1302;
constexpr int16_t IDC_VERSION = 1303;
constexpr int16_t IDC_TV_STANDARD = 1304;
constexpr int16_t IDC_FRAME_RATE = 1305;
constexpr int16_t IDC_DURATION = 1306;
constexpr int16_t IDC_FRAME_WIDTH = 1307;
constexpr int16_t IDC_FRAME_HEIGHT = 1308;
constexpr int16_t IDC_SUBJECT = 1331;
constexpr int16_t IDC_DESCRIPTION = 1332;

// A const object is private to its source file by default, so these need extern to be shared. The
// template array has no stated bound here, hence the separate count.
extern const BitmapResource kBuiltInPicture;
extern const ModuleResources kModuleResources;
extern const DialogTemplate kDialogTemplates[];
extern const size_t kDialogTemplateCount;

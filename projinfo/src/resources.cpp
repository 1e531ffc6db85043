/*
 * Holds the module's fixed data: its strings, the layout of the file information dialog, and the
 * record that joins the strings, the built-in picture and the heap size under the module's name.
 * The dialog templates stand outside that record, in a table with its own count. The counts of
 * strings, dialog items and templates are computed from their arrays, so adding an entry needs no
 * second edit.
 */
#include "module_resources.h"

namespace {

// The entries from 65530 up are the messages of the readers' negative codes, numbered as
// MessageIdOfCode computes them: PRJ_ERR_LOCK is -6, so 65536 - 6 = 65530, and PRJ_ERR_OPEN is -1,
// so 65535. A new code needs an entry under its matching number. Texts with a % are printf
// patterns, so a change must keep the order and type of their arguments; 29 and 970 in the frame
// rate pattern give 29.970 Frames/Sec.
const StringResource kStrings[] = {
    {IDS_SHELL_NO_MEMORY, "Insufficient memory, or corrupted executable file."},
    {IDS_SHELL_FILE_NOT_FOUND, "Unable to find file."},
    {IDS_SHELL_PATH_NOT_FOUND, "Unable to find path."},
    {IDS_SHELL_SHARING,
     "Possible sharing or network protection error, or an attempt was made to dynamically link "
     "to a task."},
    {IDS_SHELL_SEPARATE_DATA, "Library requires separate data segments for each task."},
    {IDS_SHELL_INSUFFICIENT_MEMORY, "Insufficient memory."},
    {IDS_SHELL_WINDOWS_VERSION, "Incorrect Windows version."},
    {IDS_SHELL_INVALID_EXECUTABLE, "Invalid executable file."},
    {IDS_SHELL_CANNOT_RUN, "Unable to run the application."},
    {IDS_SHELL_INVALID_DLL, "Invalid DLL (dynamic-link library) file."},
    {IDS_SHELL_NEEDS_32_BIT, "This application requires a Windows version with 32-bit extensions."},
    {IDS_SHELL_NO_ASSOCIATION, "There is no association for the specified file type."},
    {IDS_EXTENSION, "zpf"},
    {IDS_FORMAT_DESCRIPTION, "Montrel Project File"},
    {IDS_ATTRIBUTE_TEXT, "Korvane Montrel Project File."},
    {IDS_SIZE_KB, "%s KB."},
    {IDS_SIZE_BYTES, "%s Bytes."},
    {IDS_TV_NTSC, "NTSC 30 f/s"},
    {IDS_TV_PAL, "PAL 25 f/s"},
    {IDS_TV_SECAM, "SECAM 24 f/s"},
    {IDS_FRAME_RATE, "%d.%03d Frames/Sec"},
    {IDS_PIXELS, "%d Pixels"},
    {65530, "Unable to lock memory."},
    {65531, "Insufficient memory."},
    {65532, "Unable to read file, file may be corrupted."},
    {65533, "Unable to read file, file may be corrupted or contains incompatible data."},
    {65534, "Unable to read file, file may be corrupted."},
    {65535, "Unable to open file."},
};

// Labels end at x = 12 + 52 = 64 and values start at 65, so right-aligned labels sit directly
// against left-aligned values.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_LEFT;

// Items with ID -1 are captions and the frame, which need no ID of their own. Windows takes the
// tab order from the item order, so OK comes before the subject and the description. The file name
// has SS_NOPREFIX because a static control would otherwise take an ampersand in the name as an
// underline mark.
const DialogItemTemplate kInfoDialogItems[] = {
    {-1, "KOR_Group", "File", 8, 8, 162, 170, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {-1, "static", "File Name:", 12, 20, 52, 8, kLabel},
    {IDC_FILE_NAME, "static", "", 65, 20, 99, 8, kValue | SS_NOPREFIX},
    {-1, "static", "File Size:", 12, 32, 52, 8, kLabel},
    {IDC_FILE_SIZE, "static", "", 65, 32, 99, 8, kValue},
    {-1, "static", "Version:", 12, 44, 52, 8, kLabel},
    {IDC_VERSION, "static", "", 65, 44, 99, 8, kValue},
    {-1, "static", "TV Standard:", 12, 56, 52, 8, kLabel},
    {IDC_TV_STANDARD, "static", "", 65, 56, 99, 8, kValue},
    {-1, "static", "Frame Rate:", 12, 68, 52, 8, kLabel},
    {IDC_FRAME_RATE, "static", "", 65, 68, 99, 8, kValue},
    {-1, "static", "Project Duration:", 12, 81, 52, 8, kLabel},
    {IDC_DURATION, "static", "", 65, 81, 99, 8, kValue},
    {-1, "static", "Frame Width:", 12, 94, 52, 8, kLabel},
    {IDC_FRAME_WIDTH, "static", "", 65, 94, 99, 8, kValue},
    {-1, "static", "Frame Height:", 12, 107, 52, 8, kLabel},
    {IDC_FRAME_HEIGHT, "static", "", 65, 107, 99, 8, kValue},
    {IDOK, "button", "OK", 68, 183, 42, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {-1, "static", "Subject:", 12, 124, 52, 8, kLabel},
    {IDC_SUBJECT, "KOR_Edit", "", 65, 123, 99, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {-1, "static", "Description:", 12, 139, 52, 8, kLabel},
    {IDC_DESCRIPTION, "KOR_Edit", "", 65, 139, 99, 32,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE},
};

}  // namespace

const char kInfoDialogName[] = "PRJ_FILE_INFO";

// The group box ends at y = 8 + 170 = 178, so the OK button at 183 lies below it, and the height
// of 208 leaves room for its 16 units. The button spans x 68 to 110, centred in the width of 178.
const DialogTemplate kDialogTemplates[] = {
    {kInfoDialogName, "File Information", 0, 0, 178, 208,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Helv", 8, kInfoDialogItems,
     sizeof kInfoDialogItems / sizeof kInfoDialogItems[0]},
};
const size_t kDialogTemplateCount = sizeof kDialogTemplates / sizeof kDialogTemplates[0];

// The module keeps a local heap, so its load routine unlocks the data segment.
constexpr WORD kLocalHeapSize = 1024;

const ModuleResources kModuleResources = {
    "PROJINFO.MIO",   kStrings, sizeof kStrings / sizeof kStrings[0],
    &kBuiltInPicture, 1,        kLocalHeapSize};

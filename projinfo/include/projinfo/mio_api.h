// The media I/O module for the video-editing host's project files, as the cataloguing host sees
// it: the nine exports and the two records they fill.
//
// MIOREADTHUMBNAIL hands over a block of global memory holding a packed device-independent
// bitmap (header, colour table, bits); the caller reads it through GlobalLock and frees it with
// GlobalFree (platform/memory.h). Names are NUL-terminated; the dialog's owner may be null.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#define MIO_API extern "C" __attribute__((visibility("default")))

#pragma pack(push, 1)
struct MioFormatInfo {
  int16_t kind;
  int16_t formatIndex;
  char extension[4];
  char description[48];
  char modulePath[128];
  uint16_t capabilities;  // bits 10-15 belong to the host and are left as it set them
};

struct MioFileInfo {
  uint32_t fileSize;
  uint16_t fileDate;  // packed DOS date: bits 15-9 year - 1980, 8-5 month, 4-0 day
  uint16_t fileTime;  // packed DOS time: bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
  uint16_t thumbWidth;
  uint16_t thumbHeight;
  uint16_t colorCode;  // 1 for 1 bit a pixel, 3 for 4, 7 for 24, 4 for any other depth
  char description[4096];
  char subject[1024];
  uint16_t imageWidth;
  uint16_t imageHeight;
  uint8_t reserved[16];
};
#pragma pack(pop)

static_assert(offsetof(MioFormatInfo, kind) == 0);
static_assert(offsetof(MioFormatInfo, formatIndex) == 2);
static_assert(offsetof(MioFormatInfo, extension) == 4);
static_assert(offsetof(MioFormatInfo, description) == 8);
static_assert(offsetof(MioFormatInfo, modulePath) == 56);
static_assert(offsetof(MioFormatInfo, capabilities) == 184);
static_assert(sizeof(MioFormatInfo) == 186);

static_assert(offsetof(MioFileInfo, fileSize) == 0);
static_assert(offsetof(MioFileInfo, fileDate) == 4);
static_assert(offsetof(MioFileInfo, fileTime) == 6);
static_assert(offsetof(MioFileInfo, thumbWidth) == 8);
static_assert(offsetof(MioFileInfo, thumbHeight) == 10);
static_assert(offsetof(MioFileInfo, colorCode) == 12);
static_assert(offsetof(MioFileInfo, description) == 14);
static_assert(offsetof(MioFileInfo, subject) == 4110);
static_assert(offsetof(MioFileInfo, imageWidth) == 5134);
static_assert(offsetof(MioFileInfo, imageHeight) == 5136);
static_assert(offsetof(MioFileInfo, reserved) == 5138);
static_assert(sizeof(MioFileInfo) == 5154);

// Arguments left unnamed are part of the calling convention and not read.
MIO_API int16_t WEP(int16_t);
// Fills the record and returns 1 for an index of 0 or below; 0 for 1 and above.
MIO_API int16_t MIOENUMFORMATS(int16_t index, MioFormatInfo* info);
// 1 on success; 0 after the module has reported why. A null record only fills the dialog's data.
MIO_API int16_t MIOGETFILEINFO(uint16_t, const char* file, uint16_t, MioFileInfo* info);
// The project's thumbnail (handed over locked once) or the built-in picture (unlocked); null
// only when not even the built-in picture can be converted.
MIO_API HGLOBAL MIOREADTHUMBNAIL(uint16_t, const char* file, uint16_t, uint16_t, uint16_t);
// 1 when the desktop's opener took the file; 0 after the module has reported why.
MIO_API int16_t MIOPLAYVIEWFILE(uint16_t, HWND owner, const char* file, uint16_t);
// The thumbnail size of the file last given to MIOGETFILEINFO or MIOSHOWINFOBOX and the format's
// attribute text (at most 127 characters); the text's length.
MIO_API int16_t MIOGETATTRTEXT(uint16_t, uint16_t size[2], char* text, uint16_t);
// 1 once the information dialog has closed; 0 after the module has reported why the file
// could not be read.
MIO_API int16_t MIOSHOWINFOBOX(uint16_t, HWND owner, const char* file);
MIO_API int16_t MIOESCAPE(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t);
// The information dialog's procedure.
MIO_API int16_t INFODLGPROC(HWND dialog, uint16_t message, uint16_t wParam, int32_t lParam);

using MioWepFunction = int16_t(int16_t);
using MioEnumFormatsFunction = int16_t(int16_t, MioFormatInfo*);
using MioGetFileInfoFunction = int16_t(uint16_t, const char*, uint16_t, MioFileInfo*);
using MioReadThumbnailFunction = HGLOBAL(uint16_t, const char*, uint16_t, uint16_t, uint16_t);
using MioPlayViewFileFunction = int16_t(uint16_t, HWND, const char*, uint16_t);
using MioGetAttrTextFunction = int16_t(uint16_t, uint16_t*, char*, uint16_t);
using MioShowInfoBoxFunction = int16_t(uint16_t, HWND, const char*);
using MioEscapeFunction = int16_t(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                  uint16_t, uint16_t);
using InfoDlgProcFunction = int16_t(HWND, uint16_t, uint16_t, int32_t);

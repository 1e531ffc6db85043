// Files opened by name for reading, and their last-write date and time in the packed DOS form.
#pragma once

#include <ctime>

#include "platform/types.h"

using HFILE = int16_t;
constexpr HFILE HFILE_ERROR = -1;

// OpenFile styles: the access in the low bits (only reading is offered) and the sharing mode.
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;

// nErrCode values, as the system reports a failed open.
constexpr WORD OF_ERROR_FILE_NOT_FOUND = 2;
constexpr WORD OF_ERROR_PATH_NOT_FOUND = 3;
constexpr WORD OF_ERROR_ACCESS_DENIED = 5;

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[128];  // the full path of the file opened, cut to 127 characters
};

// Opens a regular file for reading; names are taken as given. HFILE_ERROR, with nErrCode set,
// when the file cannot be opened, is not a regular file or another access is asked for.
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
HFILE _lclose(HFILE file);

// The file's last-write time in local time: date bits 15-9 year - 1980, 8-5 month, 4-0 day;
// time bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2. Times before 1980 give 1980-01-01
// 00:00:00 and times after 2107 give 2107-12-31 23:59:58, the ends of the form's range.
BOOL GetFileDosDateTime(HFILE file, WORD* date, WORD* time);
void PackDosDateTime(const std::tm& local, WORD* date, WORD* time);

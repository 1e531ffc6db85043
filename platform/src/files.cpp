/*
 * Opens regular files for reading under the Windows calls and turns their modification times into
 * packed DOS dates. OpenFile hands out the POSIX descriptor itself as the handle, so _lclose and
 * GetFileDosDateTime pass it straight to the system and no table is kept. The caller owns the
 * descriptor until _lclose.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Errors without a case of their own, such as EACCES or EMFILE, are reported as access denied.
WORD errorCodeOf(int error) {
  switch (error) {
    case ENOENT:
      return OF_ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return OF_ERROR_PATH_NOT_FOUND;
    default:
      return OF_ERROR_ACCESS_DENIED;
  }
}

// Stores the resolved absolute path, or the name as given when realpath fails. A path too long for
// the field is cut, and the terminator is always written.
void copyPathName(OFSTRUCT& info, LPCSTR fileName) {
  char full[PATH_MAX];
  const char* path = realpath(fileName, full) != nullptr ? full : fileName;
  const size_t length = std::min(std::strlen(path), sizeof info.szPathName - 1);
  std::memcpy(info.szPathName, path, length);
  info.szPathName[length] = '\0';
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  OFSTRUCT ignored{};
  // With no OFSTRUCT from the caller the results go into a local one, so the code below can write
  // without testing for null.
  OFSTRUCT& result = info != nullptr ? *info : ignored;
  result = OFSTRUCT{};
  result.cBytes = sizeof(OFSTRUCT);
  result.fFixedDisk = 1;
  // Plain reading is the one mode accepted; the OF_SHARE_DENY_NONE bits are masked off first and
  // have no effect.
  if (fileName == nullptr || (style & ~OF_SHARE_DENY_NONE) != OF_READ) {
    result.nErrCode = OF_ERROR_ACCESS_DENIED;
    return HFILE_ERROR;
  }
  // Non-blocking, so that a FIFO given as a name cannot hang the caller before it is refused.
  int fd = open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.nErrCode = errorCodeOf(errno);
    return HFILE_ERROR;
  }
  struct stat status;
  // The descriptor must also fit a signed 16-bit handle, where a larger one would be cut to
  // another value.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fd > INT16_MAX) {
    close(fd);
    result.nErrCode = OF_ERROR_ACCESS_DENIED;
    return HFILE_ERROR;
  }
  copyPathName(result, fileName);
  return static_cast<HFILE>(fd);
}

HFILE _lclose(HFILE file) {
  if (file < 0 || close(file) != 0) return HFILE_ERROR;
  return 0;
}

// The date holds years since 1980 in 7 bits, the month in 4 and the day in 5; the time holds hours
// in 5 bits, minutes in 6 and half seconds in 5. 5 March 2001, 13:45:30 gives 0x2A65 and 0x6DAF.
// Either output may be null.
void PackDosDateTime(const std::tm& local, WORD* date, WORD* time) {
  int year = local.tm_year + 1900;
  WORD packedDate;
  WORD packedTime;
  // Seven bits reach from 1980 to 2107. Earlier times become the first moment of 1980, later ones
  // 31 December 2107, 23:59:58.
  if (year < 1980) {
    packedDate = (1 << 5) | 1;
    packedTime = 0;
  } else if (year > 2107) {
    packedDate = static_cast<WORD>((127 << 9) | (12 << 5) | 31);
    packedTime = static_cast<WORD>((23 << 11) | (59 << 5) | 29);
  } else {
    packedDate =
        static_cast<WORD>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // A leap second (60) still packs into the 5 bits as 29.
    int halfSeconds = (local.tm_sec > 59 ? 59 : local.tm_sec) / 2;
    packedTime = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | halfSeconds);
  }
  if (date != nullptr) *date = packedDate;
  if (time != nullptr) *time = packedTime;
}

// The time is converted to the local time zone. On FALSE neither output is touched.
BOOL GetFileDosDateTime(HFILE file, WORD* date, WORD* time) {
  struct stat status;
  if (file < 0 || fstat(file, &status) != 0) return FALSE;
  std::tm local{};
  time_t seconds = status.st_mtime;
  if (localtime_r(&seconds, &local) == nullptr) return FALSE;
  PackDosDateTime(local, date, time);
  return TRUE;
}

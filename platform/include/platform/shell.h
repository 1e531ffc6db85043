// Opening a document with the program the desktop associates with it.
#pragma once

#include "platform/types.h"

constexpr int16_t SW_SHOWNORMAL = 1;

// Results below 32 are errors.
constexpr WORD SE_ERR_OOM = 0;  // the system was out of memory or resources
constexpr WORD SE_ERR_FNF = 2;
constexpr WORD SE_ERR_PNF = 3;
constexpr WORD SE_ERR_ACCESSDENIED = 5;
constexpr WORD SE_ERR_NOMEMORY = 8;
constexpr WORD SE_ERR_ASSOCINCOMPLETE = 27;
constexpr WORD SE_ERR_NOASSOC = 31;
constexpr WORD SE_STARTED = 33;  // the value returned when the opener took the document

// The desktop's opener, looked up on PATH.
constexpr const char* kDesktopOpener = "xdg-open";

// Opens `file` (operation "open", or null) with the desktop's opener. The opener is started
// directly with an argument vector, never through a shell, and the name is passed as one
// argument that cannot be read as an option or an address (a relative name gets "./" in front).
// Documents take no parameters and no directory: anything else than null or "" there, or
// another operation, gives SE_ERR_NOASSOC.
//
// The result, as a handle value: SE_STARTED when the opener took the document or is still
// showing it after a few seconds; SE_ERR_FNF for a missing file, SE_ERR_PNF for a missing
// directory on its path, SE_ERR_ACCESSDENIED when it cannot be looked at; SE_ERR_NOASSOC when
// there is no opener on PATH or it finds no program for the file; SE_ERR_NOMEMORY when no
// process can be started; SE_ERR_ASSOCINCOMPLETE when the opener fails in any other way.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, int16_t showCommand);

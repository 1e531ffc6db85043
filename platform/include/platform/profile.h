// Profile strings: the user's settings file in the WIN.INI form.
//
// The file is named by the environment variable PLATFORM_WIN_INI. It holds "[section]" lines
// and "key=value" lines below them; lines starting with ';' are comments. Sections and keys
// match without regard to case, spaces around names and values are dropped, and a value in a
// pair of double or single quotes loses the quotes (so a space can be given as " ").
#pragma once

#include "platform/types.h"

constexpr const char* kProfileFileVariable = "PLATFORM_WIN_INI";

// Copies the value of `key` in `section`, or `defaultText` when the variable, the file, the
// section or the key is missing, into `returned`, cut to size - 1 characters and terminated;
// the number of characters copied.
int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR returned,
                         int16_t size);

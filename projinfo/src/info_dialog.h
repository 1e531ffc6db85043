// The information dialog PRJ_FILE_INFO: its procedure and the formatting of every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

int16_t InfoDialogProcedure(HWND dialog, UINT message, WORD wParam, LONG lParam);
void FillInfoDialog(HWND dialog);

// The digits of `value` in groups of three from the right, joined by the user's thousands
// separator (first character of the profile's "intl" "sThousand", "," by default).
void FormatThousands(uint32_t value, char* text, size_t size);

// A name longer than `limit` keeps its first 3 characters, then "...", then its tail from the
// first '\' or '/' at or after index n - limit + 9; without such a separator, its last
// limit - 9 characters. The result has at most limit - 3 characters.
std::string ShortenPath(const std::string& name, size_t limit);

struct Duration {
  int16_t hours;
  uint8_t minutes;
  uint8_t seconds;
  uint8_t frames;
};

// "HH:MM:SS:FF" into a buffer of `size` bytes: 1 when written; 0, with the buffer untouched,
// for a null pointer, a buffer under 12 bytes, hours outside 0..99, minutes or seconds above
// 59, or a text that would not fit.
int16_t FormatTimecode(const Duration* duration, char* text, size_t size);

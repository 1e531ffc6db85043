// Formatted text into a caller's buffer, and case conversion.
//
// Conversions: %d and %i (signed), %u, %x and %X (unsigned), %c, %s and %%, each with the flags
// '-' (left-justify) and '0' (pad with zeros), a width, and an optional 'l'. Every integer is
// taken as a 32-bit value, with or without 'l' (the width of a long on the original system), so
// pass int32_t, uint32_t or narrower. A null %s argument prints as nothing. Any other character
// after '%' is copied as it stands.
#pragma once

#include <cstdarg>

#include "platform/types.h"

// The longest output wsprintf writes, terminator included.
constexpr int16_t kWsprintfLimit = 1024;

// Writes at most kWsprintfLimit bytes, terminator included; the number of characters written.
int16_t wsprintf(LPSTR out, LPCSTR format, ...);
int16_t wvsprintf(LPSTR out, LPCSTR format, va_list arguments);

// The same into a buffer of `size` bytes: at most size - 1 characters and the terminator.
// Returns the number of characters written, or -1 when the text had to be cut.
int16_t wnsprintf(LPSTR out, int16_t size, LPCSTR format, ...);
int16_t wvnsprintf(LPSTR out, int16_t size, LPCSTR format, va_list arguments);

// Lower-cases the text in place and returns it. Only the letters A-Z change: names here are
// UTF-8, whose other bytes must stay as they are.
LPSTR AnsiLower(LPSTR text);

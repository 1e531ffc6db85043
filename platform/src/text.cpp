/*
 * Formats printf-style text into fixed caller buffers and lower-cases ASCII text in place. The
 * variadic entry points gather their arguments and call the va_list forms, which run one shared
 * parser over a bounded output. That output drops what does not fit and remembers having done so:
 * the sized forms turn this into -1, the unsized ones return the shortened length. finish must
 * follow the formatting, because it writes the terminator.
 */
#include "platform/text.h"

#include <cstdint>
#include <cstring>

namespace {

class BoundedOutput {
 public:
  // One byte is held back for the terminator. A size of 0 would wrap the capacity round to a huge
  // value, so callers pass at least 1.
  BoundedOutput(char* out, size_t size) : out_(out), capacity_(size - 1) {}

  void put(char c) {
    if (length_ < capacity_) {
      out_[length_++] = c;
    } else {
      cut_ = true;
    }
  }
  void repeat(char c, size_t count) {
    for (size_t i = 0; i < count; ++i) put(c);
  }
  void finish() { out_[length_] = '\0'; }
  size_t length() const { return length_; }
  bool cut() const { return cut_; }

 private:
  char* out_;
  size_t capacity_;
  size_t length_ = 0;
  bool cut_ = false;
};

struct Conversion {
  bool leftJustify = false;
  bool zeroPad = false;
  size_t width = 0;
};

// For -42 in width 5, shown is 3 and padding 2: the result is two blanks and -42, or -0042 with
// zeroPad, because the sign goes before zeros but after blanks. Left justification overrides
// zeroPad and puts the blanks last.
void putField(BoundedOutput& output, const Conversion& conversion, const char* text, size_t length,
              bool negative) {
  size_t shown = length + (negative ? 1 : 0);
  size_t padding = conversion.width > shown ? conversion.width - shown : 0;
  if (!conversion.leftJustify && !conversion.zeroPad) output.repeat(' ', padding);
  if (negative) output.put('-');
  if (!conversion.leftJustify && conversion.zeroPad) output.repeat('0', padding);
  for (size_t i = 0; i < length; ++i) output.put(text[i]);
  if (conversion.leftJustify) output.repeat(' ', padding);
}

void putNumber(BoundedOutput& output, const Conversion& conversion, uint32_t magnitude,
               bool negative, uint32_t base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // A 32-bit value takes at most 10 digits in base 10 and 8 in base 16; a base below 4 would
  // overrun the array.
  char reversed[16];
  size_t count = 0;
  // The body runs before the test so that zero still yields one digit.
  do {
    reversed[count++] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);
  char text[16];
  for (size_t i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
  putField(output, conversion, text, count, negative);
}

void format(BoundedOutput& output, const char* format, va_list arguments) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      output.put(*p);
      continue;
    }
    Conversion conversion;
    ++p;
    // Zeros ahead of the width are flags, so "%05d" sets zeroPad and then reads a width of 5.
    for (; *p == '-' || *p == '0'; ++p) {
      if (*p == '-') conversion.leftJustify = true;
      if (*p == '0') conversion.zeroPad = true;
    }
    for (; *p >= '0' && *p <= '9'; ++p) {
      // Widths beyond any buffer are cut anyway; the cap keeps the sum from overflowing.
      if (conversion.width < 0xFFFF) conversion.width = conversion.width * 10 + (*p - '0');
    }
    // The l does not widen the argument: numbers are read as 32 bits with or without it.
    if (*p == 'l') ++p;
    switch (*p) {
      // A format that ends inside a conversion must stop here, or the loop's ++p would step past
      // the terminator.
      case '\0':
        return;
      case 'd':
      case 'i': {
        int32_t value = va_arg(arguments, int32_t);
        // Negating in unsigned arithmetic keeps the lowest value defined: -2147483648 gives a
        // magnitude of 2147483648.
        uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : value;
        putNumber(output, conversion, magnitude, value < 0, 10, false);
        break;
      }
      case 'u':
        putNumber(output, conversion, va_arg(arguments, uint32_t), false, 10, false);
        break;
      case 'x':
      case 'X':
        putNumber(output, conversion, va_arg(arguments, uint32_t), false, 16, *p == 'X');
        break;
      case 'c': {
        char c = static_cast<char>(va_arg(arguments, int));
        putField(output, conversion, &c, 1, false);
        break;
      }
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) text = "";
        putField(output, conversion, text, std::strlen(text), false);
        break;
      }
      default:
        // This turns "%%" into one percent sign; an unknown letter is printed and takes no
        // argument.
        output.put(*p);
        break;
    }
  }
}

}  // namespace

int16_t wvnsprintf(LPSTR out, int16_t size, LPCSTR formatText, va_list arguments) {
  if (out == nullptr || size < 1) return -1;
  BoundedOutput output(out, static_cast<size_t>(size));
  if (formatText != nullptr) format(output, formatText, arguments);
  output.finish();
  return output.cut() ? -1 : static_cast<int16_t>(output.length());
}

int16_t wnsprintf(LPSTR out, int16_t size, LPCSTR formatText, ...) {
  va_list arguments;
  va_start(arguments, formatText);
  int16_t written = wvnsprintf(out, size, formatText, arguments);
  va_end(arguments);
  return written;
}

// No size is passed, so out must have room for kWsprintfLimit bytes.
int16_t wvsprintf(LPSTR out, LPCSTR formatText, va_list arguments) {
  if (out == nullptr) return 0;
  BoundedOutput output(out, kWsprintfLimit);
  if (formatText != nullptr) format(output, formatText, arguments);
  output.finish();
  return static_cast<int16_t>(output.length());
}

int16_t wsprintf(LPSTR out, LPCSTR formatText, ...) {
  va_list arguments;
  va_start(arguments, formatText);
  int16_t written = wvsprintf(out, formatText, arguments);
  va_end(arguments);
  return written;
}

LPSTR AnsiLower(LPSTR text) {
  if (text == nullptr) return text;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
  return text;
}

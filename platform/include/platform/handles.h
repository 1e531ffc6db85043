// Handles and the 16-bit message parameters that carry them.
//
// Window procedures receive a device context, a child window or a brush in a 16-bit WORD or in
// one half of a 32-bit LONG, so every GDI object and window handle that the layer hands out has
// a value below 0x10000.
#pragma once

#include "platform/types.h"

template <class Handle>
Handle HandleFromWord(WORD value) {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(value));
}

template <class Handle>
WORD WordFromHandle(Handle handle) {
  return static_cast<WORD>(reinterpret_cast<uintptr_t>(handle));
}

constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD LOWORD(DWORD value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD value) {
  return static_cast<WORD>(value >> 16);
}

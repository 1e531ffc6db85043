// The file a module instance was loaded from.
#pragma once

#include "platform/types.h"

// Copies the full path of the library file whose resources the instance registered, cut to
// size - 1 characters and terminated; the number of characters copied, 0 for an unknown
// instance (which leaves an empty text).
int16_t GetModuleFileName(HINSTANCE instance, LPSTR fileName, int16_t size);

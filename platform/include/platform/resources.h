// Module instances and their resources: string tables, bitmaps and the version block.
//
// A module declares its resources in one source file as a ModuleResources value; its load
// routine registers them and receives the instance handle that LoadString and LoadBitmap take.
#pragma once

#include "platform/types.h"

struct StringResource {
  UINT id;
  const char* text;
};

// A bitmap resource is a packed device-independent bitmap: BITMAPINFOHEADER, colour table, bits.
struct BitmapResource {
  UINT id;
  const BYTE* packedDib;
  DWORD size;
};

struct ModuleResources {
  const char* fileName;  // the module's file name as the system knows it, e.g. "BOX.XTN"
  const StringResource* strings;
  size_t stringCount;
  const BitmapResource* bitmaps;
  size_t bitmapCount;
  WORD localHeapSize;  // as the module's definition file would give it; 0 for none
};

// The version block travels inside the module file, in its own section, as lines of
// "key<TAB>value"; a host reads it from the file without loading the module.
#define MODULE_VERSION_SECTION_NAME ".modversion"
#define MODULE_VERSION_BLOCK(text)                                                  \
  extern "C" __attribute__((section(MODULE_VERSION_SECTION_NAME), used, aligned(1), \
                            visibility("hidden"))) const char moduleVersionBlock[] = text

extern "C" {

HINSTANCE RegisterModuleInstance(const ModuleResources* resources);
void UnregisterModuleInstance(HINSTANCE instance);
const ModuleResources* ModuleInstanceResources(HINSTANCE instance);

// Copies string `id` into `buffer`, cut to bufferMax - 1 characters and always terminated when
// bufferMax is at least 1; returns the number of characters copied, 0 for a missing string
// (which leaves an empty string).
int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t bufferMax);

// The packed bitmap resource `id` of the instance, or null.
const BitmapResource* FindBitmapResource(HINSTANCE instance, UINT id);
}

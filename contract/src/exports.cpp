// The four exports of an effect module, its load and unload routines, and the entry checks every
// apply call passes before the module's own routine sees it.
#include <cstring>

#include "contract/effect_module.h"
#include "platform/memory.h"

namespace {

// Set once by LibMain during loading; the string loads in ZQDLLGETEFFINFO and the unregistering at
// unload both depend on it.
HINSTANCE moduleInstance = nullptr;

constexpr int16_t kWepFreeDll = 0;

int16_t LibMain(HINSTANCE instance, WORD /*dataSegment*/, WORD heapSize, LPSTR /*commandLine*/) {
  moduleInstance = instance;
  // By the 16-bit Windows convention, -1 means the current data segment, which is unlocked only
  // when the module has a local heap.
  if (heapSize != 0) UnlockSegment(static_cast<UINT>(-1));
  return 1;
}

// The library's entry routine: what the loader runs when a host loads the module.
__attribute__((constructor)) void loadModule() {
  // Registration comes first because its result is the instance that LibMain stores. As a
  // constructor, this runs before the host can call an export.
  LibMain(RegisterModuleInstance(&kModuleResources), 0, kModuleResources.localHeapSize, nullptr);
}

// Keeps the low 16 bits and reads them as signed: 320 stays 320, while 40000 becomes -25536, which
// the size check then refuses.
int16_t lowWord(LONG value) {
  return static_cast<int16_t>(value & 0xFFFF);
}

bool pixelSizeDrawn(WORD bitCount) {
  if (bitCount == 24) return true;
  // 24 bits per pixel is accepted for every module, 16 only where the module's descriptor asks for
  // both; other depths fail.
  return bitCount == 16 && kEffectDescriptor.pixelSizes == PixelSizes::Both16And24;
}

bool matchesDestination(const BITMAPINFOHEADER& header, const BITMAPINFOHEADER& dest) {
  return lowWord(header.biWidth) == lowWord(dest.biWidth) &&
         lowWord(header.biHeight) == lowWord(dest.biHeight) && header.biBitCount == dest.biBitCount;
}

// Every argument an effect relies on, checked once: a call that fails here writes nothing.
bool entryChecksPass(const BITMAPINFOHEADER* destHeader, const uint8_t* destBits,
                     const BITMAPINFOHEADER* headerA, const uint8_t* bitsA,
                     const BITMAPINFOHEADER* headerB, const uint8_t* bitsB) {
  if (destHeader == nullptr || headerA == nullptr) return false;
  // bitsB is required even when headerB is null; only the header of image B may be left out.
  if (destBits == nullptr || bitsA == nullptr || bitsB == nullptr) return false;
  // A negative height, which marks a top-down bitmap, is refused here along with zero.
  if (lowWord(destHeader->biWidth) < 1 || lowWord(destHeader->biHeight) < 1) return false;
  if (!pixelSizeDrawn(destHeader->biBitCount)) return false;
  if (!matchesDestination(*headerA, *destHeader)) return false;
  // Without its own header, image B is taken to have the destination's size and depth, since its
  // frame is built from those values.
  return headerB == nullptr || matchesDestination(*headerB, *destHeader);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int16_t WEP(int16_t /*code*/) {
  return 1;
}

__attribute__((visibility("default"))) int16_t ZQDLLGETFILEEFFNUM() {
  return 1;
}

__attribute__((visibility("default"))) int16_t ZQDLLGETEFFINFO(EffectInfo* info) {
  // A null pointer is not reported: the call returns 1 either way and simply fills nothing.
  if (info == nullptr) return 1;
  LoadString(moduleInstance, IDS_EFFECT_NAME, info->name, sizeof info->name);
  LoadString(moduleInstance, IDS_EFFECT_CATEGORY, info->category, sizeof info->category);
  LoadString(moduleInstance, IDS_EFFECT_DESCRIPTION, info->description, sizeof info->description);
  const EffectDescriptor& descriptor = kEffectDescriptor;
  info->hostHint = descriptor.hostHint;
  info->directions = descriptor.directions;
  info->defaultDirection = descriptor.defaultDirection;
  info->reverseDirection = descriptor.reverseDirection;
  // When the descriptor does not write option flags, the field keeps whatever the caller had put
  // there.
  if (descriptor.writesOptionFlags) info->optionFlags = descriptor.optionFlags;
  info->reverseStyleAlt = descriptor.reverseStyleAlt;
  info->reverseStyle = descriptor.reverseStyle;
  info->directionGroup = descriptor.directionGroup;
  return 1;
}

__attribute__((visibility("default"))) int16_t ZQDLLAPPLYEFFECT(
    const BITMAPINFOHEADER* destHeader, uint8_t* destBits, const BITMAPINFOHEADER* headerA,
    const uint8_t* bitsA, const BITMAPINFOHEADER* headerB, const uint8_t* bitsB,
    uint32_t frameCount, uint32_t frameIndex, uint32_t direction, uint32_t options, uint32_t color,
    uint16_t edgeWidth, int16_t startPercent, int16_t endPercent) {
  if (!entryChecksPass(destHeader, destBits, headerA, bitsA, headerB, bitsB)) {
    // Any failed entry check is reported with this one code, whatever its cause.
    return APPLY_NO_MEMORY;
  }
  const int32_t width = lowWord(destHeader->biWidth);
  const int32_t height = lowWord(destHeader->biHeight);
  // Only 16 and 24 bits pass the checks, so this is 2 or 3.
  const int32_t bytesPerPixel = destHeader->biBitCount / 8;
  // The three frames share one size and depth, which the checks made sure of. Frames count from 1,
  // so a count or index of 0 is raised to 1; the progress code subtracts 1 from both.
  ApplyCall call{makeFrame(destBits, width, height, bytesPerPixel),
                 makeConstFrame(bitsA, width, height, bytesPerPixel),
                 makeConstFrame(bitsB, width, height, bytesPerPixel),
                 frameCount == 0 ? 1u : frameCount,
                 frameIndex == 0 ? 1u : frameIndex,
                 direction,
                 options,
                 color,
                 edgeWidth,
                 startPercent,
                 endPercent};
  return ApplyEffect(call);
}
}

namespace {
// Runs when the host unloads the module, as the system calls WEP.
__attribute__((destructor)) void unloadModule() {
  WEP(kWepFreeDll);
  // Comes last, with the handle that loading stored.
  UnregisterModuleInstance(moduleInstance);
}
}  // namespace

// What every effect module defines: its descriptor values, its resources and its apply routine.
// The export glue (exports.cpp) reads them; a module never calls the glue.
#pragma once

#include <cstdint>

#include "contract/apply_call.h"
#include "effect/effect_api.h"
#include "platform/resources.h"

// The pixel sizes an effect draws; the entry checks refuse every other.
enum class PixelSizes { Only24, Both16And24 };

struct EffectDescriptor {
  int16_t hostHint;
  uint32_t directions;
  uint32_t defaultDirection;
  uint32_t reverseDirection;
  uint32_t optionFlags;
  int32_t reverseStyleAlt;
  int32_t reverseStyle;
  int16_t directionGroup;
  bool writesOptionFlags = true;
  PixelSizes pixelSizes = PixelSizes::Only24;
};

extern const EffectDescriptor kEffectDescriptor;
extern const ModuleResources kModuleResources;

// Renders one frame; the call has passed the entry checks.
int16_t ApplyEffect(const ApplyCall& call);

// The local heap every effect module declares, as its definition file would.
constexpr WORD kEffectLocalHeapSize = 1024;

// The version block of an effect module: `version` is "2" or "3", `label` the InternalName and
// `fileName` the OriginalFilename (e.g. "BOX.XTN").
#define EFFECT_VERSION_BLOCK(version, label, fileName)         \
  MODULE_VERSION_BLOCK("FileVersion\t" version                 \
                       ".0.0.0\n"                              \
                       "ProductVersion\t" version              \
                       ".0.0.0\n"                              \
                       "FileFlagsMask\t0x3F\n"                 \
                       "FileFlags\t0x0\n"                      \
                       "FileOS\t0x00010001\n"                  \
                       "FileType\t2\n"                         \
                       "FileSubtype\t0\n"                      \
                       "FileDate\t0\n"                         \
                       "StringFileInfo\t040904E4\n"            \
                       "CompanyName\tKorvane Systems, Inc.\n"  \
                       "FileDescription\teffect plug-in DLL\n" \
                       "FileVersion\t" version                 \
                       ".0\n"                                  \
                       "InternalName\t" label                  \
                       "\n"                                    \
                       "OriginalFilename\t" fileName           \
                       "\n"                                    \
                       "ProductName\tKorvane Image Products\n" \
                       "ProductVersion\t" version              \
                       ".0\n"                                  \
                       "Translation\t0x0409 0x04E4\n")

// The string table and resources of an effect module with a description.
#define EFFECT_RESOURCES(fileName, name, category, description)                        \
  namespace {                                                                          \
  const StringResource kEffectStrings[] = {{IDS_EFFECT_NAME, name},                    \
                                           {IDS_EFFECT_CATEGORY, category},            \
                                           {IDS_EFFECT_DESCRIPTION, description}};     \
  }                                                                                    \
  const ModuleResources kModuleResources = {fileName, kEffectStrings,      3, nullptr, \
                                            0,        kEffectLocalHeapSize}

// The same for the modules that carry no description string.
#define EFFECT_RESOURCES_WITHOUT_DESCRIPTION(fileName, name, category)                 \
  namespace {                                                                          \
  const StringResource kEffectStrings[] = {{IDS_EFFECT_NAME, name},                    \
                                           {IDS_EFFECT_CATEGORY, category}};           \
  }                                                                                    \
  const ModuleResources kModuleResources = {fileName, kEffectStrings,      2, nullptr, \
                                            0,        kEffectLocalHeapSize}

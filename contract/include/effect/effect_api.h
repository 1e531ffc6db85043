// The effect module contract as a host sees it: the four exports, the descriptor record, the
// option, result and direction constants, and the direction names.
//
// Frames are bottom-up device-independent bitmaps: row 0 is the bottom row of the picture, rows
// are RowStride(W, bytes a pixel) = (W * bytes + 3) / 4 * 4 bytes long, pixels blue, green, red.
// An effect takes W and H from the low words of the destination header's biWidth and biHeight.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#pragma pack(push, 1)
// The descriptor. The host owns it; ZQDLLGETEFFINFO writes only the named fields, and in the
// three texts only the string and its terminator: every other byte keeps what the host put there.
struct EffectInfo {
  char category[25];
  uint8_t hostReserved1[15];
  char name[20];
  char description[129];
  int16_t hostHint;
  uint32_t directions;
  uint32_t defaultDirection;
  uint32_t reverseDirection;
  uint32_t optionFlags;
  int32_t reverseStyleAlt;
  int32_t reverseStyle;
  uint8_t hostReserved2[12];
  int16_t directionGroup;
};
#pragma pack(pop)

static_assert(offsetof(EffectInfo, category) == 0);
static_assert(offsetof(EffectInfo, hostReserved1) == 25);
static_assert(offsetof(EffectInfo, name) == 40);
static_assert(offsetof(EffectInfo, description) == 60);
static_assert(offsetof(EffectInfo, hostHint) == 189);
static_assert(offsetof(EffectInfo, directions) == 191);
static_assert(offsetof(EffectInfo, defaultDirection) == 195);
static_assert(offsetof(EffectInfo, reverseDirection) == 199);
static_assert(offsetof(EffectInfo, optionFlags) == 203);
static_assert(offsetof(EffectInfo, reverseStyleAlt) == 207);
static_assert(offsetof(EffectInfo, reverseStyle) == 211);
static_assert(offsetof(EffectInfo, hostReserved2) == 215);
static_assert(offsetof(EffectInfo, directionGroup) == 227);
static_assert(sizeof(EffectInfo) == 229);

// String ids of every effect module's string table.
constexpr UINT IDS_EFFECT_NAME = 101;
constexpr UINT IDS_EFFECT_CATEGORY = 102;
constexpr UINT IDS_EFFECT_DESCRIPTION = 103;

// Results of ZQDLLAPPLYEFFECT.
constexpr int16_t APPLY_OK = 1;
constexpr int16_t APPLY_NO_MEMORY = -1;

// `options` bits of the apply call.
constexpr uint32_t OPT_REVERSE = 0x1;
constexpr uint32_t OPT_EDGE_STYLE = 0x70;

// `optionFlags` bits of the descriptor: what the effect honours.
constexpr uint32_t OPTF_REVERSE = 0x01;
constexpr uint32_t OPTF_EDGE_WIDTH = 0x02;
constexpr uint32_t OPTF_GRAY_MASK = 0x04;
constexpr uint32_t OPTF_COLOR = 0x08;
constexpr uint32_t OPTF_EDGE_STYLE = 0x70;

// `directionGroup`: which table gives the direction bits their meaning.
constexpr int16_t DIR_GROUP_STANDARD = 0;
constexpr int16_t DIR_GROUP_SPLIT = 1;
constexpr int16_t DIR_GROUP_TURN = 2;

// Frames are bottom-up: "up" travels toward the last row, "down" toward row 0.
enum StandardDirection : uint32_t {
  DIR_UP = 0x1,
  DIR_DOWN = 0x2,
  DIR_LEFT = 0x4,
  DIR_RIGHT = 0x8,
  DIR_CORNER_BOTTOM_RIGHT = 0x10,
  DIR_CORNER_TOP_RIGHT = 0x20,
  DIR_CORNER_BOTTOM_LEFT = 0x40,
  DIR_CORNER_TOP_LEFT = 0x80,
  DIR_X_OPEN = 0x100,
  DIR_X_CLOSE = 0x200,
  DIR_Y_OPEN = 0x400,
  DIR_Y_CLOSE = 0x800,
  DIR_DIAG_OPEN = 0x1000,
  DIR_DIAG_CLOSE = 0x2000,
  DIR_ANTIDIAG_OPEN = 0x4000,
  DIR_ANTIDIAG_CLOSE = 0x8000,
  DIR_OPEN = 0x10000,
  DIR_CLOSE = 0x20000,
  DIR_CROSS_OPEN = 0x40000,
  DIR_CROSS_CLOSE = 0x80000,
};

// The corner rotation's own names for the standard bits: pivot corner and sense of turn.
enum PivotDirection : uint32_t {
  DIR_PIVOT_TL_CCW = 0x1,
  DIR_PIVOT_BR_CCW = 0x2,
  DIR_PIVOT_BL_CCW = 0x4,
  DIR_PIVOT_TR_CCW = 0x8,
  DIR_PIVOT_TR_CW = 0x10,
  DIR_PIVOT_TL_CW = 0x20,
  DIR_PIVOT_BR_CW = 0x40,
  DIR_PIVOT_BL_CW = 0x80,
};

// The accordion door's own names: hinge positions of its panels.
enum AccordionDirection : uint32_t {
  DIR_ACCORDION_EVEN = 0x4,
  DIR_ACCORDION_ODD = 0x8,
};

enum SplitDirection : uint32_t {
  DIR_SPLIT_TL_BR = 0x1,
  DIR_SPLIT_TR_BL = 0x2,
  DIR_SPLIT_TOP = 0x4,
  DIR_SPLIT_BOTTOM = 0x8,
  DIR_SPLIT_RIGHT = 0x10,
  DIR_SPLIT_LEFT = 0x20,
  DIR_LEFT_DOWN_RIGHT_UP = 0x40,
  DIR_LEFT_UP_RIGHT_DOWN = 0x80,
  DIR_TOP_RIGHT_BOTTOM_LEFT = 0x100,
  DIR_TOP_LEFT_BOTTOM_RIGHT = 0x200,
  DIR_QUARTERS_OUT_X = 0x400,
  DIR_BL_TR_FIRST_OUT_X = 0x800,
  DIR_TL_BR_FIRST_OUT_X = 0x1000,
  DIR_QUARTERS_OUT_Y = 0x2000,
  DIR_BL_TR_FIRST_OUT_Y = 0x4000,
  DIR_TL_BR_FIRST_OUT_Y = 0x8000,
  DIR_RIBBON_LEFT_DOWN_RIGHT_UP = 0x10000,
  DIR_RIBBON_LEFT_UP_RIGHT_DOWN = 0x20000,
  DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT = 0x40000,
  DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT = 0x80000,
  DIR_RIBBON_BOTTOM_OPEN_TOP_CLOSE = 0x100000,
  DIR_RIBBON_BOTTOM_CLOSE_TOP_OPEN = 0x200000,
  DIR_RIBBON_LEFT_OPEN_RIGHT_CLOSE = 0x400000,
  DIR_RIBBON_LEFT_CLOSE_RIGHT_OPEN = 0x800000,
  DIR_BOTTOM_FIRST_OUT_X = 0x1000000,
  DIR_TOP_FIRST_OUT_X = 0x2000000,
  DIR_LEFT_FIRST_OUT_Y = 0x4000000,
  DIR_RIGHT_FIRST_OUT_Y = 0x8000000,
  DIR_HALVES_OUT_X = 0x10000000,
  DIR_HALVES_OUT_Y = 0x20000000,
};

enum TurnDirection : uint32_t {
  DIR_CCW = 0x1,
  DIR_CW = 0x2,
  DIR_SPIRAL_TR_CCW = 0x4,
  DIR_SPIRAL_TL_CCW = 0x8,
  DIR_SPIRAL_BL_CCW = 0x10,
  DIR_SPIRAL_BR_CCW = 0x20,
  DIR_SPIRAL_TL_CW = 0x40,
  DIR_SPIRAL_TR_CW = 0x80,
  DIR_SPIRAL_BR_CW = 0x100,
  DIR_SPIRAL_BL_CW = 0x200,
  DIR_LBAND_BL_CW = 0x400,
  DIR_LBAND_TR_CW = 0x800,
  DIR_LBAND_BR_CW = 0x1000,
  DIR_LBAND_TL_CW = 0x2000,
  DIR_LBAND_TR_CCW = 0x4000,
  DIR_LBAND_BL_CCW = 0x8000,
  DIR_LBAND_BR_CCW = 0x10000,
  DIR_LBAND_TL_CCW = 0x20000,
  DIR_HAND_TOP = 0x40000,
  DIR_HAND_LEFT = 0x80000,
  DIR_HAND_BOTTOM = 0x100000,
  DIR_HAND_RIGHT = 0x200000,
  DIR_TURN_DOWN = 0x400000,
  DIR_TURN_UP = 0x800000,
  DIR_TURN_RIGHT = 0x1000000,
  DIR_TURN_LEFT = 0x2000000,
};

struct DirectionName {
  uint32_t bit;
  const char* name;
};

// The name of `bit` in a direction group, or null when the group gives it none.
const char* directionName(int16_t directionGroup, uint32_t bit);
// The bit named `name` in a group (with or without the "DIR_" prefix), or 0.
uint32_t directionBitByName(int16_t directionGroup, const char* name);

// The exports, as a host resolves them by name.
extern "C" {
using WepFunction = int16_t(int16_t code);
using GetFileEffNumFunction = int16_t();
using GetEffInfoFunction = int16_t(EffectInfo* info);
using ApplyEffectFunction = int16_t(const BITMAPINFOHEADER* destHeader, uint8_t* destBits,
                                    const BITMAPINFOHEADER* headerA, const uint8_t* bitsA,
                                    const BITMAPINFOHEADER* headerB, const uint8_t* bitsB,
                                    uint32_t frameCount, uint32_t frameIndex, uint32_t direction,
                                    uint32_t options, uint32_t color, uint16_t edgeWidth,
                                    int16_t startPercent, int16_t endPercent);

WepFunction WEP;
GetFileEffNumFunction ZQDLLGETFILEEFFNUM;
GetEffInfoFunction ZQDLLGETEFFINFO;
ApplyEffectFunction ZQDLLAPPLYEFFECT;
}

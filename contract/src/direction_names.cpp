/*
 * Translates between direction bits and their names within a direction group. Both lookups pick a
 * table by group, scan it from the start and stop at the first match. An unlisted group gives an
 * empty table, so it ends in the same not-found result as an unknown bit or name: null when a name
 * was wanted, 0 when a bit was. The tables are constant and static, so a returned name needs no
 * freeing.
 */
#include <strings.h>

#include <cstring>
#include <span>

#include "effect/effect_api.h"

namespace {

// Names here and in the two tables below must begin with DIR_, because the search by name skips
// the first four characters of an entry without looking at them.
constexpr DirectionName kStandardNames[] = {
    {DIR_UP, "DIR_UP"},
    {DIR_DOWN, "DIR_DOWN"},
    {DIR_LEFT, "DIR_LEFT"},
    {DIR_RIGHT, "DIR_RIGHT"},
    {DIR_CORNER_BOTTOM_RIGHT, "DIR_CORNER_BOTTOM_RIGHT"},
    {DIR_CORNER_TOP_RIGHT, "DIR_CORNER_TOP_RIGHT"},
    {DIR_CORNER_BOTTOM_LEFT, "DIR_CORNER_BOTTOM_LEFT"},
    {DIR_CORNER_TOP_LEFT, "DIR_CORNER_TOP_LEFT"},
    {DIR_X_OPEN, "DIR_X_OPEN"},
    {DIR_X_CLOSE, "DIR_X_CLOSE"},
    {DIR_Y_OPEN, "DIR_Y_OPEN"},
    {DIR_Y_CLOSE, "DIR_Y_CLOSE"},
    {DIR_DIAG_OPEN, "DIR_DIAG_OPEN"},
    {DIR_DIAG_CLOSE, "DIR_DIAG_CLOSE"},
    {DIR_ANTIDIAG_OPEN, "DIR_ANTIDIAG_OPEN"},
    {DIR_ANTIDIAG_CLOSE, "DIR_ANTIDIAG_CLOSE"},
    {DIR_OPEN, "DIR_OPEN"},
    {DIR_CLOSE, "DIR_CLOSE"},
    {DIR_CROSS_OPEN, "DIR_CROSS_OPEN"},
    {DIR_CROSS_CLOSE, "DIR_CROSS_CLOSE"},
};

constexpr DirectionName kSplitNames[] = {
    {DIR_SPLIT_TL_BR, "DIR_SPLIT_TL_BR"},
    {DIR_SPLIT_TR_BL, "DIR_SPLIT_TR_BL"},
    {DIR_SPLIT_TOP, "DIR_SPLIT_TOP"},
    {DIR_SPLIT_BOTTOM, "DIR_SPLIT_BOTTOM"},
    {DIR_SPLIT_RIGHT, "DIR_SPLIT_RIGHT"},
    {DIR_SPLIT_LEFT, "DIR_SPLIT_LEFT"},
    {DIR_LEFT_DOWN_RIGHT_UP, "DIR_LEFT_DOWN_RIGHT_UP"},
    {DIR_LEFT_UP_RIGHT_DOWN, "DIR_LEFT_UP_RIGHT_DOWN"},
    {DIR_TOP_RIGHT_BOTTOM_LEFT, "DIR_TOP_RIGHT_BOTTOM_LEFT"},
    {DIR_TOP_LEFT_BOTTOM_RIGHT, "DIR_TOP_LEFT_BOTTOM_RIGHT"},
    {DIR_QUARTERS_OUT_X, "DIR_QUARTERS_OUT_X"},
    {DIR_BL_TR_FIRST_OUT_X, "DIR_BL_TR_FIRST_OUT_X"},
    {DIR_TL_BR_FIRST_OUT_X, "DIR_TL_BR_FIRST_OUT_X"},
    {DIR_QUARTERS_OUT_Y, "DIR_QUARTERS_OUT_Y"},
    {DIR_BL_TR_FIRST_OUT_Y, "DIR_BL_TR_FIRST_OUT_Y"},
    {DIR_TL_BR_FIRST_OUT_Y, "DIR_TL_BR_FIRST_OUT_Y"},
    {DIR_RIBBON_LEFT_DOWN_RIGHT_UP, "DIR_RIBBON_LEFT_DOWN_RIGHT_UP"},
    {DIR_RIBBON_LEFT_UP_RIGHT_DOWN, "DIR_RIBBON_LEFT_UP_RIGHT_DOWN"},
    {DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT, "DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT"},
    {DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT, "DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT"},
    {DIR_RIBBON_BOTTOM_OPEN_TOP_CLOSE, "DIR_RIBBON_BOTTOM_OPEN_TOP_CLOSE"},
    {DIR_RIBBON_BOTTOM_CLOSE_TOP_OPEN, "DIR_RIBBON_BOTTOM_CLOSE_TOP_OPEN"},
    {DIR_RIBBON_LEFT_OPEN_RIGHT_CLOSE, "DIR_RIBBON_LEFT_OPEN_RIGHT_CLOSE"},
    {DIR_RIBBON_LEFT_CLOSE_RIGHT_OPEN, "DIR_RIBBON_LEFT_CLOSE_RIGHT_OPEN"},
    {DIR_BOTTOM_FIRST_OUT_X, "DIR_BOTTOM_FIRST_OUT_X"},
    {DIR_TOP_FIRST_OUT_X, "DIR_TOP_FIRST_OUT_X"},
    {DIR_LEFT_FIRST_OUT_Y, "DIR_LEFT_FIRST_OUT_Y"},
    {DIR_RIGHT_FIRST_OUT_Y, "DIR_RIGHT_FIRST_OUT_Y"},
    {DIR_HALVES_OUT_X, "DIR_HALVES_OUT_X"},
    {DIR_HALVES_OUT_Y, "DIR_HALVES_OUT_Y"},
};

constexpr DirectionName kTurnNames[] = {
    {DIR_CCW, "DIR_CCW"},
    {DIR_CW, "DIR_CW"},
    {DIR_SPIRAL_TR_CCW, "DIR_SPIRAL_TR_CCW"},
    {DIR_SPIRAL_TL_CCW, "DIR_SPIRAL_TL_CCW"},
    {DIR_SPIRAL_BL_CCW, "DIR_SPIRAL_BL_CCW"},
    {DIR_SPIRAL_BR_CCW, "DIR_SPIRAL_BR_CCW"},
    {DIR_SPIRAL_TL_CW, "DIR_SPIRAL_TL_CW"},
    {DIR_SPIRAL_TR_CW, "DIR_SPIRAL_TR_CW"},
    {DIR_SPIRAL_BR_CW, "DIR_SPIRAL_BR_CW"},
    {DIR_SPIRAL_BL_CW, "DIR_SPIRAL_BL_CW"},
    {DIR_LBAND_BL_CW, "DIR_LBAND_BL_CW"},
    {DIR_LBAND_TR_CW, "DIR_LBAND_TR_CW"},
    {DIR_LBAND_BR_CW, "DIR_LBAND_BR_CW"},
    {DIR_LBAND_TL_CW, "DIR_LBAND_TL_CW"},
    {DIR_LBAND_TR_CCW, "DIR_LBAND_TR_CCW"},
    {DIR_LBAND_BL_CCW, "DIR_LBAND_BL_CCW"},
    {DIR_LBAND_BR_CCW, "DIR_LBAND_BR_CCW"},
    {DIR_LBAND_TL_CCW, "DIR_LBAND_TL_CCW"},
    {DIR_HAND_TOP, "DIR_HAND_TOP"},
    {DIR_HAND_LEFT, "DIR_HAND_LEFT"},
    {DIR_HAND_BOTTOM, "DIR_HAND_BOTTOM"},
    {DIR_HAND_RIGHT, "DIR_HAND_RIGHT"},
    {DIR_TURN_DOWN, "DIR_TURN_DOWN"},
    {DIR_TURN_UP, "DIR_TURN_UP"},
    {DIR_TURN_RIGHT, "DIR_TURN_RIGHT"},
    {DIR_TURN_LEFT, "DIR_TURN_LEFT"},
};

// The span refers to a static table, so returning it copies no entries and it stays valid after
// the call.
std::span<const DirectionName> namesOfGroup(int16_t directionGroup) {
  switch (directionGroup) {
    case DIR_GROUP_STANDARD:
      return kStandardNames;
    case DIR_GROUP_SPLIT:
      return kSplitNames;
    case DIR_GROUP_TURN:
      return kTurnNames;
    default:
      // An empty span makes the loops of both lookups run zero times, so neither needs its own
      // check of the group.
      return {};
  }
}

}  // namespace

const char* directionName(int16_t directionGroup, uint32_t bit) {
  for (const DirectionName& entry : namesOfGroup(directionGroup)) {
    // The whole value is compared, not tested as a mask, so several directions combined in one
    // value get a name only if that value equals an entry.
    if (entry.bit == bit) return entry.name;
  }
  return nullptr;
}

uint32_t directionBitByName(int16_t directionGroup, const char* name) {
  if (name == nullptr) return 0;
  // The prefix is optional: DIR_LEFT and LEFT both leave LEFT to compare. This test wants the
  // prefix in capitals, while the comparison below ignores case, so left and DIR_Left find the
  // same entry.
  const char* bare = std::strncmp(name, "DIR_", 4) == 0 ? name + 4 : name;
  for (const DirectionName& entry : namesOfGroup(directionGroup)) {
    if (strcasecmp(entry.name + 4, bare) == 0) return entry.bit;
  }
  // A caller must test for 0 before using the result as a direction, since null, an unknown name
  // and an unknown group all end here or at the first check.
  return 0;
}

// The whole-frame shortcuts: a frame at the very start shows image A, one at the very end image
// B. They look only at the start and end extents, so the direction never changes their outcome,
// and they run before any allocation and before any reverse handling.
#pragma once

#include <optional>

#include "contract/apply_call.h"
#include "contract/progress.h"

bool ShortcutA(const ApplyCall& call, const FrameExtents& extents);
bool ShortcutB(const ApplyCall& call, const FrameExtents& extents);

// Copies image A or image B whole into the destination when its shortcut holds and returns
// APPLY_OK; nothing otherwise.
std::optional<int16_t> TakeShortcuts(const ApplyCall& call, const FrameExtents& extents);

/*
 * Turns the option bits and the edge width into yes-or-no answers, and into 1-or-0 flags for the
 * edge composing calls.
 */
#include "contract/apply_call.h"

#include "effect/effect_api.h"

bool ApplyCall::reverseRequested() const {
  return (options & OPT_REVERSE) != 0;
}

bool ApplyCall::edgeRequested() const {
  return edgeWidth != 0 || (options & OPT_EDGE_STYLE) != 0;
}

int16_t ApplyCall::edgeOptionFlag() const {
  return (options & OPT_EDGE_STYLE) != 0 ? 1 : 0;
}

int16_t ApplyCall::edgeWidthFlag() const {
  return edgeWidth != 0 ? 1 : 0;
}

/*
 * Owns the single module state, created at the first call of Module(), and passes error messages
 * loaded through its instance to the utility library.
 */
#include "module_state.h"

#include "korutil/korutil.h"
#include "platform/resources.h"

namespace {

constexpr int16_t kReportCode = 5575;
constexpr int16_t kMessageBufferSize = 128;

}  // namespace

ModuleState& Module() {
  static ModuleState state;
  return state;
}

void ReportError(UINT messageId, int16_t kind, int16_t location) {
  char message[kMessageBufferSize];
  LoadString(Module().instance, messageId, message, sizeof message);
  UTILREPORTERROR(kReportCode, kind, location, messageId, message);
}

// The maker's utility library: dialog set-up, byte fills and error reports for its modules.
//
// Loading the library registers the control classes KOR_Group (a group box, built on "button")
// and KOR_Edit (built on "edit") that the modules' dialogs use.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct UtilErrorReport {
  int16_t reportCode;
  int16_t reportKind;
  int16_t location;
  uint16_t messageId;
  const char* messageText;
};

// Receives every report instead of standard error while it is set; null restores the default.
using UtilErrorHook = void (*)(const UtilErrorReport& report, void* context);

extern "C" {

// Prepares a dialog that is being initialised; returns TRUE.
int16_t UTILINITDIALOG(HWND dialog, int16_t initMode);

// Sets `count` bytes of `fillDest` from the `patternSize`-byte pattern, repeated (the last copy
// cut short where `count` ends). A null pointer, a `patternSize` below 1 or a `count` of 0
// writes nothing.
void UTILFILLBYTES(void* fillDest, const uint8_t* pattern, int16_t patternSize, uint16_t count);

// Brings the message to the user: its text on a line of its own on standard error, or to the
// hook. Returns 0.
int16_t UTILREPORTERROR(int16_t reportCode, int16_t reportKind, int16_t location,
                        uint16_t messageId, const char* messageText);

void UtilSetErrorHook(UtilErrorHook hook, void* context);
}

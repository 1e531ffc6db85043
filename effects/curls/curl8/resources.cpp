/*
 * Declares the resource strings and version block of CURL8, nothing else.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL8.XTN", "Flap-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL8", "CURL8.XTN");

/*
 * Declares the resource strings and version block of CURL6, nothing else.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL6.XTN", "Ribbon-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL6", "CURL6.XTN");

/*
 * Declares the "Flap B-Film" strings and version block, both under PEEL9.XTN.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL9.XTN", "Flap B-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL9", "PEEL9.XTN");

/*
 * Declares the corner film's resource strings and version block, both naming PEEL1.XTN.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL1.XTN", "Corner-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL1", "PEEL1.XTN");

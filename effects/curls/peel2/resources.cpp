/*
 * Declares the "Box-Peel" strings and version block, both under PEEL2.XTN.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL2.XTN", "Box-Peel", "Peel", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL2", "PEEL2.XTN");

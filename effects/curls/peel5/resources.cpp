/*
 * Declares the "Split-Peel" strings and version block, both under PEEL5.XTN.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL5.XTN", "Split-Peel", "Peel", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL5", "PEEL5.XTN");

/*
 * Declares resources for the four-stage flap peel, which turns one quadrant per stage.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL8.XTN", "Flap A-Peel", "Peel", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL8", "PEEL8.XTN");

/*
 * Declares resources for the film whose halves start at one shared end.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL4.XTN", "Split A-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL4", "PEEL4.XTN");

/*
 * Declares the two-phase flap film's resources; "Flap B-Peel" shares its layout, "Flap A-Peel"
 * does not.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL12.XTN", "Flap A-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL12", "PEEL12.XTN");

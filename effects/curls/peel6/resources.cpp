/*
 * Declares the centre film's resources; "Door-Peel" uses the same layout despite its different
 * name.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL6.XTN", "Center-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL6", "PEEL6.XTN");

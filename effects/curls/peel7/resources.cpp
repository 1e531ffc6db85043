/*
 * Declares the door peel's resources, listed under "Peel" where its layout twin "Center-Film" has
 * "Film".
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL7.XTN", "Door-Peel", "Peel", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL7", "PEEL7.XTN");

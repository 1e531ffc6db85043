/*
 * Declares the two-phase flap peel's resources; its layout twin is "Flap A-Film", not "Flap
 * B-Film".
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL11.XTN", "Flap B-Peel", "Peel", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL11", "PEEL11.XTN");

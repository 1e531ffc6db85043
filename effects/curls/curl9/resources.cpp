/*
 * Declares CURL9's resource strings and version block; curl9.cpp holds its behaviour.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL9.XTN", "Flap C-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL9", "CURL9.XTN");

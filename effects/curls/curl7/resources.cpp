/*
 * Declares CURL7's resource strings and version block; curl7.cpp holds its behaviour.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL7.XTN", "Ribbon-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL7", "CURL7.XTN");

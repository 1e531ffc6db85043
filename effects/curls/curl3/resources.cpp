/*
 * Supplies the names, category, description and version block of Bar-Film.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL3.XTN", "Bar-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL3", "CURL3.XTN");

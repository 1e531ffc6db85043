/*
 * Supplies the names, category, description and version block of Split-Roll.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL13.XTN", "Split-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL13", "CURL13.XTN");

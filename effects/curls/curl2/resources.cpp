/*
 * Supplies the names, category, description and version block of Bar-Roll.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL2.XTN", "Bar-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL2", "CURL2.XTN");

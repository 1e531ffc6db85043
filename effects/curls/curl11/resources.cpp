/*
 * Supplies the strings and version block of the Split Bar-Roll module.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL11.XTN", "Split Bar-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL11", "CURL11.XTN");

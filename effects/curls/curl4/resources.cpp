/*
 * Supplies the names, category, description and version block of Twist-Roll.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL4.XTN", "Twist-Roll", "Roll", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL4", "CURL4.XTN");

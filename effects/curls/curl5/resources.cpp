/*
 * Supplies the names, category, description and version block of Twist-Film.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL5.XTN", "Twist-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL5", "CURL5.XTN");

/*
 * Supplies the strings and version block of the Split B-Film module.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL14.XTN", "Split B-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL14", "CURL14.XTN");

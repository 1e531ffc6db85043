/*
 * Supplies the names, category, description and version block of Wrap-Film.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL12.XTN", "Wrap-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL12", "CURL12.XTN");

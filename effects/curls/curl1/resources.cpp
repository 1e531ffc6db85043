/*
 * Supplies the names, category, description and version block of Side-Film.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("CURL1.XTN", "Side-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "CURL1", "CURL1.XTN");

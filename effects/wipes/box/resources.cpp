/*
 * Supplies the box wipe's descriptive strings and version block through macros.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("BOX.XTN", "Box-Wipe", "Wipe", "A wipe from center opens to reveal Vb under Va.");
EFFECT_VERSION_BLOCK("2", "BOX", "BOX.XTN");

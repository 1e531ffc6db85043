/*
 * Declares the resource strings and version block for the film that peels all quadrants at once.
 */
#include "contract/effect_module.h"

EFFECT_RESOURCES("PEEL3.XTN", "Box-Film", "Film", "A moving wipe reveals Vb under Va.");
EFFECT_VERSION_BLOCK("3", "PEEL3", "PEEL3.XTN");

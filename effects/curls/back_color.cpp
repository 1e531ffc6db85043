/*
 * Defines the module's single back colour, black until an apply writes it.
 */
#include "back_color.h"

BackColor backColor = {0.0, 0.0, 0.0};

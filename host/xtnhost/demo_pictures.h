// Two built-in pictures to render a transition from when the user gives none.
#pragma once

#include "host/bmp_file.h"

// Image A: warm diagonal bands under a light grid. Image B: cool rings about the centre.
Frame24 demoPictureA(int32_t width, int32_t height);
Frame24 demoPictureB(int32_t width, int32_t height);

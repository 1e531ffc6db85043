// The colour of the back of a rolled or peeled sheet, red, green and blue from 0 to 255.
//
// It lives in the module's data, one per module: the apply of a Roll or Peel module writes it
// from the colour argument at the start of every call (RunSheetApply does this when the module's
// settings say so), and an engine drawing with surface 0 reads it. Film modules never write it,
// and their engines, drawing with surface 1, never read it.
#pragma once

struct BackColor {
  double red;
  double green;
  double blue;
};

extern BackColor backColor;

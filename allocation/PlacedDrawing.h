#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "allocation/Drawing.h"

namespace vantrel {

struct CutPicture;

// A rectangle in a renderer's units (millimetres of paper, pixels of a screen).
struct Box {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

enum class TextAlign { Start, Middle, End };

struct PlacedArea {
  AreaKind kind;
  Box box;
};

struct PlacedLine {
  double x1;
  double y1;
  double x2;
  double y2;
};

// A text whose baseline starts, is centred or ends at (x, y).
struct PlacedText {
  double x;
  double y;
  std::string text;  // UTF-8
  TextAlign align;
  double size;  // the text's height
};

// A drawing fitted into a box of a renderer: only areas, lines and texts of
// one size, in the order they are painted, so every renderer draws the same.
struct PlacedDrawing {
  double textSize = 0.0;  // the dimension texts' height, which sets the lines' width
  std::vector<PlacedArea> areas;
  std::vector<PlacedLine> lines;
  std::vector<PlacedText> texts;
};

// How an area is painted: colours as 0xRRGGBB.
struct AreaStyle {
  bool filled;
  std::uint32_t fill;
  std::uint32_t stroke;
  bool dashed;
};

AreaStyle StyleOf(AreaKind kind);

// `drawing` to scale in the middle of `box`, with room around it for the
// dimension texts and the caption at `textSize`. A drawing without extent
// still gives its texts.
PlacedDrawing PlaceDrawing(const Drawing& drawing, const Box& box, double textSize);

// The largest scale at which `drawing` and its texts fit into `box`; 0 when
// it has no extent or the box no room.
double FitScale(const Drawing& drawing, const Box& box, double textSize);

// `drawing` at `scale` units per millimetre in the middle of `box`.
PlacedDrawing PlaceDrawingAt(const Drawing& drawing, const Box& box, double textSize, double scale);

// Both views of a cut picture in `box`: side by side in a wide box, the
// section above the side view in a tall one; at one scale, unless that
// leaves the section too small to read, then each at its own.
PlacedDrawing PlaceCutPicture(const CutPicture& picture, const Box& box, double textSize);

}  // namespace vantrel

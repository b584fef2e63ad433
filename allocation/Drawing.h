#pragma once

#include <string>
#include <vector>

namespace vantrel {

// What a rectangle of a cut picture shows; every renderer gives each its own look.
enum class AreaKind {
  Stock,    // the stock's outline
  Piece,    // a piece the saw cuts off, with its share of the excess
  Product,  // the padded product inside its piece
  Kerf,     // what a cut turns into chips
  Remnant,  // the strip a two-cut leaves as remnant
  Ink,      // solid black, such as a barcode's bars
  Frame,    // an outline only, such as a box to sign in
};

// A rectangle in millimetres, y growing downwards.
struct DrawnArea {
  AreaKind kind;
  double x;
  double y;
  double width;
  double height;

  friend bool operator==(const DrawnArea&, const DrawnArea&) = default;
};

// The side of a measured edge on which its dimension line and text stand.
enum class DimensionSide { Above, Below, Left, Right };

// A measured distance between two points in millimetres, shown as a dimension
// line beside the edge with its text.
struct Dimension {
  double x1;
  double y1;
  double x2;
  double y2;
  DimensionSide side;
  std::string text;  // UTF-8

  friend bool operator==(const Dimension&, const Dimension&) = default;
};

// One view of a picture in millimetres of the stock, to scale; a renderer fits
// it into the room it has and keeps its texts at a readable size.
struct Drawing {
  double width = 0.0;
  double height = 0.0;
  std::vector<DrawnArea> areas;
  std::vector<Dimension> dimensions;
  std::string caption;  // UTF-8, shown below the view
};

}  // namespace vantrel

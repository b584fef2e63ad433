#include "allocation/PlacedDrawing.h"

#include <algorithm>
#include <cmath>

#include "allocation/CutPicture.h"

namespace vantrel {
namespace {

// Room around a view, in text heights: the longest dimension text ("10000.0")
// beside it, a dimension line and its text above and below, the caption under it.
constexpr double kSideRoom = 5.0;
constexpr double kTopRoom = 2.2;
constexpr double kBottomRoom = 3.8;
constexpr double kLineOffset = 0.8;  // from the edge to the dimension line
constexpr double kTextOffset = 1.1;  // from the edge to the text beside a vertical line
constexpr double kTickSize = 0.3;    // half the length of the marks at a line's ends

// Outlines drawn over fills, so that products and kerfs stay visible.
int PaintRank(AreaKind kind) {
  switch (kind) {
    case AreaKind::Stock:
      return 0;
    case AreaKind::Piece:
    case AreaKind::Remnant:
      return 1;
    case AreaKind::Kerf:
      return 2;
    case AreaKind::Product:
    case AreaKind::Ink:
    case AreaKind::Frame:
      return 3;
  }
  return 0;
}

void AddDimension(PlacedDrawing& placed, const Dimension& d, double scale, double ox, double oy) {
  const double t = placed.textSize;
  const double x1 = ox + d.x1 * scale, y1 = oy + d.y1 * scale;
  const double x2 = ox + d.x2 * scale, y2 = oy + d.y2 * scale;
  switch (d.side) {
    case DimensionSide::Above:
    case DimensionSide::Below: {
      const bool above = d.side == DimensionSide::Above;
      const double y = above ? y1 - kLineOffset * t : y1 + kLineOffset * t;
      placed.lines.push_back({x1, y, x2, y});
      placed.lines.push_back({x1, y - kTickSize * t, x1, y + kTickSize * t});
      placed.lines.push_back({x2, y - kTickSize * t, x2, y + kTickSize * t});
      const double baseline = above ? y - 0.25 * t : y + 1.05 * t;
      placed.texts.push_back({(x1 + x2) / 2, baseline, d.text, TextAlign::Middle, t});
      break;
    }
    case DimensionSide::Left:
    case DimensionSide::Right: {
      const bool left = d.side == DimensionSide::Left;
      const double x = left ? x1 - kLineOffset * t * 0.5 : x1 + kLineOffset * t * 0.5;
      placed.lines.push_back({x, y1, x, y2});
      placed.lines.push_back({x - kTickSize * t, y1, x + kTickSize * t, y1});
      placed.lines.push_back({x - kTickSize * t, y2, x + kTickSize * t, y2});
      const double textX = left ? x1 - kTextOffset * t : x1 + kTextOffset * t;
      placed.texts.push_back(
          {textX, (y1 + y2) / 2 + 0.35 * t, d.text, left ? TextAlign::End : TextAlign::Start, t});
      break;
    }
  }
}

void Append(PlacedDrawing& into, PlacedDrawing&& part) {
  into.areas.insert(into.areas.end(), part.areas.begin(), part.areas.end());
  into.lines.insert(into.lines.end(), part.lines.begin(), part.lines.end());
  into.texts.insert(into.texts.end(), part.texts.begin(), part.texts.end());
}

}  // namespace

AreaStyle StyleOf(AreaKind kind) {
  switch (kind) {
    case AreaKind::Stock:
      return {true, 0xf2f2f2, 0x000000, false};
    case AreaKind::Piece:
      return {true, 0xcfe3f7, 0x1f4e79, false};
    case AreaKind::Product:
      return {false, 0x000000, 0x1f4e79, true};
    case AreaKind::Kerf:
      return {true, 0x404040, 0x404040, false};
    case AreaKind::Remnant:
      return {true, 0xf7d9b0, 0x8a5a00, false};
    case AreaKind::Ink:
      return {true, 0x000000, 0x000000, false};
    case AreaKind::Frame:
      return {false, 0x000000, 0x000000, false};
  }
  return {false, 0, 0, false};
}

PlacedDrawing PlaceDrawing(const Drawing& drawing, const Box& box, double textSize) {
  return PlaceDrawingAt(drawing, box, textSize, FitScale(drawing, box, textSize));
}

double FitScale(const Drawing& drawing, const Box& box, double textSize) {
  const double roomWidth = box.width - 2 * kSideRoom * textSize;
  const double roomHeight = box.height - (kTopRoom + kBottomRoom) * textSize;
  if (!(drawing.width > 0.0) || !(drawing.height > 0.0) || !(roomWidth > 0.0) ||
      !(roomHeight > 0.0)) {
    return 0.0;
  }
  const double scale = std::min(roomWidth / drawing.width, roomHeight / drawing.height);
  return std::isfinite(scale) ? scale : 0.0;
}

PlacedDrawing PlaceDrawingAt(const Drawing& drawing, const Box& box, double textSize,
                             double scale) {
  PlacedDrawing placed;
  placed.textSize = textSize;
  if (!std::isfinite(scale) || scale < 0.0) scale = 0.0;
  const double roomHeight = box.height - (kTopRoom + kBottomRoom) * textSize;
  const double ox = box.x + (box.width - drawing.width * scale) / 2;
  const double oy = box.y + kTopRoom * textSize + (roomHeight - drawing.height * scale) / 2;

  for (const DrawnArea& area : drawing.areas) {
    placed.areas.push_back(
        {area.kind,
         {ox + area.x * scale, oy + area.y * scale, area.width * scale, area.height * scale}});
  }
  std::stable_sort(placed.areas.begin(), placed.areas.end(),
                   [](const PlacedArea& a, const PlacedArea& b) {
                     return PaintRank(a.kind) < PaintRank(b.kind);
                   });
  for (const Dimension& dimension : drawing.dimensions) {
    AddDimension(placed, dimension, scale, ox, oy);
  }
  if (!drawing.caption.empty()) {
    // Under the dimensions below the view, so that it reads as the view's title.
    placed.texts.push_back({box.x + box.width / 2, oy + drawing.height * scale + 3.2 * textSize,
                            drawing.caption, TextAlign::Middle, textSize});
  }
  return placed;
}

PlacedDrawing PlaceCutPicture(const CutPicture& picture, const Box& box, double textSize) {
  const Drawing& section = picture.section;
  const Drawing& side = picture.side;
  const bool sideBySide = box.width >= box.height;
  // Each view on its own in a fixed share of the box.
  Box first = box;
  Box second = box;
  if (sideBySide) {
    first.width = box.width * 0.4;
  } else {
    first.height = box.height / 2;
  }
  const double ownFirst = FitScale(section, first, textSize);
  // Both views at one scale, each given the room its extent takes at that scale.
  const double roomX = 2 * kSideRoom * textSize;
  const double roomY = (kTopRoom + kBottomRoom) * textSize;
  const double common = sideBySide
                            ? std::min((box.width - 2 * roomX) / (section.width + side.width),
                                       (box.height - roomY) / std::max(section.height, side.height))
                            : std::min((box.width - roomX) / std::max(section.width, side.width),
                                       (box.height - 2 * roomY) / (section.height + side.height));
  // One scale shows how the section and the length compare, unless it shrinks
  // the section below a third of what it could have; then each view fits alone.
  const bool oneScale = std::isfinite(common) && common > 0.0 && common * 3 >= ownFirst;
  if (oneScale) {
    if (sideBySide) {
      first.width = section.width * common + roomX;
    } else {
      first.height = section.height * common + roomY;
    }
  }
  if (sideBySide) {
    second.x = box.x + first.width;
    second.width = box.width - first.width;
  } else {
    second.y = box.y + first.height;
    second.height = box.height - first.height;
  }
  PlacedDrawing placed = PlaceDrawingAt(section, first, textSize, oneScale ? common : ownFirst);
  Append(placed, PlaceDrawingAt(side, second, textSize,
                                oneScale ? common : FitScale(side, second, textSize)));
  return placed;
}

}  // namespace vantrel

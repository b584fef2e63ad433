#include "framework/PostureImages.h"

#include <QPainter>
#include <QPolygon>
#include <array>

namespace vantrel::ui {
namespace {

// The product's three dimensions: thickness, width and product length.
enum Dimension { kT, kW, kL };

// Which product dimension lies along the stock's thickness (drawn upright),
// width (drawn in depth) and length (drawn across) in each posture, as the
// candidate search places them.
struct Placement {
  Dimension upright;
  Dimension depth;
  Dimension across;
};
constexpr std::array<Placement, kPostureCount> kPlacements{{
    {kT, kW, kL},  // 0: as requested
    {kT, kL, kW},  // 1: width and length exchanged
    {kL, kW, kT},  // 2: thickness and length exchanged
    {kW, kT, kL},  // 3: thickness and width exchanged
    {kW, kL, kT},  // 4: posture 1, then thickness and width exchanged
    {kL, kT, kW},  // 5: posture 2, then thickness and width exchanged
}};

// Pixel sizes of a sample product (thin, wide, long) and the colour of the
// faces each dimension stands on: a face crossing the product's length is
// orange (its cut faces), one crossing its thickness blue, one crossing its
// width green. Shape and colours together tell the postures apart.
constexpr std::array<int, 3> kSize{4, 7, 11};
const std::array<QColor, 3> kFaceColour{QColor(70, 110, 200), QColor(90, 170, 90),
                                        QColor(235, 140, 40)};

QPixmap Draw(const Placement& placement) {
  QPixmap pixmap(kPostureImageSize, kPostureImageSize);
  pixmap.fill(Qt::transparent);
  const int across = kSize[placement.across];
  const int upright = kSize[placement.upright];
  const int shift = (kSize[placement.depth] + 1) / 2;  // oblique depth, half length

  // Centre the drawing: front face lower left, depth going up and right.
  const int left = (kPostureImageSize - 1 - across - shift) / 2;
  const int bottom = kPostureImageSize - 1 - (kPostureImageSize - 1 - upright - shift) / 2;
  const QPoint frontBottomLeft(left, bottom);
  const QPoint frontTopLeft(left, bottom - upright);
  const QPoint frontTopRight(left + across, bottom - upright);
  const QPoint frontBottomRight(left + across, bottom);
  const QPoint back(shift, -shift);

  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  // Front face: crosses the stock's width axis.
  painter.setBrush(kFaceColour[placement.depth]);
  painter.drawPolygon(QPolygon({frontBottomLeft, frontTopLeft, frontTopRight, frontBottomRight}));
  // Top face: crosses the stock's thickness axis, drawn lighter.
  painter.setBrush(kFaceColour[placement.upright].lighter(135));
  painter.drawPolygon(
      QPolygon({frontTopLeft, frontTopLeft + back, frontTopRight + back, frontTopRight}));
  // Side face: crosses the stock's length axis, drawn darker.
  painter.setBrush(kFaceColour[placement.across].darker(120));
  painter.drawPolygon(
      QPolygon({frontBottomRight, frontTopRight, frontTopRight + back, frontBottomRight + back}));
  return pixmap;
}

}  // namespace

QPixmap PosturePixmap(int posture) {
  if (posture < 0 || posture >= kPostureCount) return {};
  return Draw(kPlacements[static_cast<std::size_t>(posture)]);
}

QList<QIcon> PostureIcons() {
  QList<QIcon> icons;
  for (int posture = 0; posture < kPostureCount; ++posture) icons << QIcon(PosturePixmap(posture));
  return icons;
}

}  // namespace vantrel::ui

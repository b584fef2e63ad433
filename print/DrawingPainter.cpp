/*
 * Turns a placed drawing into painter calls, with coordinates scaled from the drawing's units to
 * device pixels. Areas are painted first, then lines, then texts, so a text is never hidden under
 * a fill. The painter's state is saved at the start and restored at the end, which lets a caller
 * paint several drawings with one painter.
 */
#include "print/DrawingPainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "allocation/PlacedDrawing.h"

namespace vantrel {
namespace {

// Bits above the low 24 are ignored; the colour is opaque.
QColor Colour(std::uint32_t rgb) {
  return QColor::fromRgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

void PaintDrawing(QPainter& painter, const PlacedDrawing& drawing, double pixelsPerUnit) {
  // A zero, negative, infinite or NaN scale falls back to 1.
  const double scale = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 1.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Six hundredths of the text size, but at least one pixel: size 3 at 10 pixels per unit gives
  // 1.8.
  const double lineWidth = std::max(drawing.textSize * 0.06 * scale, 1.0);

  for (const PlacedArea& area : drawing.areas) {
    const AreaStyle style = StyleOf(area.kind);
    const QRectF rect(area.box.x * scale, area.box.y * scale, area.box.width * scale,
                      area.box.height * scale);
    if (area.kind == AreaKind::Ink) {
      // Bars are filled edge to edge, so that a scanner sees the widths the code gives.
      painter.fillRect(rect, Colour(style.fill));
      continue;
    }
    QPen pen(Colour(style.stroke));
    pen.setWidthF(lineWidth);
    if (style.dashed) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(style.filled ? QBrush(Colour(style.fill)) : QBrush(Qt::NoBrush));
    painter.drawRect(rect);
  }

  QPen linePen(Qt::black);
  linePen.setWidthF(lineWidth);
  painter.setPen(linePen);
  for (const PlacedLine& line : drawing.lines) {
    painter.drawLine(QPointF(line.x1 * scale, line.y1 * scale),
                     QPointF(line.x2 * scale, line.y2 * scale));
  }

  for (const PlacedText& text : drawing.texts) {
    QFont font(QString::fromLatin1(kDrawingFontFamily));
    // Qt takes whole pixel sizes above zero, so a tiny text is held at 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size * scale))));
    painter.setFont(font);
    const QString shown =
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    // Measured for the target device, since drawText starts at the left end: a middle-aligned text
    // moves back by half its advance, an end-aligned one by all of it.
    const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(shown);
    double x = text.x * scale;
    if (text.align == TextAlign::Middle) x -= advance / 2;
    if (text.align == TextAlign::End) x -= advance;
    painter.drawText(QPointF(x, text.y * scale), shown);
  }
  painter.restore();
}

}  // namespace vantrel

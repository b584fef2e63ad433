/*
 * Sets the device to A4 without margins and paints the drawings through one painter, each on its
 * own page. The layout is set before painting begins.
 */
#include "print/SheetPages.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "allocation/PlacedDrawing.h"
#include "print/DrawingPainter.h"

namespace vantrel {

bool PaintSheetPages(QPagedPaintDevice& device, const std::vector<PlacedDrawing>& pages) {
  // The pages are placed on the whole sheet: no margins of the device's own.
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // An inch is 25.4 mm, so 600 dots per inch give about 23.6 pixels per millimetre.
  const double pixelsPerMillimetre = device.logicalDpiX() / 25.4;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Beginning to paint already opens the first page.
    if (i > 0 && !device.newPage()) return false;
    PaintDrawing(painter, pages[i], pixelsPerMillimetre);
  }
  return painter.end();
}

}  // namespace vantrel

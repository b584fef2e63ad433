#include "print/SheetPdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "allocation/PlacedDrawing.h"
#include "print/DrawingPainter.h"

namespace vantrel {
namespace {

// Fine enough for barcode modules of a third of a millimetre.
constexpr int kResolution = 600;

}  // namespace

std::optional<std::string> SheetPdf(const std::vector<PlacedDrawing>& pages,
                                    std::string_view title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    writer.setCreator(QStringLiteral("Vantrel"));
    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    const double pixelsPerMillimetre = kResolution / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0 && !writer.newPage()) return std::nullopt;
      PaintDrawing(painter, pages[i], pixelsPerMillimetre);
    }
    if (!painter.end()) return std::nullopt;
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel

/*
 * Runs the page painter against a PDF writer that fills a byte array in memory, then copies the
 * bytes out.
 */
#include "print/SheetPdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QString>

#include "print/SheetPages.h"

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
    // The inner scope destroys the writer before the bytes are read and before the buffer it
    // writes to goes away.
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    writer.setCreator(QStringLiteral("Vantrel"));
    if (!PaintSheetPages(writer, pages)) return std::nullopt;
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel

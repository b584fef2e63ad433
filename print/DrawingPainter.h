#pragma once

class QPainter;

namespace vantrel {

struct PlacedDrawing;

// The font every drawing's texts use: the installed IPA Gothic, which holds
// the Japanese glyphs and is embedded in a PDF.
inline constexpr const char* kDrawingFontFamily = "IPAGothic";

// Paints `drawing` with `painter`, whose device has `pixelsPerUnit` pixels per
// unit of the drawing (1 for a drawing placed in pixels; the resolution in
// dots per millimetre for one placed in millimetres of paper).
void PaintDrawing(QPainter& painter, const PlacedDrawing& drawing, double pixelsPerUnit);

}  // namespace vantrel

#pragma once

#include <vector>

class QPagedPaintDevice;

namespace vantrel {

struct PlacedDrawing;

// Paints pages placed in millimetres on A4 onto `device`, one page each: a
// PDF writer, or the printer of a print preview. False when painting cannot
// start or a page cannot be added.
bool PaintSheetPages(QPagedPaintDevice& device, const std::vector<PlacedDrawing>& pages);

}  // namespace vantrel

#pragma once

#include <string>

namespace vantrel {

struct PlacedDrawing;

// A placed drawing as a standalone SVG document of `width` x `height`
// millimetres, its units those of the placement, for a browser to show.
std::string SvgDocument(const PlacedDrawing& drawing, double width, double height);

}  // namespace vantrel

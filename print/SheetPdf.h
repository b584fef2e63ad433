#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct PlacedDrawing;

// The pages, each placed in millimetres on A4, as the bytes of one PDF file
// with its fonts embedded; nullopt when the PDF cannot be painted. Needs a
// running QGuiApplication (the command line makes one with `OffscreenGui`).
std::optional<std::string> SheetPdf(const std::vector<PlacedDrawing>& pages,
                                    std::string_view title);

}  // namespace vantrel

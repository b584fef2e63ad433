// Feeds arbitrary result rows, requests and product codes to the cut
// instruction sheet, as a hand-edited master or batch and odd parameters may
// give them, and checks what the renderers build on: every area has a finite
// place and a size of 0 or more, every line and text a finite place, and no
// attribute of the picture's SVG is "nan" or "inf" (a text may be: it shows
// the row's number as the list does).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "allocation/CutPicture.h"
#include "allocation/CutSheet.h"
#include "allocation/PlacedDrawing.h"
#include "allocation/SvgDrawing.h"

using vantrel::fuzz::Check;
namespace v = vantrel;

namespace {

// Takes the next value's bytes from the input, zeros once it runs out.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T Next() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_);
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }

  std::string Rest() const { return std::string(reinterpret_cast<const char*>(data_), size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

bool Finite(const v::Box& box) {
  return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
         std::isfinite(box.height) && box.width >= 0 && box.height >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  v::CutSheetInput input;
  input.request.thickness = in.Next<float>();
  input.request.width = in.Next<float>();
  input.request.productLength = in.Next<float>();
  input.request.machiningAllowance = in.Next<float>();
  input.request.quantity = in.Next<std::int32_t>();
  input.params.kerf = in.Next<float>();
  v::AllocationResult& row = input.row;
  row.posture = in.Next<std::int32_t>();
  // The engine gives methods 1 to 9 only.
  row.method = static_cast<v::CuttingMethod>(1 + in.Next<std::uint8_t>() % 9);
  row.divisions = in.Next<std::int32_t>();
  row.errorH = in.Next<float>();
  row.errorW = in.Next<float>();
  row.errorD = in.Next<float>();
  row.remnantSize = in.Next<float>();
  row.cutLength = in.Next<float>();
  row.divisionLength = in.Next<float>();
  row.productCode = in.Rest();
  row.methodText = "1カット";

  const v::CutPicture picture = v::DrawCutPicture(row, input.request, input.params);
  const v::PlacedDrawing placed = v::PlaceCutPicture(picture, {0, 0, 320, 240}, 12);
  for (const v::PlacedDrawing& drawing : {v::CutSheetPage(input), placed}) {
    for (const v::PlacedArea& area : drawing.areas) Check(Finite(area.box), "areas have a place");
    for (const v::PlacedLine& line : drawing.lines) {
      Check(std::isfinite(line.x1) && std::isfinite(line.y1) && std::isfinite(line.x2) &&
                std::isfinite(line.y2),
            "lines have a place");
    }
    for (const v::PlacedText& text : drawing.texts) {
      Check(std::isfinite(text.x) && std::isfinite(text.y), "texts have a place");
    }
  }
  const std::string svg = v::SvgDocument(placed, 320, 240);
  for (const char* bad : {"\"nan", "\"-nan", "\"inf", "\"-inf"}) {
    Check(svg.find(bad) == std::string::npos, "the SVG's attributes are numbers");
  }
  return 0;
}

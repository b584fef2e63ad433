#include "allocation/CutPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/NumberFormat.h"
#include "engine/AllocationParams.h"
#include "engine/AllocationResult.h"
#include "engine/CutRequest.h"
#include "engine/PostureAxes.h"

namespace vantrel {
namespace {

// More pieces than this would draw as a grey band; the picture then shows the
// block undivided and the texts give the count.
constexpr std::int32_t kMaxDrawnDivisions = 100;

// How much of the bar beyond the cut the side view shows, as a share of the cut length.
constexpr double kRestShare = 0.25;

// One stretch along a cross axis of the cut block: a piece or a dividing kerf.
struct Segment {
  AreaKind kind;
  double start;
  double size;
};

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

std::string Length(double millimetres) { return Fixed(millimetres, 4, 1); }

// What the row tells about one cross axis of the stock.
struct AxisCut {
  double padded = 0.0;  // the padded product dimension lying on the axis
  double stock = 0.0;   // the tolerance-scaled stock size the engine measured
  double block = 0.0;   // the size of the cut block: the stock, or less a two-cut's strip
  bool trimmed = false;
  std::vector<Segment> segments;  // pieces and dividing kerfs within the block
};

class PictureBuilder {
 public:
  PictureBuilder(const AllocationResult& row, const CutRequest& request,
                 const AllocationParams& params)
      : row_(row),
        kerf_(Finite(params.kerf)),
        remnant_(Finite(row.remnantSize)),
        divisions_(std::max<std::int32_t>(row.divisions, 1)) {
    const double ta = Finite(request.thickness + request.machiningAllowance);
    const double wa = Finite(request.width + request.machiningAllowance);
    const double la = Finite(request.productLength + request.machiningAllowance);
    const AxisOfDimension& axes = kPostureAxes[static_cast<std::size_t>(
        std::clamp<std::int32_t>(row.posture, 0, kPostureCount - 1))];
    auto paddedOn = [&](Axis axis) {
      if (axes.thickness == axis) return std::pair{ta, Finite(row.errorH)};
      if (axes.width == axis) return std::pair{wa, Finite(row.errorW)};
      return std::pair{la, Finite(row.errorD)};
    };
    thickness_ = Cut(Axis::Thickness, paddedOn(Axis::Thickness));
    width_ = Cut(Axis::Width, paddedOn(Axis::Width));
    length_ = Finite(row.cutLength);
    lengthPadded_ = paddedOn(Axis::Length).first;
  }

  Drawing Section() const {
    Drawing drawing;
    drawing.width = std::max(width_.stock, 0.0);
    drawing.height = std::max(thickness_.stock, 0.0);
    drawing.caption = row_.methodText;
    Add(drawing, AreaKind::Stock, 0, 0, width_.stock, thickness_.stock);
    for (const Segment& across : width_.segments) {
      for (const Segment& down : thickness_.segments) {
        const bool piece = across.kind == AreaKind::Piece && down.kind == AreaKind::Piece;
        Add(drawing, piece ? AreaKind::Piece : AreaKind::Kerf, across.start, down.start,
            across.size, down.size);
        if (piece) {
          Add(drawing, AreaKind::Product, across.start, down.start,
              std::min(width_.padded, across.size), std::min(thickness_.padded, down.size));
        }
      }
    }
    if (width_.trimmed) {
      Add(drawing, AreaKind::Kerf, width_.block, 0, kerf_, thickness_.stock);
      Add(drawing, AreaKind::Remnant, width_.block + kerf_, 0, remnant_, thickness_.stock);
    }
    if (thickness_.trimmed) {
      Add(drawing, AreaKind::Kerf, 0, thickness_.block, width_.stock, kerf_);
      Add(drawing, AreaKind::Remnant, 0, thickness_.block + kerf_, width_.stock, remnant_);
    }

    const double w = drawing.width;
    const double t = drawing.height;
    drawing.dimensions.push_back({0, 0, w, 0, DimensionSide::Above, Length(width_.stock)});
    drawing.dimensions.push_back({0, 0, 0, t, DimensionSide::Left, Length(thickness_.stock)});
    if (const Segment* piece = FirstDividedPiece(width_)) {
      drawing.dimensions.push_back({piece->start, t, piece->start + piece->size, t,
                                    DimensionSide::Below, Length(row_.divisionLength)});
    }
    if (const Segment* piece = FirstDividedPiece(thickness_)) {
      drawing.dimensions.push_back({w, piece->start, w, piece->start + piece->size,
                                    DimensionSide::Right, Length(row_.divisionLength)});
    }
    if (width_.trimmed) {
      drawing.dimensions.push_back({std::min(width_.block + kerf_, w), t, w, t,
                                    DimensionSide::Below, Length(row_.remnantSize)});
    }
    if (thickness_.trimmed) {
      drawing.dimensions.push_back({w, std::min(thickness_.block + kerf_, t), w, t,
                                    DimensionSide::Right, Length(row_.remnantSize)});
    }
    return drawing;
  }

  Drawing Side() const {
    const double len = std::max(length_, 0.0);
    const double rest = kRestShare * len;
    Drawing drawing;
    drawing.width = len + kerf_ + rest;
    drawing.height = std::max(thickness_.stock, 0.0);
    drawing.caption = row_.lengthText;
    Add(drawing, AreaKind::Stock, 0, 0, drawing.width, thickness_.stock);
    for (const Segment& down : thickness_.segments) {
      Add(drawing, down.kind, 0, down.start, len, down.size);
      if (down.kind == AreaKind::Piece) {
        Add(drawing, AreaKind::Product, 0, down.start, std::min(lengthPadded_, len),
            std::min(thickness_.padded, down.size));
      }
    }
    if (thickness_.trimmed) {
      Add(drawing, AreaKind::Kerf, 0, thickness_.block, len, kerf_);
      Add(drawing, AreaKind::Remnant, 0, thickness_.block + kerf_, len, remnant_);
    }
    Add(drawing, AreaKind::Kerf, len, 0, kerf_, thickness_.stock);
    drawing.dimensions.push_back({0, 0, len, 0, DimensionSide::Above, Length(row_.cutLength)});
    if (const Segment* piece = FirstDividedPiece(thickness_)) {
      drawing.dimensions.push_back({0, piece->start, 0, piece->start + piece->size,
                                    DimensionSide::Left, Length(row_.divisionLength)});
    }
    return drawing;
  }

 private:
  // The stock size from the row's error on the axis, as the engine measured it,
  // and the pieces the block gives along it.
  AxisCut Cut(Axis axis, std::pair<double, double> paddedAndError) const {
    const auto [padded, error] = paddedAndError;
    const double n = divisions_;
    const bool divided = DividedAxis(row_.method) == axis && divisions_ > 1;
    AxisCut cut;
    cut.padded = padded;
    cut.trimmed = TrimmedAxis(row_.method) == axis;
    const double need = divided ? n * padded + (n - 1) * kerf_ : padded;
    if (cut.trimmed) {
      cut.stock = need + kerf_ + remnant_;
      cut.block = need;
    } else {
      cut.stock = divided ? n * error + need : padded + error;
      cut.block = cut.stock;
    }
    const double piece = divided ? (cut.block - (n - 1) * kerf_) / n : cut.block;
    if (!divided || divisions_ > kMaxDrawnDivisions || piece <= 0.0) {
      cut.segments.push_back({AreaKind::Piece, 0.0, cut.block});
      return cut;
    }
    for (std::int32_t i = 0; i < divisions_; ++i) {
      const double start = i * (piece + kerf_);
      if (i > 0) cut.segments.push_back({AreaKind::Kerf, start - kerf_, kerf_});
      cut.segments.push_back({AreaKind::Piece, start, piece});
    }
    return cut;
  }

  static const Segment* FirstDividedPiece(const AxisCut& cut) {
    return cut.segments.size() > 1 ? &cut.segments.front() : nullptr;
  }

  // Areas with no room of their own (a remnant of 0 or less, a block larger
  // than its stock) are left out rather than drawn inside out.
  static void Add(Drawing& drawing, AreaKind kind, double x, double y, double width,
                  double height) {
    if (!(width > 0.0) || !(height > 0.0)) return;
    drawing.areas.push_back({kind, x, y, width, height});
  }

  const AllocationResult& row_;
  double kerf_;
  double remnant_;
  std::int32_t divisions_;
  AxisCut thickness_;
  AxisCut width_;
  double length_ = 0.0;
  double lengthPadded_ = 0.0;
};

}  // namespace

CutPicture DrawCutPicture(const AllocationResult& row, const CutRequest& request,
                          const AllocationParams& params) {
  const PictureBuilder builder(row, request, params);
  return {builder.Section(), builder.Side()};
}

}  // namespace vantrel

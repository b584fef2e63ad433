/*
 * Turns an accepted material and its cutting plan into one result row and appends it to the run's
 * rows. AppendResult guards the growth of the rows and calls Build, which works out the texts, the
 * errors against the padded product, the cut count, the cut area and the remnant mass. The axis
 * tables tell Build which stock dimension each product dimension is measured against, and the
 * cutting method selects the formulas. Once an append fails, the builder stays full and ignores
 * later calls.
 */
#include "engine/RowBuilder.h"

#include <new>
#include <optional>
#include <string>

#include "base/NumberFormat.h"
#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"
#include "engine/MaterialRecord.h"
#include "engine/PostureAxes.h"

namespace vantrel {
namespace {

// Counts wrap at 32 bits like the stored integers; only absurd quantities get there.
std::int32_t Count(std::int64_t value) {
  // Going through the unsigned type keeps the low 32 bits: 3000000000 becomes -1294967296.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Replaces the first "%d" only; a pattern without one comes back unchanged, which suits methods
// that have no division count.
std::string ReplaceCount(const std::string& pattern, std::int32_t count) {
  const std::size_t at = pattern.find("%d");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + std::to_string(count) + pattern.substr(at + 2);
}

}  // namespace

// The arguments are held by reference and must outlive the builder. The padded product sizes are
// computed here once, since they are the same for every row of the request.
RowBuilder::RowBuilder(const CutRequest& request, const AllocationParams& params,
                       const EngineWords& words, MessageSink& messages,
                       std::vector<AllocationResult>& rows, std::size_t rowLimit)
    : request_(request),
      params_(params),
      words_(words),
      messages_(messages),
      rows_(rows),
      rowLimit_(rowLimit),
      ta_(request.thickness + request.machiningAllowance),
      wa_(request.width + request.machiningAllowance),
      la_(request.productLength + request.machiningAllowance) {}

// Reaching the row limit is thrown as std::bad_alloc so that it ends in the same handler as a real
// allocation failure, whether in Build or in growing the vector. Rows appended earlier stay, and
// the check of full_ keeps the message from showing again.
void RowBuilder::AppendResult(const CuttingPlan& plan, const AcceptedMaterial& material) {
  if (full_) return;
  try {
    if (rows_.size() >= rowLimit_) throw std::bad_alloc();
    rows_.push_back(Build(plan, material));
  } catch (const std::bad_alloc&) {
    full_ = true;
    messages_.Show(MessageIcon::Error, "realloc error has occurred!");
  }
}

// Measures use the scaled sizes, while the material text shows the nominal ones. The plan's
// divisions must not be zero, because both integer and real divisions use it.
AllocationResult RowBuilder::Build(const CuttingPlan& plan, const AcceptedMaterial& m) const {
  const float kerf = params_.kerf;
  const float clamp = params_.clampLength;
  const float density = params_.density;
  const float len = plan.cutLength;
  const float ts = m.scaledThickness;
  const float ws = m.scaledWidth;
  const float u = m.remnantSize;
  const float g = plan.pieceSize;
  const std::int32_t n = plan.divisions;
  const std::int32_t q = request_.quantity;
  // A block is one length of stock that yields n pieces: 12 pieces in 4 divisions take 3 blocks.
  const std::int32_t blocks = q / n;
  const CuttingMethod method = m.method;

  // Without a two-cut or a division the optional is empty and equals no axis. The error lambda
  // tests the trimmed axis before the divided one because one axis can be both; the trim then
  // removes the excess and the error is 0. Otherwise the excess is shared: stock 100, 3 pieces of
  // 30 and kerf 2 leave (100 - 90 - 4) / 3 = 2 each.
  const std::optional<Axis> trimmed = TrimmedAxis(method);
  const std::optional<Axis> divided = DividedAxis(method);
  auto stockSize = [&](Axis axis) { return axis == Axis::Thickness ? ts : ws; };
  auto divisionError = [&](Axis axis, float padded) {
    return (stockSize(axis) - n * padded - (n - 1) * kerf) / n;
  };
  auto error = [&](Axis axis, float padded) -> float {
    if (axis == Axis::Length) return len - padded;
    if (axis == trimmed) return 0.0f;
    if (axis == divided) return divisionError(axis, padded);
    return stockSize(axis) - padded;
  };

  AllocationResult row;
  // Copies the code, which is only borrowed from the stock source for the duration of the plan,
  // while the row lives on.
  row.productCode.assign(m.productCode);
  // "<grade> 角 %3.1f" or "<grade> 板 %3.1fx%3.1f"
  std::string& material = row.materialText;
  material.reserve(request_.grade.size() + 24);
  material.append(request_.grade).append(" ");
  material.append(m.shape == ShapeCode::SquareBar ? words_.squareBar : words_.plate).append(" ");
  AppendTenths(material, m.thickness);
  if (m.shape != ShapeCode::SquareBar) {
    material.append("x");
    AppendTenths(material, m.width);
  }

  // "%4.1f/%5.1f": minimum length / needed length
  const float minimumLength = len >= clamp ? len : len + clamp;
  // Blocks are sawn one after another with a kerf between neighbours, and a length below the clamp
  // length adds that length once. With 12 pieces, 4 divisions, cut length 30, kerf 2 and clamp 50
  // this gives 90 + 4 + 50 = 144, shown as "80.0/144.0".
  float neededLength = q * len / n + (blocks - 1) * kerf;
  if (len < clamp) neededLength += clamp;
  AppendFixed(row.lengthText, minimumLength, 4, 1);
  row.lengthText.append("/");
  AppendFixed(row.lengthText, neededLength, 5, 1);

  row.posture = plan.posture;
  row.method = method;
  row.divisions = n;
  // Method codes start at 1, the array at 0.
  row.methodText = ReplaceCount(words_.methods[MethodCode(method) - 1], n);
  row.cutLength = len;
  row.remnantSize = u;

  // The posture indexes the table directly, so it must be below kPostureCount. For posture 1 the
  // padded width is compared with the cut length and the padded length with the stock width.
  const AxisOfDimension& axes = kPostureAxes[plan.posture];
  row.errorH = error(axes.thickness, ta_);
  row.errorW = error(axes.width, wa_);
  row.errorD = error(axes.length, la_);

  // A piece takes its share of the divided axis' excess, unless a two-cut trims that axis.
  row.divisionLength = divided && divided != trimmed ? g + divisionError(*divided, g) : g;

  // Areas add up the faces sawn per piece or block, then multiply by their number. Methods without
  // a two-cut leave no remnant and do not set its mass.
  switch (method) {
    case CuttingMethod::SingleCut:
      row.cutCount = q;
      row.cutArea = static_cast<float>(ts * ws * 0.01 * q);
      break;
    case CuttingMethod::WidthTwoCut:
      row.cutCount = Count(2LL * q);
      row.cutArea = static_cast<float>((ws + len) * ts * 0.01 * q);
      row.remnantMass = static_cast<float>(ts * density * len * u * 0.000001 * q);
      break;
    case CuttingMethod::ThicknessTwoCut:
      row.cutCount = Count(2LL * q);
      row.cutArea = static_cast<float>((ts + len) * ws * 0.01 * q);
      row.remnantMass = static_cast<float>(ws * density * len * u * 0.000001 * q);
      break;
    // Each block takes n - 1 dividing cuts and one cut off the bar, so n cuts for n pieces.
    case CuttingMethod::WidthDivision:
      row.cutCount = Count(std::int64_t{n} * q / n);
      row.cutArea = static_cast<float>(((n - 1) * len + ws) * ts * 0.01 * blocks);
      break;
    // The trim adds one cut per block: 12 pieces in 4 divisions need 5 * 12 / 4 = 15 cuts. It runs
    // parallel to the dividing cuts at full thickness, hence n * len.
    case CuttingMethod::WidthDivisionWidthTwoCut:
      row.cutCount = Count((n + 1LL) * q / n);
      row.cutArea = static_cast<float>((n * len + ws) * ts * 0.01 * blocks);
      row.remnantMass = static_cast<float>(ts * density * len * u * 0.000001 * blocks);
      break;
    case CuttingMethod::WidthDivisionThicknessTwoCut:
      row.cutCount = Count((n + 1LL) * q / n);
      // The dividing cuts cross only the thickness left beside the remnant and its kerf: 50 with a
      // remnant of 8 and kerf 2 leaves 40. The cut off the bar and the trim are counted at full
      // size.
      row.cutArea = static_cast<float>(((ts - (u + kerf)) * (n - 1) * len + ts * ws + ws * len) *
                                       0.01 * blocks);
      row.remnantMass = static_cast<float>(ws * density * len * u * 0.000001 * blocks);
      break;
    case CuttingMethod::ThicknessDivision:
      row.cutCount = Count(std::int64_t{n} * q / n);
      row.cutArea = static_cast<float>(((n - 1) * len + ts) * ws * 0.01 * blocks);
      break;
    case CuttingMethod::ThicknessDivisionWidthTwoCut:
      row.cutCount = Count((n + 1LL) * q / n);
      // Mirrors the case above with the axes exchanged: here the trim reduces the width that the
      // dividing cuts cross.
      row.cutArea = static_cast<float>(((ws - (u + kerf)) * (n - 1) * len + ts * ws + ts * len) *
                                       0.01 * blocks);
      row.remnantMass = static_cast<float>(ts * density * len * u * 0.000001 * blocks);
      break;
    case CuttingMethod::ThicknessDivisionThicknessTwoCut:
      row.cutCount = Count((n + 1LL) * q / n);
      row.cutArea = static_cast<float>((n * len + ts) * ws * 0.01 * blocks);
      row.remnantMass = static_cast<float>(ws * density * len * u * 0.000001 * blocks);
      break;
  }
  return row;
}

}  // namespace vantrel

#include "engine/DeviceStock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/CuttingPlan.h"
#include "engine/EngineHost.h"
#include "engine/PlanMatcher.h"

namespace vantrel {
namespace {

using Move = MaterialDatabase::Move;

// The key's width weight, in the wider arithmetic of seek targets.
constexpr std::int64_t kWidthWeight = kMajorKeyWeight;

// trunc(size / factor x 10) in single precision, as the key of the smallest
// stock that may scale up to `size`. Kept within a range in which the key
// arithmetic cannot overflow; beyond it no key of the store can be reached.
std::int64_t TenthsAtLeast(float size, float factor) {
  const float tenths = size / factor * 10;
  if (std::isnan(tenths)) return 0;
  constexpr float kLimit = 1e12f;
  return static_cast<std::int64_t>(std::clamp(tenths, -kLimit, kLimit));
}

float Nominal(std::uint16_t tenths) { return static_cast<float>(tenths * 0.1); }

// The thinnest stored thickness whose keys reach into a later width group's:
// 10000 tenths, 1000.0 mm.
constexpr float kThinnestOverlapping = 1000.0f;

// Whether the record's 16-bit sizes are its real ones: the keys are formed
// from the full tenths, so a size outside 0 to 6553.5 mm (a negative one, a
// huge one) shows as keys that the stored sizes do not give. Such a record is
// not offered, since the device would read it with a size the master never
// had. One key alone can be reproduced by a wrap (a width 2^28 tenths too
// large gives the same width-major key); both keys together cannot, since
// 10000 x 10000 - 1 is odd.
bool SizesFitTheirFields(const DeviceMaterial& m) {
  return m.widthMajorKey == MajorKey(m.widthTenths, m.thicknessTenths) &&
         m.thicknessMajorKey == MajorKey(m.thicknessTenths, m.widthTenths);
}

// Whether stock one tenth narrower than `widthTenths` is too narrow for the
// plan, and so is all narrower stock.
bool NarrowerIsTooNarrow(std::uint16_t widthTenths, const CuttingPlan& plan,
                         const PlanMatcher& matcher) {
  return widthTenths == 0 ||
         matcher.Scaled(Nominal(static_cast<std::uint16_t>(widthTenths - 1))) < plan.needWidth;
}

}  // namespace

DeviceStock::DeviceStock(MaterialDatabase& database, MessageSink& messages)
    : database_(database), messages_(messages) {}

bool DeviceStock::Open(std::string_view grade) {
  const std::string name = MaterialDatabaseName(grade);
  open_ = database_.Open(name);
  if (!open_) {
    messages_.Show(MessageIcon::Error,
                   "Error " + std::to_string(static_cast<std::int32_t>(database_.LastError())) +
                       " has occurred on openning the " + name + "!");
  }
  return open_;
}

void DeviceStock::Close() {
  if (open_) database_.Close();
  open_ = false;
}

MaterialDatabase::Move DeviceStock::SeekFrom(std::int64_t key) {
  if (key > std::numeric_limits<std::uint32_t>::max()) return Move::NoRecord;
  return database_.SeekAtLeast(static_cast<std::uint32_t>(std::max<std::int64_t>(key, 0)));
}

void DeviceStock::Report(const char* what) {
  messages_.Show(MessageIcon::Error,
                 "Error " + std::to_string(static_cast<std::int32_t>(database_.LastError())) +
                     " has occurred on " + what + " the Database!");
}

bool DeviceStock::EvaluatePlan(const CuttingPlan& plan, PlanMatcher& matcher) {
  const float factor = matcher.ToleranceFactor();
  // Skipping by key relies on scaling keeping the order of sizes; any other
  // factor (a tolerance of -100 % or less) reads every record.
  const bool ordered = factor > 0.0f;
  const std::int64_t thicknessPart = ordered ? TenthsAtLeast(plan.needThickness, factor) : 0;
  const std::int64_t start =
      ordered ? thicknessPart + kWidthWeight * TenthsAtLeast(plan.needWidth, factor) : 0;
  // Stock 1000.0 mm thick or more has keys among those of the next wider
  // width groups. Whether the plan can use such stock decides which moves by
  // key are safe.
  const bool thickStockCounts =
      !(matcher.Scaled(kThinnestOverlapping) > matcher.MaxScaledThickness());
  // Past the stock that can give a row the scan moves on by key too: a record
  // too thick sends it to the next width group (a later key of the same or a
  // narrower width is thicker still), and one too wide ends it, since a later
  // key is wider too, unless it is 1000.0 mm thick or more: so only while
  // such stock is too thick anyway.
  const bool widthEnds = ordered && !thickStockCounts;

  // Every step moves forward: to the next record, or by a seek to a key
  // greater than the stored key of the record at the position. So a scan
  // reads each record at most once and always ends.
  Move move = SeekFrom(start);
  for (;;) {
    if (move == Move::NoRecord) return true;
    if (move == Move::Failed) {
      Report("seeking");
      return false;
    }
    if (!database_.Read(material_)) {
      Report("reading");
      return false;
    }
    const DeviceMaterial& m = material_;
    std::int64_t skipTo = -1;
    if (SizesFitTheirFields(m)) {
      const StockItem item{Nominal(m.thicknessTenths), Nominal(m.widthTenths), m.shape,
                           m.productCode};
      const float ts = matcher.Scaled(item.thickness);
      const float ws = matcher.Scaled(item.width);
      if (widthEnds && ws > matcher.MaxScaledWidth()) return true;
      if (ordered && ts > matcher.MaxScaledThickness()) {
        skipTo = (m.widthTenths + 1) * kWidthWeight + thicknessPart;
      } else if (matcher.LargeEnough(ts, ws)) {
        matcher.Consider(item);
      } else if (ordered && (!thickStockCounts || ws < plan.needWidth ||
                             NarrowerIsTooNarrow(m.widthTenths, plan, matcher))) {
        // The records of this width with fewer tenths than the plan's
        // thickness are all too thin (or too narrow): one seek passes them.
        // Between them stand only narrower records 1000.0 mm thick or more,
        // which can give no row here: the plan cannot use such stock, or
        // they are too narrow, as this record or the next narrower width is.
        // Otherwise the scan reads on, so that none of those is missed.
        skipTo = m.widthTenths * kWidthWeight + thicknessPart;
      }
    }
    move = skipTo > m.widthMajorKey ? SeekFrom(skipTo) : database_.Next();
  }
}

}  // namespace vantrel

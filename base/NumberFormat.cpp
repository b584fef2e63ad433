#include "base/NumberFormat.h"

#include <cmath>
#include <limits>

namespace vantrel {

std::int32_t RoundedTenths(float millimetres) {
  // A float times 10 needs at most 28 significant bits, so the product in
  // double is exact and only the final rounding rounds.
  const double tenths = std::nearbyint(static_cast<double>(millimetres) * 10.0);
  if (std::isnan(tenths)) return 0;
  if (tenths >= std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (tenths <= std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(tenths);
}

}  // namespace vantrel

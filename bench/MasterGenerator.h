#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/MaterialRecord.h"

namespace vantrel::bench {

// The 50 grades of generated masters, as CP932 bytes. The first is "SS400";
// one is written in Japanese.
std::span<const std::string_view> GeneratedGrades();

// A material master of `count` records that looks like a large stockholder's:
// the grades in blocks of (nearly) equal size, in the order of GeneratedGrades();
// within a grade about 65 % cut plates, 25 % square bars and 10 % round bars, with
// the standard thicknesses, strip widths and bar sizes (a few with one decimal).
// Product codes are unique. The same count always gives the same records.
std::vector<MaterialRecord> GenerateMaster(std::size_t count);

}  // namespace vantrel::bench

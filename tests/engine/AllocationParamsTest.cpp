/*
 * Checks the allocation parameters at their edges: defaults against the table, the byte form that
 * is stored, the text form that is typed and shown, and the quantities computed from them. The
 * text cases look a name up with FindParam and use that index for ParseParam, then read the result
 * back through FormatParam or ParamValue. No state passes between tests. Parameters a test leaves
 * alone keep their defaults, and several expected numbers rest on that, such as 1.9 for a refused
 * kerf.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/AllocationParams.h"
#include "engine/CutRequest.h"

namespace vantrel {
namespace {

TEST(AllocationParams, DefaultsFollowTheTable) {
  const AllocationParams params;
  EXPECT_FLOAT_EQ(params.density, 7.84f);
  EXPECT_FLOAT_EQ(params.clampLength, 30.0f);
  EXPECT_EQ(params.maxDivisions, 3);
  EXPECT_EQ(params.cutAreaPriority, 4);
  // Ties each table row to its member, so a default changed in one place alone fails here under
  // its name. The cast matters: 7.84 as a double differs from 7.84f.
  for (std::size_t i = 0; i < kParamCount; ++i)
    EXPECT_EQ(ParamValue(params, i), static_cast<float>(ParamTable()[i].defaultValue))
        << ParamTable()[i].name;
}

TEST(AllocationParams, EncodesLittleEndianInTableOrder) {
  AllocationParams params;
  // A negative value shows the sign handling: -2 is 0xFFFFFFFE, stored lowest byte first as FE FF
  // FF FF.
  params.maxDivisions = -2;
  const auto bytes = Encode(params);
  // thicknessMargin 5.0f = 0x40A00000, maxDivisions at offset 16, density at 60.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xA0, 0x40}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 20),
            (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  float density;
  std::memcpy(&density, &bytes[60], 4);
  EXPECT_EQ(density, 7.84f);
}

TEST(AllocationParams, StoredBytesRoundTripBitForBit) {
  std::array<std::uint8_t, kEncodedParamsSize> stored{};
  // 37 is odd, so these values do not repeat within 256 bytes, and a swapped or dropped byte shows
  // up.
  for (std::size_t i = 0; i < stored.size(); ++i)
    stored[i] = static_cast<std::uint8_t>(i * 37 + 11);
  stored[3] = 0x7F;  // a NaN with a payload must survive too
  stored[2] = 0xC1;
  const auto decoded = DecodeParams(stored);
  ASSERT_TRUE(decoded);
  // Compared as bytes because a NaN is unequal to itself. The first float here is 0x7FC1300B.
  EXPECT_EQ(Encode(*decoded), stored);
}

TEST(AllocationParams, StoredValueOfWrongSizeIsRefused) {
  const std::vector<std::uint8_t> shortValue(99), longValue(101);
  EXPECT_FALSE(DecodeParams(shortValue));
  EXPECT_FALSE(DecodeParams(longValue));
  EXPECT_FALSE(DecodeDefaults(std::vector<std::uint8_t>(11)));
}

TEST(InputDefaults, RoundTripAndLayout) {
  // Not allowed is stored as 1 and allowed as 0, so a reset to zeros permits both choices.
  const InputDefaults defaults{-2.5f, Choice::NotAllowed, Choice::Allowed};
  const auto bytes = Encode(defaults);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(bytes[8], 0);
  EXPECT_EQ(DecodeDefaults(bytes), defaults);
  InputDefaults reset = defaults;
  reset.ResetToDefaults();
  EXPECT_EQ(reset, (InputDefaults{0.0f, 0, 0}));
}

struct FormatCase {
  const char* name;
  double value;
  const char* text;
};

TEST(AllocationParams, FormatsWithEachDisplayFormat) {
  const FormatCase cases[] = {
      {"thicknessMargin", 5.0, "   5.0"},       {"maxDivisions", 3, "3"},
      {"dimensionTolerance", 1.5, "1.5"},       {"density", 7.84, "  7.84"},
      {"machineMaxLength", 10000.0, "10000.0"}, {"errorPriority", -12, "-12"},
  };
  for (const FormatCase& c : cases) {
    AllocationParams params;
    const std::size_t index = *FindParam(c.name);
    // to_string writes six decimals, so maxDivisions gets "3.000000" and its integer parse stops
    // at the point.
    ASSERT_TRUE(ParseParam(params, index, std::to_string(c.value)));
    EXPECT_EQ(FormatParam(params, index), c.text) << c.name;
  }
}

// For refused text, `value` is the default, since a failed parse must leave the parameter
// unchanged.
struct ParseCase {
  const char* name;
  const char* text;
  bool accepted;
  double value;  // the parameter afterwards
};

TEST(AllocationParams, ParsesLikeScanf) {
  // The longest numeric prefix counts: "1e" gives 1 because the exponent has no digits. Integers
  // take their base from the prefix, so "010" is 8 and "09" is 0, as 9 is no octal digit. Values
  // beyond the int range end at its limits.
  const ParseCase cases[] = {
      {"kerf", "2.5", true, 2.5},
      {"kerf", "  1.2.3", true, 1.2},
      {"kerf", "-0.5mm", true, -0.5},
      {"kerf", ".5", true, 0.5},
      {"kerf", "1e1", true, 10.0},
      {"kerf", "1e", true, 1.0},
      {"kerf", "abc", false, 1.9},
      {"kerf", "", false, 1.9},
      {"kerf", "-", false, 1.9},
      {"kerf", "nan", false, 1.9},
      {"kerf", "inf", false, 1.9},
      {"maxDivisions", "12", true, 12},
      {"maxDivisions", "010", true, 8},
      {"maxDivisions", "0x1A", true, 26},
      {"maxDivisions", "09", true, 0},
      {"maxDivisions", " -7x", true, -7},
      {"maxDivisions", "4.9", true, 4},
      {"maxDivisions", "99999999999", true, 2147483647},
      {"maxDivisions", "-99999999999", true, -2147483648.0},
      {"maxDivisions", "x", false, 3},
  };
  for (const ParseCase& c : cases) {
    AllocationParams params;
    const std::size_t index = *FindParam(c.name);
    EXPECT_EQ(ParseParam(params, index, c.text), c.accepted) << c.name << " '" << c.text << "'";
    EXPECT_EQ(ParamValue(params, index), static_cast<float>(c.value))
        << c.name << " '" << c.text << "'";
  }
}

TEST(AllocationParams, UnknownNameIsNotFound) {
  // Lookup is case-sensitive: "kerf" is found above, "Kerf" is not.
  EXPECT_FALSE(FindParam("Kerf"));
  EXPECT_EQ(FindParam("machineMaxWidth"), 24u);
}

TEST(DimensionBounds, UnionOfTheMachineRanges) {
  AllocationParams params;
  const DimensionBounds defaults = ComputeDimensionBounds(params);
  EXPECT_EQ(defaults.lower, 10.0f);
  EXPECT_EQ(defaults.upper, 10000.0f);

  // The lower bound is the smallest machine minimum and the upper the largest maximum, so changing
  // one axis each moves both.
  params.machineMinHeight = 5.0f;
  params.machineMaxWidth = 20000.0f;
  const DimensionBounds changed = ComputeDimensionBounds(params);
  EXPECT_EQ(changed.lower, 5.0f);
  EXPECT_EQ(changed.upper, 20000.0f);
}

TEST(DerivedQuantities, ToleranceFactorAndMass) {
  AllocationParams params;
  EXPECT_EQ(ToleranceFactor(params), 1.015f);
  CutRequest request;
  // 100 x 100 x 1000 mm is 10,000 cm3; at 7.84 g/cm3 that is 78.4 kg.
  request.thickness = 100.0f;
  request.width = 100.0f;
  request.productLength = 1000.0f;
  EXPECT_NEAR(ProductMass(request, params), 78.4, 1e-4);
}

}  // namespace
}  // namespace vantrel

/*
 * Gives the allocation parameters one common index that links a struct member, its table row and
 * its place in the stored bytes. kFields leads from the index to the member and kTable to its
 * name, default and display format; defaults, text conversion and encoding all go through these
 * two arrays. Both must therefore keep the same order, and that order is also the stored one.
 */
#include "engine/AllocationParams.h"

#include <cstdio>

#include "base/LittleEndian.h"
#include "base/NumberText.h"

namespace vantrel {
namespace {

// Where each table row lives in the record: exactly one of the two is set.
struct FieldRef {
  // The functions below test this pointer to choose between float and integer handling, so an
  // integer row must leave it null.
  float AllocationParams::*real;
  std::int32_t AllocationParams::*integer;
};

constexpr FieldRef Real(float AllocationParams::*field) { return {field, nullptr}; }
constexpr FieldRef Int(std::int32_t AllocationParams::*field) { return {nullptr, field}; }

using P = AllocationParams;
// Entry i belongs to row i of kTable and to bytes 4*i to 4*i+3 of the encoded form: density is
// entry 15 and occupies bytes 60 to 63. Moving an entry changes the meaning of data already
// stored. An entry left out would still compile, as a trailing pair of null pointers.
constexpr std::array<FieldRef, kParamCount> kFields = {
    Real(&P::thicknessMargin),
    Real(&P::widthMargin),
    Real(&P::widthRemnantMax),
    Real(&P::thicknessRemnantMax),
    Int(&P::maxDivisions),
    Int(&P::widthDivision),
    Int(&P::thicknessDivision),
    Int(&P::rotateWidthLength),
    Int(&P::rotateThicknessLength),
    Int(&P::rotateThicknessWidth),
    Int(&P::errorPriority),
    Int(&P::remnantMassPriority),
    Int(&P::cutCountPriority),
    Int(&P::cutAreaPriority),
    Real(&P::dimensionTolerance),
    Real(&P::density),
    Real(&P::kerf),
    Real(&P::machineMaxMass),
    Real(&P::clampLength),
    Real(&P::machineMinLength),
    Real(&P::machineMaxLength),
    Real(&P::machineMinHeight),
    Real(&P::machineMaxHeight),
    Real(&P::machineMinWidth),
    Real(&P::machineMaxWidth),
};

constexpr ParamType R = ParamType::Real;
constexpr ParamType I = ParamType::Integer;
// The type column has to agree with the Real or Int entry in kFields, because the code here
// branches on kFields and not on this column. The format must fit too: a floating conversion for
// reals, an int conversion for integers. Formats reach snprintf through data(), so they must be
// null-terminated, as these literals are.
const std::array<ParamInfo, kParamCount> kTable = {{
    {"thicknessMargin", "厚み引当余裕", "mm", R, 5.0, "%6.1f"},
    {"widthMargin", "幅引当余裕", "mm", R, 5.0, "%6.1f"},
    {"widthRemnantMax", "幅2ｶｯﾄ端尺材最大長", "mm", R, 50.0, "%6.1f"},
    {"thicknessRemnantMax", "厚み2ｶｯﾄ端尺材最大長", "mm", R, 50.0, "%6.1f"},
    {"maxDivisions", "最大等分数", "回", I, 3, "%i"},
    {"widthDivision", "幅等分切断", "1:有, 0:無", I, 1, "%i"},
    {"thicknessDivision", "厚み等分切断", "1:有, 0:無", I, 1, "%i"},
    {"rotateWidthLength", "回転（幅製品長反転）", "1:有, 0:無", I, 1, "%i"},
    {"rotateThicknessLength", "回転（厚み製品長反転）", "1:有, 0:無", I, 1, "%i"},
    {"rotateThicknessWidth", "回転（厚み幅反転）", "1:有, 0:無", I, 1, "%i"},
    {"errorPriority", "引当誤差優先順位", "", I, 1, "%i"},
    {"remnantMassPriority", "端尺材質量優先順位", "", I, 2, "%i"},
    {"cutCountPriority", "切断回数優先順位", "", I, 3, "%i"},
    {"cutAreaPriority", "切断面積優先順位", "", I, 4, "%i"},
    {"dimensionTolerance", "寸法公差", "%", R, 1.5, "%2.1f"},
    {"density", "密度", "g/㎝3", R, 7.84, "%6.2f"},
    {"kerf", "切りしろ", "mm", R, 1.9, "%6.1f"},
    {"machineMaxMass", "切断機最大製品質量", "kg", R, 2000.0, "%6.1f"},
    {"clampLength", "切断機クランプ長", "mm", R, 30.0, "%6.1f"},
    {"machineMinLength", "切断機最小製品長", "mm", R, 10.0, "%6.1f"},
    {"machineMaxLength", "切断機最大製品長", "mm", R, 10000.0, "%6.1f"},
    {"machineMinHeight", "切断機最小板材高", "mm", R, 13.0, "%6.1f"},
    {"machineMaxHeight", "切断機最大板材高", "mm", R, 400.0, "%6.1f"},
    {"machineMinWidth", "切断機最小板材幅", "mm", R, 32.0, "%6.1f"},
    {"machineMaxWidth", "切断機最大板材幅", "mm", R, 400.0, "%6.1f"},
}};

}  // namespace

// The constructor calls this, and the float and integer members have no initializers of their own,
// so a parameter gets its first value only from its row here.
void AllocationParams::ResetToDefaults() {
  for (std::size_t i = 0; i < kParamCount; ++i) {
    if (kFields[i].real)
      this->*kFields[i].real = static_cast<float>(kTable[i].defaultValue);
    else
      this->*kFields[i].integer = static_cast<std::int32_t>(kTable[i].defaultValue);
  }
}

const std::array<ParamInfo, kParamCount>& ParamTable() { return kTable; }

// The match is exact and case-sensitive, and the first row with the name wins.
std::optional<std::size_t> FindParam(std::string_view name) {
  for (std::size_t i = 0; i < kParamCount; ++i)
    if (kTable[i].name == name) return i;
  return std::nullopt;
}

double ParamValue(const AllocationParams& params, std::size_t index) {
  // at() throws std::out_of_range for an index of 25 or more, before any member is touched.
  const FieldRef& field = kFields.at(index);
  return field.real ? params.*field.real : params.*field.integer;
}

std::string FormatParam(const AllocationParams& params, std::size_t index) {
  const FieldRef& field = kFields.at(index);
  char text[512];  // "%6.1f" of the largest float needs 47 characters
  // The float is widened to double because that is what a floating conversion reads. A kerf of 1.9
  // with "%6.1f" comes out as 1.9 padded with three leading blanks.
  if (field.real)
    std::snprintf(text, sizeof text, kTable[index].format.data(),
                  static_cast<double>(params.*field.real));
  else
    std::snprintf(text, sizeof text, kTable[index].format.data(), params.*field.integer);
  return text;
}

bool ParseParam(AllocationParams& params, std::size_t index, std::string_view text) {
  const FieldRef& field = kFields.at(index);
  if (field.real) {
    const auto value = number::ReadReal(text);
    // Returning before the assignment is what keeps the old value when the text holds no number.
    if (!value) return false;
    params.*field.real = *value;
  } else {
    const auto value = number::ReadInteger(text);
    if (!value) return false;
    params.*field.integer = *value;
  }
  return true;
}

std::array<std::uint8_t, kEncodedParamsSize> Encode(const AllocationParams& params) {
  std::array<std::uint8_t, kEncodedParamsSize> bytes{};
  // Both kinds of value take four bytes, so 25 parameters fill the 100 bytes without gaps.
  for (std::size_t i = 0; i < kParamCount; ++i) {
    if (kFields[i].real)
      le::PutFloat(&bytes[4 * i], params.*kFields[i].real);
    else
      le::PutInt(&bytes[4 * i], params.*kFields[i].integer);
  }
  return bytes;
}

std::optional<AllocationParams> DecodeParams(std::span<const std::uint8_t> bytes) {
  // The exact length is required first, since the loop reads up to byte 99 without further checks.
  if (bytes.size() != kEncodedParamsSize) return std::nullopt;
  // Construction fills in the defaults, but the loop replaces all 25, so none of them survives
  // into the result.
  AllocationParams params;
  for (std::size_t i = 0; i < kParamCount; ++i) {
    if (kFields[i].real)
      params.*kFields[i].real = le::GetFloat(&bytes[4 * i]);
    else
      params.*kFields[i].integer = le::GetInt(&bytes[4 * i]);
  }
  return params;
}

}  // namespace vantrel

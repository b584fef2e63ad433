/*
 * Builds a material master that comes out the same on each run. A record's position picks its
 * grade by block, and a hash of that position picks its shape and sizes from fixed tables. No
 * state passes from one record to the next, so the tables and the hash constants alone fix the
 * output for a given count.
 */
#include "bench/MasterGenerator.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace vantrel::bench {
namespace {

// "一般構造用" (general structural steel) in CP932.
constexpr std::string_view kGeneralStructural = "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70";

constexpr std::array<std::string_view, 50> kGrades = {
    "SS400",   "S45C",    "SCM440",  "SUS304",  "SKD11",  kGeneralStructural,
    "SS330",   "SS490",   "SM400A",  "SM400B",  "SM490A", "SM490B",
    "SM520B",  "SN400B",  "SN490B",  "S10C",    "S15C",   "S20C",
    "S25C",    "S35C",    "S50C",    "S55C",    "SCM415", "SCM420",
    "SCM435",  "SNCM439", "SNCM220", "SCr420",  "SCr440", "SMn438",
    "SUS303",  "SUS316",  "SUS316L", "SUS310S", "SUS430", "SUS420J2",
    "SUS440C", "SUS630",  "SCS13",   "SKD61",   "SKS3",   "SKS93",
    "SK85",    "SKH51",   "SKT4",    "SUJ2",    "SUP9",   "SPHC",
    "SPCC",    "SB410"};

// Standard plate thicknesses, the widths a stockholder cuts strips to, and the
// sizes of square and round bars, in millimetres.
constexpr std::array<float, 34> kPlateThicknesses = {
    4.5f,  6.0f,  8.0f,  9.0f,   10.0f,  12.0f,  12.5f,  14.0f,  16.0f,  19.0f,  20.0f, 22.0f,
    25.0f, 28.0f, 30.0f, 32.0f,  36.0f,  40.0f,  45.0f,  50.0f,  55.0f,  60.0f,  65.0f, 70.0f,
    75.0f, 80.0f, 90.0f, 100.0f, 110.0f, 120.0f, 130.0f, 150.0f, 180.0f, 200.0f,
};
constexpr std::array<float, 28> kPlateWidths = {
    25.0f,  30.0f,  40.0f,  50.0f,  60.0f,  62.5f,  65.0f,  75.0f,  80.0f,  90.0f,
    100.0f, 110.0f, 120.0f, 125.0f, 130.0f, 137.5f, 150.0f, 160.0f, 175.0f, 200.0f,
    210.0f, 250.0f, 300.0f, 350.0f, 400.0f, 450.0f, 500.0f, 600.0f,
};
constexpr std::array<float, 29> kSquareSides = {
    9.0f,  12.0f,  16.0f,  19.0f,  22.0f,  22.5f,  25.0f,  28.0f,  32.0f,  36.0f,
    38.0f, 40.0f,  45.0f,  50.0f,  55.0f,  60.0f,  65.0f,  70.0f,  75.0f,  80.0f,
    90.0f, 100.0f, 110.0f, 120.0f, 130.0f, 150.0f, 180.0f, 200.0f, 250.0f,
};
constexpr std::array<float, 24> kRoundDiameters = {
    9.0f,  13.0f, 16.0f, 19.0f, 22.0f, 25.0f, 28.0f,  32.0f,  36.0f,  38.0f,  42.0f,  46.0f,
    50.0f, 55.0f, 60.0f, 65.0f, 75.0f, 90.0f, 100.0f, 120.0f, 150.0f, 180.0f, 200.0f, 300.0f,
};

// A well-mixed 64-bit hash of the record's position (splitmix64), so that the
// records depend on nothing but their position and the count.
std::uint64_t Mix(std::uint64_t x) {
  // Without this addition position 0 would hash to 0, which the shifts and multiplications below
  // leave unchanged.
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The remainder keeps the index below N. Adding a table entry changes N, and with it the sizes of
// most records drawn from that table.
template <std::size_t N>
float Pick(const std::array<float, N>& values, std::uint64_t bits) {
  return values[bits % N];
}

}  // namespace

std::span<const std::string_view> GeneratedGrades() { return kGrades; }

std::vector<MaterialRecord> GenerateMaster(std::size_t count) {
  std::vector<MaterialRecord> records(count);
  for (std::size_t i = 0; i < count; ++i) {
    MaterialRecord& record = records[i];
    // Integer division forms the blocks: with 120 records, positions 0 to 2 get the first grade, 3
    // and 4 the second. Below 50 records some grades are skipped.
    const std::string_view grade = kGrades[i * kGrades.size() / count];
    const std::uint64_t bits = Mix(i);
    const std::uint64_t shapeRoll = bits % 100;
    char letter = 'P';
    if (shapeRoll < 65) {
      record.shape = ShapeCode::Plate;
      // The shifts start each choice at other bits. From the same bits, both indexes would be even
      // or both odd, since 34 and 28 are even.
      record.thickness = Pick(kPlateThicknesses, bits >> 8);
      record.width = Pick(kPlateWidths, bits >> 24);
    } else if (shapeRoll < 90) {
      letter = 'K';
      record.shape = ShapeCode::SquareBar;
      record.thickness = record.width = Pick(kSquareSides, bits >> 8);
    } else {
      letter = 'R';
      record.shape = ShapeCode::RoundBar;
      record.thickness = record.width = Pick(kRoundDiameters, bits >> 8);
    }
    char code[40];
    // The position plus one keeps codes unique, as in P-SS400-0000001. The longest grade has 10
    // bytes, so even a 20-digit number makes 33 characters, and length stays within the buffer.
    const int length = std::snprintf(code, sizeof code, "%c-%.*s-%07zu", letter,
                                     static_cast<int>(grade.size()), grade.data(), i + 1);
    record.productCode.assign(std::string_view(code, static_cast<std::size_t>(length)));
    record.grade.assign(grade);
  }
  return records;
}

}  // namespace vantrel::bench

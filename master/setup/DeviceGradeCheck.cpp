/*
 * Walks the records once and returns a message for the first grade the device cannot take.
 * Repeated grades are skipped by their raw bytes; a new one is refused when it holds NUL or when
 * its device text already belongs to other bytes. Messages quote grades through GradeForMessage.
 */
#include "master/setup/DeviceGradeCheck.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/Cp932.h"

namespace vantrel {
namespace {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string Escaped(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

std::string Quoted(std::string_view cp932) { return "\"" + GradeForMessage(cp932) + "\""; }

}  // namespace

std::string GradeForMessage(std::string_view cp932) {
  std::string out;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    const std::size_t length = IsLeadByte(byte) && i + 1 < cp932.size() ? 2 : 1;
    const std::optional<std::string> character =
        byte < 0x20 || byte == 0x7F ? std::nullopt : text::Cp932ToUtf8(cp932.substr(i, length));
    if (character) {
      out += *character;
      i += length;
    } else {
      // Only one byte is escaped and the scan resumes right after it, so a lead byte does not
      // swallow a valid neighbour: 81 20 comes out as \x81 and a space.
      out += Escaped(byte);
      ++i;
    }
  }
  return out;
}

std::optional<std::string> CheckDeviceGrades(std::span<const MaterialRecord> records) {
  std::unordered_set<std::string> checked;                       // CP932 grades met so far
  std::unordered_map<std::u16string, std::string> byDeviceText;  // their texts on the device
  for (const MaterialRecord& record : records) {
    const std::string_view grade = record.grade.view();
    // Without this skip, the second record of one grade would clash with itself below.
    if (!checked.emplace(grade).second) continue;
    if (grade.find('\0') != std::string_view::npos)
      return "鋼種 " + Quoted(grade) + " は NUL を含むため、デバイスに書き込めません.";
    const auto [other, added] = byDeviceText.emplace(text::Cp932ToUtf16Lossy(grade), grade);
    if (!added)
      return "鋼種 " + Quoted(grade) + " と " + Quoted(other->second) +
             " はデバイスで同じ名前になるため、書き込めません.";
  }
  return std::nullopt;
}

}  // namespace vantrel

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class MessageService;

// Every steel grade the program has been given, in the order it was given,
// mirrored byte for byte in jis_koushu.dat: one 18-byte entry per grade, the
// grade padded with spaces to 16 bytes (CP932) and ended by CR LF. Grades are
// only ever added; the file is rewritten after every addition.
class SteelGradeList {
 public:
  static constexpr std::size_t kNameBytes = 16;
  static constexpr std::size_t kEntryBytes = 18;

  SteelGradeList(MessageService& messages, std::filesystem::path file = "jis_koushu.dat");

  // Reads the file; false (after its message) when it cannot be read, leaving the list empty.
  bool Load();

  // Whether the grade's entry is in the list; trailing spaces and bytes after
  // the 16th do not count.
  bool Contains(std::string_view grade) const;

  // Appends the grade's entry and saves. Callers check Contains first.
  bool Add(std::string_view grade);

  // Rewrites the file with the whole list; false after its message. A file
  // that exists but could not be loaded is never rewritten: the grades it
  // holds would be lost.
  bool Save();

  // The grades in list order: each entry's first 16 bytes without trailing spaces.
  std::vector<std::string> Names() const;

  const std::string& Text() const { return text_; }
  const std::filesystem::path& File() const { return file_; }

  // The entry a grade is stored as: "%-16.16s\r\n".
  static std::string Entry(std::string_view grade);

 private:
  MessageService& messages_;
  std::filesystem::path file_;
  std::string text_;
  bool unreadableFile_ = false;  // the last Load found a file it could not read
};

}  // namespace vantrel

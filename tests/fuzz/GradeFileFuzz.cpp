// Feeds arbitrary bytes to the grade list as jis_koushu.dat, as a file edited
// outside the program may hold them, and checks what the grade combo boxes and
// the master reader build on: the file reads as it is, one name per 18-byte
// step, each name found again, and an added grade is appended and saved whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "master/document/SteelGradeList.h"
#include "support/ScriptedMessages.h"

using vantrel::SteelGradeList;
using vantrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto file = vantrel::fuzz::Folder() / "jis_koushu.dat";
  vantrel::test::TempDir::WriteFile(file, bytes);

  vantrel::test::ScriptedMessages messages;
  SteelGradeList list(messages, file);
  Check(list.Load(), "a file reads");
  Check(list.Text() == bytes, "the list is the file's bytes");

  const std::vector<std::string> names = list.Names();
  const std::size_t step = SteelGradeList::kEntryBytes;
  Check(names.size() == (size + step - 1) / step, "one name per 18-byte step");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    Check(name.size() <= SteelGradeList::kNameBytes, "a name of at most 16 bytes");
    Check(name.empty() || name.back() != ' ', "no trailing space");
    // A whole entry that ends as the program writes entries is found again.
    const std::string_view entry = bytes.substr(i * step, step);
    if (entry.size() == step && entry.ends_with("\r\n"))
      Check(list.Contains(name), "a listed grade is in the list");
  }

  const std::string grade = "FUZZ-GRADE-1234567";  // longer than 16 bytes
  if (!list.Contains(grade)) {
    Check(list.Add(grade), "a grade is added");
    Check(list.Text() == std::string(bytes) + SteelGradeList::Entry(grade), "appended whole");
    Check(list.Contains(grade), "found again");
    // Listed as the last name when the file's entries were whole.
    if (size % step == 0) Check(list.Names().back() == grade.substr(0, 16), "listed last");
    SteelGradeList again(messages, file);
    Check(again.Load() && again.Text() == list.Text(), "saved whole");
  }
  Check(messages.shown.empty(), "no message");
  return 0;
}

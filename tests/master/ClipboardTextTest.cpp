/*
 * Checks the conversion between material records and tab-separated clipboard text, one direction
 * at a time and then both together. Copying takes the records and a list of row indexes and gives
 * CP932 text; pasting takes such text and gives records, or a refusal with no records. Leniency
 * and refusal are kept apart: odd numbers and missing fields still produce a record, while a code
 * or grade over its byte limit rejects the whole text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/file/ClipboardText.h"
#include "support/MasterFixtures.h"

namespace vantrel {
namespace {

using test::Row;

std::string Cp932(std::string_view utf8) { return text::Utf8ToCp932(utf8).value(); }

TEST(ClipboardText, CopyWritesOneCrLfLinePerSelectedRow) {
  const std::vector<MaterialRecord> records = {Row("A", "SS400", 3, 12, 100.25f),
                                               Row("丸棒", "S45C", 1, 50, 50),
                                               Row("C", "SUS304", 5, 0, 7)};
  // Index 9 lies past the three records and gives no line. In the first record 100.25 sits exactly
  // between two tenths and is expected as 100.2, not 100.3.
  const std::vector<std::size_t> rows = {0, 1, 9};
  EXPECT_EQ(RecordsToClipboardText(records, rows),
            Cp932("A\tSS400\t3\t12.0\t100.2\r\n丸棒\tS45C\t1\t50.0\t50.0\r\n"));
}

TEST(ClipboardText, PasteReadsLines) {
  const std::string longGrade(18, 'G');
  // Numbers are read as far as they make sense: "2x" gives 2, " 7.5mm" gives 7.5, an empty field
  // 0, and 300 digits stop at the largest float.
  const struct {
    const char* name;
    std::string text;
    std::vector<MaterialRecord> expected;
  } cases[] = {
      {"own text",
       "A\tSS400\t3\t12.0\t100.2\r\nB\tS45C\t1\t5\t5\r\n",
       {Row("A", "SS400", 3, 12, 100.2f), Row("B", "S45C", 1, 5, 5)}},
      {"two fields from another program", "X\tSS400\r\n", {Row("X", "SS400", 0, 0, 0)}},
      {"empty code skipped, lends nothing", "\tSS400\t3\t1\t1\r\nY\r\n", {Row("Y", "", 0, 0, 0)}},
      {"last line without a break",
       "A\tG\t3\t1\t2\r\nB\tG\t3\t3\t4",
       {Row("A", "G", 3, 1, 2), Row("B", "G", 3, 3, 4)}},
      {"line feeds alone",
       "A\tG\t3\t1\t2\nB\tG\t3\t3\t4\n",
       {Row("A", "G", 3, 1, 2), Row("B", "G", 3, 3, 4)}},
      {"lone carriage return does not eat the next line",
       "A\rB\r\n",
       {Row("A", "", 0, 0, 0), Row("B", "", 0, 0, 0)}},
      {"extra fields ignored, lenient numbers",
       "A\tG\t2x\t 7.5mm\t\t9\tmore\r\n",
       {Row("A", "G", 2, 7.5f, 0)}},
      {"18-byte grade", "A\t" + longGrade + "\r\n", {Row("A", longGrade, 0, 0, 0)}},
      {"24-byte code", std::string(24, 'C'), {Row(std::string(24, 'C'), "", 0, 0, 0)}},
      {"long numeric field",
       "A\tG\t3\t" + std::string(300, '1') + "\t1\r\n",
       {Row("A", "G", 3, 3.4028235e38f, 1)}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    const PastedRecords pasted = ParseClipboardText(c.text);
    EXPECT_FALSE(pasted.refused) << c.name;
    EXPECT_EQ(pasted.records, c.expected) << c.name;
  }
}

TEST(ClipboardText, OverLongTextRefusesTheWholePaste) {
  const std::string valid = "A\tG\t3\t1\t1\r\n";
  // The limits count CP932 bytes, not characters: 25 bytes of code and 19 of grade are one too
  // many, and the 13 kana take 26 bytes.
  for (const std::string& bad :
       {std::string(25, 'C') + "\tG\r\n", "A\t" + std::string(19, 'G') + "\r\n",
        Cp932("あいうえおかきくけこさしす") + "\tG\r\n"}) {
    const PastedRecords pasted = ParseClipboardText(valid + bad + valid);
    EXPECT_TRUE(pasted.refused) << bad;
    EXPECT_TRUE(pasted.records.empty());
  }
}

TEST(ClipboardText, CopiedRowsPasteBackUnchanged) {
  // The sizes have at most one decimal, which the text keeps; 100.25 would come back as 100.2.
  const std::vector<MaterialRecord> records = {Row("鋼板-1", "SS400", 3, 12.5f, 100),
                                               Row("B", "SUS304", 4, 0, 60.5f)};
  const std::vector<std::size_t> rows = {0, 1};
  EXPECT_EQ(ParseClipboardText(RecordsToClipboardText(records, rows)).records, records);
}

}  // namespace
}  // namespace vantrel

#include <gtest/gtest.h>

#include "master/document/ProductSearch.h"
#include "support/MasterFixtures.h"

namespace vantrel {
namespace {

using test::Row;

// Answers the wrap-around question from a list and counts the questions.
struct Answers {
  std::vector<bool> script;
  int asked = 0;
  ProductSearch::AskWrap Ask() {
    return [this] {
      return asked < static_cast<int>(script.size()) ? bool(script[asked++]) : (++asked, false);
    };
  }
};

const std::vector<MaterialRecord> kRows = {Row("A", "G", 3, 1, 1), Row("B", "G", 3, 1, 1),
                                           Row("A", "G", 3, 1, 1), Row("C", "G", 3, 1, 1),
                                           Row("C ", "G", 3, 1, 1)};

TEST(ProductSearch, ProposalIsTheFirstSelectedRow) {
  const auto none = ProductSearch::Propose(kRows, std::nullopt);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.startRow, -1);
  const auto third = ProductSearch::Propose(kRows, 3);
  EXPECT_EQ(third.text, "C");
  EXPECT_EQ(third.startRow, 3);
}

TEST(ProductSearch, FindWithoutSelectionFindsTheFirstRow) {
  ProductSearch search;
  Answers answers;
  EXPECT_EQ(search.Find(kRows, "A", -1, answers.Ask()), 0u);
  EXPECT_EQ(search.SearchRow(), 0);
  EXPECT_EQ(answers.asked, 0);
  EXPECT_EQ(search.FindNext(kRows, answers.Ask()), 2u);
}

TEST(ProductSearch, FromTheSelectedRowWrapsToItselfOnYes) {
  ProductSearch search;
  Answers answers{{true}};
  // "C" in row 3 has no later twin ("C " differs by its space): asked, then row 3 itself.
  EXPECT_EQ(search.Find(kRows, "C", 3, answers.Ask()), 3u);
  EXPECT_EQ(answers.asked, 1);
}

TEST(ProductSearch, NoStopsAtTheEndAndFindNextAsksAtOnce) {
  ProductSearch search;
  Answers answers{{false, false}};
  EXPECT_EQ(search.Find(kRows, "Z", -1, answers.Ask()), std::nullopt);
  EXPECT_EQ(search.SearchRow(), 5);
  EXPECT_TRUE(search.CanFindNext());
  EXPECT_EQ(search.FindNext(kRows, answers.Ask()), std::nullopt);
  EXPECT_EQ(answers.asked, 2);
}

TEST(ProductSearch, YesKeepsAskingWhileNothingMatchesAtAll) {
  ProductSearch search;
  Answers answers{{true, true, false}};
  EXPECT_EQ(search.Find(kRows, "Z", -1, answers.Ask()), std::nullopt);
  EXPECT_EQ(answers.asked, 3);
}

TEST(ProductSearch, EitherCodeOfACharacterFindsTheRow) {
  // Codes held with the NEC row 13 "≒" (0x8790) and the NEC-selected IBM
  // kanji "纊" (0xED40); typing them gives 0x81E0 and 0xFA5C.
  MaterialRecord nec = Row("A", "G", 3, 1, 1);
  nec.productCode.assign("\x87\x90-\xED\x40");
  MaterialRecord ibm = Row("B", "G", 3, 1, 1);
  ibm.productCode.assign("\x81\xE0-\xFA\x5C");
  const std::vector<MaterialRecord> rows = {Row("X", "G", 3, 1, 1), nec, Row("≒", "G", 3, 1, 1),
                                            ibm};
  const std::string typed = text::Utf8ToCp932("≒-纊").value();
  ASSERT_EQ(typed, "\x81\xE0-\xFA\x5C");

  ProductSearch search;
  Answers answers{{true}};
  EXPECT_EQ(search.Find(rows, typed, -1, answers.Ask()), 1u);
  EXPECT_EQ(search.FindNext(rows, answers.Ask()), 3u);
  // The selected row's own code, shown and typed back, finds the row again.
  const auto proposal = ProductSearch::Propose(rows, 1);
  const std::string shownAndTyped =
      text::Utf8ToCp932(text::Cp932ToUtf8(proposal.text).value()).value();
  EXPECT_EQ(search.Find(rows, shownAndTyped, proposal.startRow, answers.Ask()), 3u);
  EXPECT_EQ(search.FindNext(rows, answers.Ask()), 1u);  // Yes: from the top
  EXPECT_EQ(answers.asked, 1);
  // A different character of the same length is still no match.
  EXPECT_EQ(search.Find(rows, "\x81\xE6-\xFA\x5C", -1, Answers{}.Ask()), std::nullopt);
}

TEST(ProductSearch, EmptyMasterAndEmptyText) {
  ProductSearch search;
  Answers answers;
  EXPECT_FALSE(search.CanFindNext());
  EXPECT_EQ(search.Find({}, "A", -1, answers.Ask()), std::nullopt);
  EXPECT_EQ(search.SearchRow(), 0);
}

}  // namespace
}  // namespace vantrel

#include <gtest/gtest.h>

#include "MasterFixtures.h"
#include "desktop/model/ProductSearch.h"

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
  EXPECT_EQ(search.searchRow(), 0);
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
  EXPECT_EQ(search.searchRow(), 5);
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

TEST(ProductSearch, EmptyMasterAndEmptyText) {
  ProductSearch search;
  Answers answers;
  EXPECT_FALSE(search.CanFindNext());
  EXPECT_EQ(search.Find({}, "A", -1, answers.Ask()), std::nullopt);
  EXPECT_EQ(search.searchRow(), 0);
}

}  // namespace
}  // namespace vantrel

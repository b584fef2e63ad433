/*
 * Checks what the record list shows and how it keeps up with the document: cell texts, headers,
 * row updates and the font. Most row tests select some rows first and use the selection as a
 * probe, since marks survive rows that are moved or rewritten but not a list built anew. Edits go
 * directly to the document, and the view is read back afterwards without any explicit refresh. The
 * font tests go through the menu command with a scripted chooser, once with the real dialog, and
 * finally through the two conversion functions alone.
 */
#include <QAction>
#include <QFontDialog>

#include "ShellFixture.h"
#include "desktop/CommandIds.h"
#include "desktop/FontChooser.h"
#include "desktop/ListFont.h"
#include "desktop/MaterialRows.h"

namespace vantrel::desktop {
namespace {

using test::Row;
namespace C = CommandId;

class ListView : public test::ShellFixture {};

TEST(MaterialRowsText, ShapesAndDimensionsAreShownAsTheListShowsThem) {
  // Codes 1 to 5 have a name; 0, 6 and -1 lie outside that range and give an empty cell rather
  // than an error.
  const std::pair<int, QString> shapes[] = {{0, ""},         {1, "丸"},       {2, "角"}, {3, "板"},
                                            {4, "丸パイプ"}, {5, "角パイプ"}, {6, ""},   {-1, ""}};
  for (const auto& [code, text] : shapes) EXPECT_EQ(MaterialRows::ShapeText(code), text) << code;

  // One decimal, rounded from the exact binary value. 12.25 is a true tie and goes to the even
  // digit, 12.2, while 12.35f is stored slightly above 12.35 and gives 12.4. The last case, close
  // to the largest float, is written out in 39 digits without an exponent.
  const std::pair<float, const char*> dimensions[] = {
      {0.0f, "0.0"},           {5.0f, "5.0"},
      {12.5f, "12.5"},         {999.9f, "999.9"},
      {12.25f, "12.2"},        {12.35f, "12.4"},
      {0.05f, "0.1"},          {-1.0f, "-1.0"},
      {123456.7f, "123456.7"}, {3.4e38f, "339999995214436424907732413799364296704.0"}};
  for (const auto& [value, text] : dimensions)
    EXPECT_EQ(MaterialRows::DimensionText(value), QString::fromLatin1(text)) << value;
}

TEST_F(ListView, ColumnsHaveTheirHeadersAndAlignments) {
  Start();
  const QStringList headers{"商品ｺｰﾄﾞ", "鋼種", "形状", "厚み", "幅"};
  for (int column = 0; column < 5; ++column) {
    const ui::ReportColumn shown = View().Column(column);
    EXPECT_EQ(shown.header, headers[column]);
    // Masks out the vertical flags, so just left or right is compared; the two dimension columns,
    // 3 and 4, stand on the right.
    EXPECT_EQ(shown.alignment & Qt::AlignHorizontal_Mask,
              column >= 3 ? Qt::AlignRight : Qt::AlignLeft);
  }
}

TEST_F(ListView, FewerRecordsRebuildTheListMoreRecordsAreAppended) {
  // Shape 6 in the second record has no name, which the row check below sees as an empty cell.
  const auto three = WriteMaster(
      "three.csv",
      {Row("A", "SS400", 3, 1, 1), Row("B", "SS400", 6, 2, 2), Row("C", "SS400", 1, 3, 3)});
  const auto two = WriteMaster("two.csv", {Row("X", "SS400", 2, 9, 9), Row("Y", "SS400", 0, 8, 8)});
  Start({QString::fromStdString(three.string())});
  EXPECT_EQ(RowTexts(1), (QStringList{"B", "SS400", "", "2.0", "2.0"}));
  // Row 2 will not exist in the shorter master; the marks are set to see whether they outlive the
  // change.
  View().SelectRows({0, 2});

  ASSERT_TRUE(app->Files().Open(two));
  EXPECT_EQ(View().RowCount(), 2);
  EXPECT_TRUE(View().SelectedRows().empty());  // rebuilt from scratch
  EXPECT_EQ(RowTexts(0), (QStringList{"X", "SS400", "角", "9.0", "9.0"}));
  EXPECT_EQ(RowTexts(1), (QStringList{"Y", "SS400", "", "8.0", "8.0"}));

  View().SelectRows({1});
  // From two records to three: the existing rows get new texts, one row is added, and the mark on
  // row 1 stays although another record now stands there.
  ASSERT_TRUE(app->Files().Open(three));
  EXPECT_EQ(View().RowCount(), 3);
  EXPECT_EQ(View().SelectedRows(), std::vector<int>{1});  // rows rewritten in place
  EXPECT_EQ(RowTexts(2), (QStringList{"C", "SS400", "丸", "3.0", "3.0"}));
}

TEST_F(ListView, EditsMoveTheRowsWithoutRebuildingTheList) {
  const auto master =
      WriteMaster("six.csv", {Row("A", "SS400", 3, 1, 1), Row("B", "SS400", 3, 2, 2),
                              Row("C", "SS400", 3, 3, 3), Row("D", "SS400", 3, 4, 4),
                              Row("E", "SS400", 3, 5, 5), Row("F", "SS400", 3, 6, 6)});
  Start({QString::fromStdString(master.string())});
  const auto codes = [this] {
    QStringList shown;
    for (int row = 0; row < View().RowCount(); ++row) shown << View().ItemText(row, 0);
    return shown;
  };
  // The selection marks stay on their records: a rebuilt list would drop them.
  View().SelectRows({0, 4});
  // Removes B and D by their indexes. The mark on E moves from row 4 to row 2, as two rows above
  // it are gone.
  ASSERT_EQ(Doc().DeleteRecords(std::vector<std::size_t>{1, 3}).status, EditStatus::Done);
  EXPECT_EQ(codes(), (QStringList{"A", "C", "E", "F"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 2}));

  const std::vector<MaterialRecord> block = {Row("P", "SS400", 3, 7, 7),
                                             Row("Q", "SS400", 3, 8, 8)};
  // Two records go in before index 1, so E moves from row 2 back to row 4 and takes its mark
  // along.
  ASSERT_EQ(Doc().InsertRecords(1, block).status, EditStatus::Done);
  EXPECT_EQ(codes(), (QStringList{"A", "P", "Q", "C", "E", "F"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 4}));

  // One edit writes the same fields into both chosen records.
  ASSERT_EQ(Doc().ModifyRecords(std::vector<std::size_t>{1, 2}, test::Fields("Z")).status,
            EditStatus::Done);
  EXPECT_EQ(codes(), (QStringList{"A", "Z", "Z", "C", "E", "F"}));

  // Three undos take back modify, insert and delete in that order; an edit of several records is a
  // single step.
  for (int undo = 0; undo < 3; ++undo) ASSERT_EQ(Doc().Undo().status, EditStatus::Done);
  EXPECT_EQ(codes(), (QStringList{"A", "B", "C", "D", "E", "F"}));
  // D comes back with its fields as well as its place.
  EXPECT_EQ(RowTexts(3), (QStringList{"D", "SS400", "板", "4.0", "4.0"}));
  EXPECT_EQ(View().SelectedRows(), (std::vector<int>{0, 4}));
}

TEST_F(ListView, FontCommandAppliesTheChosenFontWithinItsSizeLimits) {
  Start();
  // Nothing is offered to the chooser before the command runs.
  EXPECT_EQ(fonts.offered.size(), 0u);
  struct Case {
    int points;
    int expectedPoints;
  };
  // Sizes are held between 8 and 48 points: 12 passes, 4 is raised to 8 and 72 is lowered to 48.
  for (const Case c : {Case{12, 12}, Case{4, 8}, Case{72, 48}}) {
    QFont chosen(QStringLiteral("IPAPGothic"));
    chosen.setPointSize(c.points);
    fonts.answers.push_back(chosen);
    Frame().Action(C::ViewFont)->trigger();
    // `QFontInfo` gives points even for a font whose size is set in pixels, where
    // `QFont::pointSize()` would return -1.
    EXPECT_EQ(QFontInfo(View().font()).pointSize(), c.expectedPoints) << c.points;
  }
  // The dialog opens with the list's current font; Cancel changes nothing.
  const FontDescription before = View().FontDescription();
  // An empty optional is the chooser's Cancel.
  fonts.answers.push_back(std::nullopt);
  Frame().Action(C::ViewFont)->trigger();
  EXPECT_EQ(fonts.offered.back().family(), View().font().family());
  EXPECT_EQ(View().FontDescription(), before);
}

TEST_F(ListView, OkInTheRealFontDialogWithoutAChangeKeepsTheListFont) {
  QtFontChooser realFonts;
  ShellServices services = Services();
  // Builds the program again with the fixture's own services, except that the real font dialog
  // takes the place of the scripted chooser.
  app = std::make_unique<CVantrelApp>(
      ShellServices{messages, *registry, files, realFonts, services.openUrl, services.helpFile,
                    services.programDirectory, services.dataDirectory, services.sampleGradeFile});
  ASSERT_TRUE(app->InitInstance({}));
  const FontDescription before = View().FontDescription();
  // Registered before the trigger, because the trigger does not return until the modal dialog has
  // ended.
  test::WhenModal<QFontDialog>([](QFontDialog& dialog) { dialog.accept(); });
  Frame().Action(32771)->trigger();
  EXPECT_EQ(View().FontDescription(), before);
  // `QFont::family()` returns the name asked for, so this holds even where the font is not
  // installed and another one is drawn.
  EXPECT_EQ(View().font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
  EXPECT_EQ(View().font().pixelSize(), 16);
}

TEST(ListFontLayout, DescriptionsAndQtFontsMapBothWays) {
  FontDescription stored = FontDescription::ListDefault();
  QFont font = FontFromDescription(stored);
  EXPECT_EQ(font.pixelSize(), 16);
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_EQ(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
  // The round trip must give back an equal description; otherwise confirming the dialog without a
  // change would alter the stored font.
  EXPECT_EQ(DescriptionFromFont(font, stored), stored);

  // A height of -20 with every style switched on: the flags must survive the round trip too, not
  // just the default values.
  stored.height = -20;
  stored.weight = 700;
  stored.italic = stored.underline = stored.strikeOut = 1;
  font = FontFromDescription(stored);
  EXPECT_TRUE(font.bold() && font.italic() && font.underline() && font.strikeOut());
  EXPECT_EQ(DescriptionFromFont(font, stored), stored);

  // Values no font could have still give a usable one.
  for (const std::int32_t height : {0, 20, INT32_MIN, INT32_MAX}) {
    FontDescription odd = stored;
    odd.height = height;
    odd.weight = height;
    const QFont usable = FontFromDescription(odd);
    EXPECT_GT(usable.pixelSize(), 0) << height;
    EXPECT_LE(usable.pixelSize(), 400) << height;
  }
}

}  // namespace
}  // namespace vantrel::desktop

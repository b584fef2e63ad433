/*
 * Drives the allocation command of the desktop program through its real dialogs and compares what
 * they show with the document, the stored settings and the command line. The command alternates
 * between the product input and the result list until the input is cancelled. A test therefore
 * arms a handler for each dialog first and then triggers the action, which returns once the
 * dialogs are closed. Handlers for later dialogs are armed from inside earlier ones, and the
 * innermost input is cancelled, as the command would otherwise wait for a user.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "ShellFixture.h"
#include "allocation/ProductInputIds.h"
#include "desktop/AllocationResultDlg.h"
#include "desktop/CommandIds.h"
#include "desktop/ParameterDlg.h"
#include "desktop/ProductInputDlg.h"
#include "framework/ReportList.h"
#include "support/RunCli.h"

namespace vantrel::desktop {
namespace {

using test::Row;
using D = CProductInputDlg;
namespace Id = DesktopProductInputId;
namespace C = CommandId;

// The texts as they stand in the fields, not parsed, so that an empty field and "1.5" can be
// compared exactly. The rotation and division choices are not part of it.
struct Typed {
  QString grade, thickness, width, length, allowance, quantity;
};

// Replaces the text of all six fields, so an empty member clears its field. The grade is typed and
// not picked, which allows one that the list doesn't contain. The rotation and division choices
// stay as the dialog set them.
void Type(D& dialog, const Typed& typed) {
  dialog.Control<QComboBox>(Id::GradeCombo)->setEditText(typed.grade);
  const std::pair<int, QString> fields[] = {{Id::ThicknessEdit, typed.thickness},
                                            {Id::WidthEdit, typed.width},
                                            {Id::LengthEdit, typed.length},
                                            {Id::AllowanceEdit, typed.allowance},
                                            {Id::QuantityEdit, typed.quantity}};
  for (const auto& [id, text] : fields) dialog.Control<QLineEdit>(id)->setText(text);
}

// The counterpart of Type. The values are listed in the member order of Typed, since the braces
// fill it by position.
Typed Shown(D& dialog) {
  auto text = [&](int id) { return dialog.Control<QLineEdit>(id)->text(); };
  return {dialog.Control<QComboBox>(Id::GradeCombo)->currentText(),
          text(Id::ThicknessEdit),
          text(Id::WidthEdit),
          text(Id::LengthEdit),
          text(Id::AllowanceEdit),
          text(Id::QuantityEdit)};
}

// EXPECT_EQ needs this to compare two Typed values.
bool operator==(const Typed& a, const Typed& b) {
  return std::tie(a.grade, a.thickness, a.width, a.length, a.allowance, a.quantity) ==
         std::tie(b.grade, b.thickness, b.width, b.length, b.allowance, b.quantity);
}

// GoogleTest finds this by its name and argument type, and prints the texts in a failure instead
// of raw bytes.
void PrintTo(const Typed& t, std::ostream* out) {
  *out << '{' << t.grade.toStdString() << ',' << t.thickness.toStdString() << ','
       << t.width.toStdString() << ',' << t.length.toStdString() << ',' << t.allowance.toStdString()
       << ',' << t.quantity.toStdString() << '}';
}

// The twelve texts of every row of a result list.
std::vector<QStringList> Rows(CAllocationResultDlg& dialog) {
  std::vector<QStringList> rows;
  const ui::CReportList& list = *dialog.List();
  for (int row = 0; row < list.RowCount(); ++row) {
    QStringList cells;
    // The cells are kept in column order, so a row can be compared directly with a split line of
    // the command's CSV.
    for (int column = 0; column < 12; ++column) cells << list.ItemText(row, column);
    rows.push_back(cells);
  }
  return rows;
}

class AllocationCommand : public test::ShellFixture {
 protected:
  // Writes the rows as a master file in the test's folder and starts the program with that file as
  // its argument.
  void Open(const std::vector<MaterialRecord>& rows) {
    Start({QString::fromStdString(WriteMaster("m.csv", rows).string())});
    ASSERT_TRUE(started);
  }

  // The next product input: `act` types, then "引当" or "ｷｬﾝｾﾙ" is pressed.
  static void Input(std::function<void(D&)> act, bool confirm) {
    // `act` and `confirm` are copied because the handler runs after Input has returned. What a
    // test's own lambda captures by reference only has to live until Run is over.
    test::WhenModal<D>([act, confirm](D& dialog) {
      act(dialog);
      QTest::mouseClick(dialog.Control<QPushButton>(confirm ? ui::kIdOk : ui::kIdCancel),
                        Qt::LeftButton);
    });
  }
  // The next result list: `act` looks at it, then "閉じる" is pressed.
  static void Results(std::function<void(CAllocationResultDlg&)> act) {
    // `act` runs while the list is still open, so it can read cells or move the window, and can
    // arm the input that follows the closing.
    test::WhenModal<CAllocationResultDlg>([act](CAllocationResultDlg& dialog) {
      act(dialog);
      QTest::mouseClick(dialog.Control<QPushButton>(ui::kIdCancel), Qt::LeftButton);
    });
  }
  // Arm the first Input before calling this: the dialogs open and close within the trigger.
  void Run() { Frame().Action(C::AllocateInput)->trigger(); }
};

TEST_F(AllocationCommand, ComesBackWithTheConfirmedValuesUntilCancelled) {
  Open({Row("P-20-100", "SS400", 3, 20, 100), Row("P-20-130", "SS400", 3, 20, 130)});
  // Set before the command runs, so the first input already opens with the allowance 1.5 and these
  // two choices.
  Doc().Settings().inputDefaults = {1.5f, Choice::NotAllowed, Choice::Allowed};
  const Typed typed{"SS400", "20", "100", "200", "0", "2"};
  Typed reopened, cleared;
  std::size_t shownRows = 0;
  Input(
      [&](D& dialog) {
        EXPECT_EQ(Shown(dialog), (Typed{"", "", "", "", "1.5", ""}));
        // Type leaves rotation and division alone, so the request confirmed here takes NotAllowed
        // and Allowed from the defaults, as LastRequest shows below.
        Type(dialog, typed);
        Results([&](CAllocationResultDlg& results) {
          shownRows = Rows(results).size();
          Input(
              [&](D& again) {
                // Read before Clear is pressed, since that wipes the confirmed values. Clear goes
                // back to the defaults, not to blank fields throughout: the allowance becomes 1.5
                // again.
                reopened = Shown(again);
                QTest::mouseClick(again.Control<QPushButton>(Id::Clear), Qt::LeftButton);
                cleared = Shown(again);
              },
              false);
        });
      },
      true);
  Run();
  EXPECT_GT(shownRows, 0u);
  // The list shows the document's result rows one for one.
  EXPECT_EQ(shownRows, Doc().ResultRows().size());
  EXPECT_EQ(reopened, typed);
  EXPECT_EQ(cleared, (Typed{"", "", "", "", "1.5", ""}));
  // Cancelling keeps the request last confirmed, and the next command opens with it.
  EXPECT_EQ(Doc().LastRequest(),
            (CutRequest{"SS400", 20, 100, 200, 0, 2, Choice::NotAllowed, Choice::Allowed}));
  // The earlier input was cleared and then cancelled, so finding the typed values here shows that
  // neither step touched the request kept in the document.
  Input([&](D& dialog) { reopened = Shown(dialog); }, false);
  Run();
  EXPECT_EQ(reopened, typed);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AllocationCommand, ARunWithoutRowsSaysSoAndTheInputComesBack) {
  // The only stock is 20 thick and 100 wide, so the width of 500 below can't be cut from it.
  Open({Row("P-20-100", "SS400", 3, 20, 100)});
  struct Case {
    const char* name;
    Typed typed;
    std::vector<std::string> messages;
  };
  // The last case expects two boxes in this order: first that the machine can't take the piece,
  // then that no material was found.
  const Case cases[] = {
      {"a grade not in the list",
       {"SS4XX", "20", "100", "200", "0", "1"},
       {"加工可能な材料がありません。"}},
      {"no stock fits", {"SS400", "20", "500", "200", "0", "1"}, {"加工可能な材料がありません。"}},
      {"heavier than the machine takes",
       {"SS400", "1000", "1000", "1000", "0", "1"},
       {"切断機で加工できません。", "加工可能な材料がありません。"}},
  };
  for (const Case& c : cases) {
    // The recorded messages pile up over the runs, so they are emptied to compare each case with
    // its own boxes only.
    messages.shown.clear();
    bool cameBack = false;
    // No result list is armed, because none should open without rows. The second input both
    // records that the dialog came back and, by cancelling, ends the command.
    Input(
        [&](D& dialog) {
          Type(dialog, c.typed);
          Input([&](D&) { cameBack = true; }, false);
        },
        true);
    Run();
    // Compares number, texts and order of the boxes at once.
    EXPECT_EQ(messages.Texts(), c.messages) << c.name;
    for (const MessageBoxRequest& box : messages.shown) {
      EXPECT_EQ(box.icon, MessageBoxRequest::Icon::Exclamation) << c.name;
      EXPECT_TRUE(box.topmost);
    }
    EXPECT_TRUE(cameBack) << c.name;
    EXPECT_TRUE(Doc().ResultRows().empty()) << c.name;
  }
}

TEST_F(AllocationCommand, AGradeMatchesWhicheverCodeTheMasterHoldsForACharacter) {
  // "纊≒" held with the NEC-selected IBM kanji (0xED40) and the NEC row 13
  // symbol (0x8790); chosen in the input it comes back as 0xFA5C 0x81E0.
  MaterialRecord held = Row("P-20-100", "SS400", 3, 20, 100);
  // Written as raw bytes, two characters of two bytes each, to get exactly these codes into the
  // master without a conversion choosing others.
  held.grade.assign("\xED\x40\x87\x90");
  Open({held});
  std::size_t shownRows = 0;
  Input(
      [&](D& dialog) {
        Type(dialog, {"纊≒", "20", "100", "200", "0", "1"});
        Results([&](CAllocationResultDlg& results) {
          shownRows = Rows(results).size();
          Input([](D&) {}, false);
        });
      },
      true);
  Run();
  // The request holds other bytes than the master for the same two characters. A plain comparison
  // of bytes would find nothing, so the single row below shows that the grades are matched by
  // character.
  EXPECT_EQ(Doc().LastRequest().grade, "\xFA\x5C\x81\xE0");
  EXPECT_EQ(shownRows, 1u);
  // front() is evaluated only when the check fails, that is, when there is a message to read.
  EXPECT_TRUE(messages.shown.empty()) << messages.Texts().front();
}

// The result window's place and widths live in the document while the
// program runs and in the settings between runs.
TEST_F(AllocationCommand, TheResultListOpensWhereTheLastOneWasLeft) {
  Open({Row("P-20-100", "SS400", 3, 20, 100)});
  // One full pass of the command, with `look` run on the open result list. Capturing by reference
  // works because Run finishes before this lambda returns.
  const auto allocate = [this](std::function<void(CAllocationResultDlg&)> look) {
    Input(
        [&](D& dialog) {
          Type(dialog, {"SS400", "20", "100", "200", "0", "1"});
          Results([&](CAllocationResultDlg& results) {
            look(results);
            Input([](D&) {}, false);
          });
        },
        true);
    Run();
  };
  QSize first;
  allocate([&](CAllocationResultDlg& results) {
    // Taken before the window is changed, so that it holds the size a first opening gets.
    first = results.size();
    results.move(40, 50);
    results.resize(700, 300);
    results.List()->SetColumnWidth(1, 260);
  });
  EXPECT_EQ(first, QSize(828, 298));
  // The rectangle is kept as left, top, right and bottom, not as a size: 40 + 700 = 740 and 50 +
  // 300 = 350.
  EXPECT_EQ(Doc().Settings().resultRect, (WindowRect{40, 50, 740, 350}));
  EXPECT_EQ(Doc().Settings().resultColumnWidths[1], 260);

  // Ends the program and starts it again on the same master, so the values checked next can only
  // come from the stored settings.
  Restart({QString::fromStdString((work / "m.csv").string())});
  EXPECT_EQ(Doc().Settings().resultRect, (WindowRect{40, 50, 740, 350}));
  QRect reopened;
  int width = 0;
  allocate([&](CAllocationResultDlg& results) {
    reopened = QRect(results.pos(), results.size());
    width = results.List()->ColumnWidth(1);
  });
  // Back from edges to position and size: 740 - 40 = 700 wide and 350 - 50 = 300 high.
  EXPECT_EQ(reopened, QRect(40, 50, 700, 300));
  EXPECT_EQ(width, 260);
}

// The sample master allocated from the menu after the parameters were changed
// in their dialog, and by the command line from the parameters stored when
// the program ended: the same rows, cell for cell.
TEST_F(AllocationCommand, RowsEqualThoseOfTheCommandLineWithTheStoredParameters) {
  const std::filesystem::path samples = VANTREL_SAMPLES;
  // A table already in the work folder is replaced. The master below is copied without that
  // option, so copy_file would throw if one were there.
  std::filesystem::copy_file(samples / "jis_koushu.dat", work / "jis_koushu.dat",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(samples / "master.csv", work / "master.csv");
  Start({QString::fromStdString((work / "master.csv").string())});
  ASSERT_TRUE(started);

  test::WhenModal<CParameterDlg>([](CParameterDlg& dialog) {
    // Each pair is a row of the parameter list and its new text. Row 16 is the kerf, as the check
    // after the dialog confirms with 2.5.
    const std::pair<int, const char*> changes[] = {{16, "2.5"}, {10, "4"}, {13, "1"}};
    for (const auto& [row, text] : changes) {
      ui::CReportList& list = *dialog.List();
      // Selects the row the value is meant for. visualRect gives viewport coordinates, so the
      // click goes to the viewport and not to the list itself.
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualRect(list.model()->index(row, 0)).center());
      dialog.Control<QLineEdit>(CParameterDlg::kValueEdit)->setText(text);
      // Pressed for each row, before the next click selects another one and the edit field is used
      // again.
      dialog.Command(CParameterDlg::kSet);
    }
    dialog.Command(ui::kIdOk);
  });
  Frame().Action(C::AllocateParams)->trigger();
  // Stops here if the dialog changed nothing, as equal rows would then say nothing about stored
  // parameters. 2.5 is exact in a float, so a plain comparison will do.
  ASSERT_EQ(Doc().Settings().params.kerf, 2.5f);

  std::vector<QStringList> shown;
  Input(
      [&](D& dialog) {
        Type(dialog, {"SS400", "20", "50", "150", "1", "4"});
        Results([&](CAllocationResultDlg& results) {
          shown = Rows(results);
          Input([](D&) {}, false);
        });
      },
      true);
  Frame().Action(C::AllocateInput)->trigger();
  // Guards against a comparison of two empty or nearly empty lists.
  ASSERT_GT(shown.size(), 10u);
  // Has to come before the command line runs: the parameters are stored when the program ends, and
  // --settings reads the stored ones.
  Stop();

  // The same request as typed above, with --settings in place of parameter options.
  const cli::test::CliRun run =
      cli::test::RunCli({"allocate", "--settings", "--master", (work / "master.csv").string(),
                         "--grade", "SS400", "--thickness", "20", "--width", "50", "--length",
                         "150", "--allowance", "1", "--quantity", "4", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the header
  // Each line is split at every comma without regard to quotes, which holds as long as no cell
  // contains a comma.
  std::vector<QStringList> printed;
  while (std::getline(lines, line)) printed.push_back(QString::fromStdString(line).split(u','));
  // Checks the order of the rows as well as the text of each cell, so a difference in rounding or
  // ranking shows up.
  EXPECT_EQ(printed, shown);
}

}  // namespace
}  // namespace vantrel::desktop

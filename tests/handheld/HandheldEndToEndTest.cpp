// The way a worker at the saw meets the program: the desktop's setup puts the
// sample master and the program onto a device, the program runs from there,
// and an allocation entered with the pen gives the rows the command line
// gives for the same request on that device.
#include <QComboBox>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "allocation/ProductInputIds.h"
#include "allocation/ResultColumns.h"
#include "framework/ComboText.h"
#include "framework/ReportList.h"
#include "handheld/DeviceMainDlg.h"
#include "handheld/DeviceParamDlg.h"
#include "handheld/DeviceProductDlg.h"
#include "handheld/DeviceStoreAccess.h"
#include "handheld/NumericKeypadDlg.h"
#include "platform/link/DeviceLink.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vantrel::handheld {
namespace {

using Json = nlohmann::json;
using K = CNumericKeypadDlg;

// The cells of the rows of `vantrel-cli allocate --format json`, in the
// handheld's column order.
std::vector<std::vector<std::string>> CellsOf(const std::string& json) {
  std::vector<std::vector<std::string>> cells;
  const Json parsed = Json::parse(json);
  for (const Json& r : parsed.at("rows")) {
    AllocationResult row;
    row.productCode = r.at("productCode");
    row.materialText = r.at("materialText");
    row.lengthText = r.at("lengthText");
    row.posture = r.at("posture");
    row.methodText = r.at("methodText");
    for (auto [name, value] : {std::pair{"cutLength", &row.cutLength},
                               {"remnantSize", &row.remnantSize},
                               {"divisionLength", &row.divisionLength},
                               {"errorH", &row.errorH},
                               {"errorW", &row.errorW},
                               {"errorD", &row.errorD},
                               {"cutArea", &row.cutArea},
                               {"remnantMass", &row.remnantMass}})
      *value = r.at(name).get<float>();
    row.cutCount = r.at("cutCount");
    std::vector<std::string> line;
    for (const ResultColumnInfo& column : HandheldResultColumns())
      line.push_back(ResultCellText(row, column.content));
    cells.push_back(line);
  }
  return cells;
}

class HandheldEndToEnd : public test::ScreenFixture {
 protected:
  // Taps the keypad's buttons for `text`, then "確定".
  static void TapIn(K& keypad, const char* text) {
    for (const char* c = text; *c; ++c) {
      const int id = *c == '.' ? K::kPoint : *c == '-' ? K::kMinus : K::DigitId(*c - '0');
      Click(keypad, id);
    }
    Click(keypad, K::kConfirm);
  }
  test::ProgramRun Cli(const std::vector<std::string>& args) {
    return test::RunProgram(VANTREL_CLI_PATH, args);
  }
  std::string Root() const { return root_.Path().string(); }

  test::TempDir root_;
};

TEST_F(HandheldEndToEnd, SetUpFromTheDesktopThenAllocatedWithThePen) {
  // The desktop's setup: the sample master and the ARM build of the program.
  ASSERT_EQ(Cli({"device", "init", Root()}).status, 0);
  const test::ProgramRun setup =
      Cli({"setup", "--master", std::string(VANTREL_SAMPLES) + "/master.csv", "--device-root",
           Root(), "--replace-program", "--builds", VANTREL_DESKTOP_DIR});
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;

  // The program on the device is the stripped ARM build staged beside the
  // desktop program, and runs from there.
  const std::filesystem::path program = root_ / "VantrelCE.exe";
  EXPECT_EQ(test::TempDir::Read(program),
            test::TempDir::Read(std::string(VANTREL_DESKTOP_DIR) + "/VantrelArm.exe"));
  const test::ProgramRun help = test::RunProgram(program.string(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: VantrelCE", 0), 0u) << help.out;

  registry::FileRegistry registry(link::DeviceRegistryFolder(root_.Path()));
  DeviceStoreAccess store(link::DeviceStoreFile(root_.Path()));
  auto main = std::make_unique<CDeviceMainDlg>(Screen(), messages_, registry, store);
  ASSERT_TRUE(main->Create());
  main->show();

  // The kerf becomes 3.0: a tap on its name, the keypad, "確定", "設定", "実行".
  WhenModal<CDeviceParamDlg>([](CDeviceParamDlg& dialog) {
    const QRect name = dialog.List().visualRect(dialog.List().model()->index(16, 0));
    QTest::mouseClick(dialog.List().viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    TapIn(*dialog.Keypad().Keypad(), "3");
    Click(dialog, CDeviceParamDlg::kApply);
    Click(dialog, ui::kIdOk);
  });
  Click(*main, CDeviceMainDlg::kParams);
  ASSERT_FLOAT_EQ(main->Params().kerf, 3.0f);

  // SS400, 20 x 100 x 200, allowance 0, four pieces: entered with the keypad,
  // field after field.
  WhenModal<CDeviceProductDlg>([](CDeviceProductDlg& dialog) {
    auto& grades = *dialog.Control<QComboBox>(HandheldProductInputId::GradeCombo);
    grades.setCurrentIndex(ui::FindStringPrefix(grades, QStringLiteral("SS400")));
    Click(dialog, HandheldProductInputId::ThicknessEdit);
    K& keypad = *dialog.Keypad().Keypad();
    for (const char* value : {"20", "100", "200", "0", "4"}) TapIn(keypad, value);
    ASSERT_EQ(FocusedId(dialog), ui::kIdOk);
    Click(dialog, ui::kIdOk);
    EXPECT_TRUE(dialog.Ended());
  });
  Click(*main, CDeviceMainDlg::kProductInput);
  std::vector<std::vector<std::string>> shown;
  for (int row = 0; row < main->List().RowCount(); ++row) {
    std::vector<std::string> line;
    for (int column = 0; column < 12; ++column)
      line.push_back(main->List().ItemText(row, column).toStdString());
    shown.push_back(line);
  }
  // The end of the program writes its settings onto the device.
  Click(*main, ui::kIdOk);
  main.reset();
  EXPECT_TRUE(messages_.shown.empty());

  const test::ProgramRun allocated =
      Cli({"allocate", "--device-root", Root(), "--settings", "--grade", "SS400", "--thickness",
           "20", "--width", "100", "--length", "200", "--quantity", "4", "--format", "json"});
  ASSERT_EQ(allocated.status, 0) << allocated.err;
  EXPECT_GT(shown.size(), 5u);
  EXPECT_EQ(shown, CellsOf(allocated.out));
}

}  // namespace
}  // namespace vantrel::handheld

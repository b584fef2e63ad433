// End-to-end runs of "vantrel-cli allocate" on data/master.csv, a Shift-JIS
// master with CRLF lines:
//   P-100  SS400       plate 20.0 x 100.0
//   P-130  SS400       plate 20.0 x 130.0
//   R-050  SS400       round bar (never matches)
//   J-100  一般構造用  plate 20.0 x 100.0
//   Q-100  A"B         plate 20.0 x 100.0
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "master/document/DesktopSettings.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/RunCli.h"
#include "support/ScriptedMessages.h"

namespace vantrel::cli::test {
namespace {

using Json = nlohmann::ordered_json;

// The extra arguments go after the fixture's --master, so a test names just the options it is
// about.
std::vector<std::string> Allocate(std::vector<std::string> extra) {
  std::vector<std::string> args{"allocate", "--master", DataFile("master.csv")};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The worked example: thickness 20, width 100, length 200, allowance 0.
std::vector<std::string> Example(std::vector<std::string> extra) {
  std::vector<std::string> args =
      Allocate({"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200"});
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Returns the first row of the product in rank order, as a reference into `run`. A caller that
// passes a temporary must use or copy the value within the same expression.
const Json& RowOf(const Json& run, const std::string& productCode) {
  for (const Json& row : run["rows"]) {
    if (row["productCode"] == productCode) return row;
  }
  // Static, so that the reference returned after the recorded failure still points to a living
  // value.
  static const Json kNone;
  ADD_FAILURE() << "no row for " << productCode;
  return kNone;
}

// Counts line ends, so a count of 1 also shows that the one line is terminated.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The worked example's piece of `grade`, in JSON unless `format` says
// otherwise, from a master of `bytes` written to a file of its own, whose path
// the messages name.
CliRun ExampleOnMaster(const std::string& bytes, const std::string& grade, std::string& path,
                       const std::string& format = "json") {
  // The directory object lives past the run that reads from it. Callers get `path` back as text to
  // compare with messages, not as a file to open.
  const TempDir temp;
  const std::string dir = temp.Path();
  path = dir + "/master.csv";
  // The bytes are written as given; the caller chooses the encoding and the line ends.
  TempDir::WriteFile(path, bytes);
  CliRun run = RunCli({"allocate", "--master", path, "--grade", grade, "--thickness", "20",
                       "--width", "100", "--length", "200", "--format", format});
  return run;
}

// Pins the JSON form on the simplest request, one piece of 20 x 100 x 200: one line of output, the
// keys in their order, and the numbers of the plain single cut.
TEST(AllocateEndToEnd, JsonSingleCutRowHasTheWorkedExampleNumbers) {
  const CliRun run = RunCli(Example({"--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(LineCount(run.out), 1u);
  const Json result = Json::parse(run.out);

  // ordered_json keeps the keys as they stand in the text, so this comparison checks their order
  // and not just their presence.
  std::vector<std::string> keys;
  for (const auto& item : result.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"outcome", "rows"}));
  EXPECT_EQ(result["outcome"], "completed");
  // The round bar never matches; the narrower plate's error sum (1.8) ranks it
  // after the trimmed one (0.3).
  ASSERT_EQ(result["rows"].size(), 2u);
  EXPECT_EQ(result["rows"][0]["productCode"], "P-130");
  EXPECT_EQ(result["rows"][1]["productCode"], "P-100");

  const Json& row = RowOf(result, "P-100");
  keys.clear();
  for (const auto& item : row.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"productCode", "materialText", "lengthText", "posture",
                                            "method", "divisions", "methodText", "cutLength",
                                            "remnantSize", "divisionLength", "errorH", "errorW",
                                            "errorD", "cutCount", "cutArea", "remnantMass"}));
  EXPECT_EQ(row["materialText"], "SS400 板 20.0x100.0");
  EXPECT_EQ(row["lengthText"], "200.0/200.0");
  EXPECT_EQ(row["posture"], 0);
  EXPECT_EQ(row["method"], 1);
  EXPECT_EQ(row["divisions"], 1);
  EXPECT_EQ(row["methodText"], "1カット");
  EXPECT_DOUBLE_EQ(row["cutLength"].get<double>(), 200.0);
  EXPECT_DOUBLE_EQ(row["remnantSize"].get<double>(), 0.0);
  EXPECT_NEAR(row["errorH"].get<double>(), 0.30, 1e-4);
  EXPECT_NEAR(row["errorW"].get<double>(), 1.50, 1e-4);
  EXPECT_NEAR(row["errorD"].get<double>(), 0.00, 1e-4);
  EXPECT_EQ(row["cutCount"], 1);
  // The cut face is (20 + 0.3) x (100 + 1.5) = 2060.45 mm2, that is 20.6045 cm2.
  EXPECT_NEAR(row["cutArea"].get<double>(), 20.6045, 1e-3);
  EXPECT_DOUBLE_EQ(row["remnantMass"].get<double>(), 0.0);
}

// Two pieces of 100 taken from a plate 130 wide: two cuts across the bar and two along the width,
// which also leave a remnant strip.
TEST(AllocateEndToEnd, JsonWidthTwoCutRowForQuantityTwo) {
  const CliRun run = RunCli(Example({"--quantity", "2", "--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json result = Json::parse(run.out);
  const Json& row = RowOf(result, "P-130");
  EXPECT_EQ(row["method"], 2);
  EXPECT_EQ(row["methodText"], "幅2カット");
  // Two lengths of 200 and one default kerf of 1.9 between them make 401.9.
  EXPECT_EQ(row["lengthText"], "200.0/401.9");
  // With the errors in this test the plate counts as 131.95 wide, 1.5 % over 130. Less the 100
  // wanted and a kerf of 1.9, 30.05 remain.
  EXPECT_NEAR(row["remnantSize"].get<double>(), 30.05, 1e-3);
  EXPECT_NEAR(row["errorH"].get<double>(), 0.30, 1e-4);
  EXPECT_NEAR(row["errorW"].get<double>(), 0.00, 1e-4);
  EXPECT_EQ(row["cutCount"], 4);
  // Two cross cuts of 20.3 x 131.95 and two width cuts of 20.3 x 200 add up to 13477 mm2, or
  // 134.77 cm2.
  EXPECT_NEAR(row["cutArea"].get<double>(), 134.77, 1e-2);
  // The strip is 20.3 x 30.05 over 2 x 200 of length, and at 7.84e-6 kg per mm3 that weighs 1.913
  // kg.
  EXPECT_NEAR(row["remnantMass"].get<double>(), 1.913, 1e-3);
}

// Floats are printed so that they read back as the same single-precision value
// the table formats from.
TEST(AllocateEndToEnd, JsonNumbersReadBackAsTheTableValues) {
  // The same request is run in both formats, so that the JSON numbers can be formatted here and
  // looked up in the CSV.
  const Json result = Json::parse(RunCli(Example({"--quantity", "2", "--format", "json"})).out);
  const CliRun csv = RunCli(Example({"--quantity", "2", "--format", "csv"}));
  const Json& row = RowOf(result, "P-130");
  char area[32];
  // Reading the value as float matters: the tenths are then rounded from the same single-precision
  // number as in the CSV, 134.77 to 134.8.
  std::snprintf(area, sizeof area, "%5.1f", static_cast<double>(row["cutArea"].get<float>()));
  char mass[32];
  std::snprintf(mass, sizeof mass, "%4.2f", static_cast<double>(row["remnantMass"].get<float>()));
  // The two cells are the last of their line, so the commas and the line end tie the match to
  // these columns.
  EXPECT_NE(csv.out.find(std::string(",") + area + "," + mass + "\n"), std::string::npos)
      << csv.out;
}

// Compares the whole table byte for byte, so a change of header, spacing or rounding shows up
// here. The remnant of 30.05 appears as 30.0 because its single-precision value lies just below
// the tie.
TEST(AllocateEndToEnd, TableMatchesTheExpectedLayout) {
  const CliRun run = RunCli(Example({"--quantity", "2"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Columns line up by display width: "商品ｺｰﾄﾞ" takes 8 columns, "材料情報" 8,
  // "SS400 板 20.0x130.0" 19; numbers are right-aligned.
  const std::string expected =
      "商品ｺｰﾄﾞ  材料情報             最小/必要長  姿勢  切断方法   切断長1  切断長2  等分長"
      "  誤差寸法(HxWxD)  切断回数  切断面積  端尺質量\n"
      "P-130     SS400 板 20.0x130.0  200.0/401.9     0  幅2カット    200.0     30.0     0.0"
      "  0.30x0.00x0.00          4     134.8      1.91\n"
      "P-100     SS400 板 20.0x100.0  200.0/401.9     0  1カット      200.0      0.0     0.0"
      "  0.30x1.50x0.00          2      41.2      0.00\n";
  EXPECT_EQ(run.out, expected);
}

// The header stays and the row kept is the one that ranks first, P-130, exactly as it stands in
// the full table.
TEST(AllocateEndToEnd, TopKeepsTheBestRowsOfOneRequest) {
  const CliRun run = RunCli(Example({"--quantity", "2", "--top", "1"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string expected =
      "商品ｺｰﾄﾞ  材料情報             最小/必要長  姿勢  切断方法   切断長1  切断長2  等分長"
      "  誤差寸法(HxWxD)  切断回数  切断面積  端尺質量\n"
      "P-130     SS400 板 20.0x130.0  200.0/401.9     0  幅2カット    200.0     30.0     0.0"
      "  0.30x0.00x0.00          4     134.8      1.91\n";
  EXPECT_EQ(run.out, expected);
}

// A quote in the grade forces the quoting: that cell is enclosed in quotes and its own quote
// doubled, while the others stay bare. Dimension cells keep the table's padding, as in " 0.0", but
// the cut count is a plain "1".
TEST(AllocateEndToEnd, CsvHasTheTableCellsAndQuotesWhereNeeded) {
  const CliRun run = RunCli(Allocate({"--grade", "A\"B", "--thickness", "20", "--width", "100",
                                      "--length", "200", "--format", "csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "商品ｺｰﾄﾞ,材料情報,最小/必要長,姿勢,切断方法,切断長1,切断長2,等分長,"
            "誤差寸法(HxWxD),切断回数,切断面積,端尺質量\n"
            "Q-100,\"A\"\"B 板 20.0x100.0\",200.0/200.0,0,1カット,200.0, 0.0, 0.0,"
            "0.30x1.50x0.00,1, 20.6,0.00\n");
}

// The option changes two things together, the three-byte mark in front and CRLF line ends. The
// expectation is made from the plain run, so the cells themselves must not differ.
TEST(AllocateEndToEnd, BomGivesTheCsvASpreadsheetTakesForUtf8) {
  const std::vector<std::string> request = {"--grade",  "SS400", "--thickness", "20",
                                            "--width",  "100",   "--length",    "200",
                                            "--format", "csv"};
  std::vector<std::string> withBom = request;
  withBom.push_back("--bom");
  const CliRun plain = RunCli(Allocate(request));
  const CliRun bom = RunCli(Allocate(withBom));
  EXPECT_EQ(bom.status, plain.status);
  std::string expected = "\xEF\xBB\xBF";
  for (const char c : plain.out) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(bom.out, expected);

  // No --format is given here, so the output would be the table, for which --bom is refused as a
  // usage error.
  std::vector<std::string> table = Allocate(
      {"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200", "--bom"});
  const CliRun refused = RunCli(table);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "vantrel-cli: allocate: --bom is for --format csv\n");
}

// The grade arrives in UTF-8 and the master holds it in Shift-JIS, so a match needs the conversion
// on the way in, and the readable text in the row needs it on the way out.
TEST(AllocateEndToEnd, JapaneseGradeFindsItsCp932Records) {
  const CliRun run = RunCli(Allocate({"--grade", "一般構造用", "--thickness", "20", "--width",
                                      "100", "--length", "200", "--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json result = Json::parse(run.out);
  ASSERT_EQ(result["rows"].size(), 1u);
  EXPECT_EQ(result["rows"][0]["productCode"], "J-100");
  EXPECT_EQ(result["rows"][0]["materialText"], "一般構造用 板 20.0x100.0");
}

TEST(AllocateEndToEnd, ParametersChangeTheRun) {
  // A wider kerf lengthens the needed length of two pieces.
  Json result = Json::parse(
      RunCli(Example({"--quantity", "2", "--param", "kerf=2.0", "--format", "json"})).out);
  // 2 x 200 + 2.0 = 402.0, against 401.9 with the default kerf.
  EXPECT_EQ(RowOf(result, "P-100")["lengthText"], "200.0/402.0");

  // Remnant mass in slot 1 (hexadecimal and octal integers accepted) ranks the
  // plate without a remnant first.
  result = Json::parse(RunCli(Example({"--param", "errorPriority=0x2", "--param",
                                       "remnantMassPriority=01", "--format", "json"}))
                           .out);
  // P-100 leaves no remnant and P-130 does, so ranking by remnant mass first turns round the order
  // that the error sum gives by default.
  ASSERT_EQ(result["rows"].size(), 2u);
  EXPECT_EQ(result["rows"][0]["productCode"], "P-100");
}

// Stores a kerf of 2.0 through the desktop's own writer, then reads it back through the command
// line. The needed length of two pieces tells which kerf was in force: 401.9 for the default 1.9,
// 402.0 for the stored one, 403.0 for one given by --param.
TEST(AllocateEndToEnd, SettingsTakeTheDesktopsStoredParameters) {
  const TempDir temp;
  const std::string dir = temp.Path();
  AllocationParams stored;
  stored.kerf = 2.0f;
  {
    // The block ends the life of the registry object before the command reads the same directory.
    registry::FileRegistry settings(dir);
    vantrel::test::ScriptedMessages messages;
    DocumentSettings document;
    document.params = stored;
    WriteDocumentSettings(settings, document, messages);
  }
  // The variable holds for the whole test process, so it must be unset at the end or later tests
  // would see this directory. The checks in between are EXPECT, which lets a failed one still
  // reach that line.
  setenv("VANTREL_CONFIG_DIR", dir.c_str(), 1);
  // The return type is deduced as a value, so the cell is copied before the parsed JSON it belongs
  // to goes away.
  const auto lengthOf = [](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--quantity", "2", "--format", "json"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RowOf(Json::parse(RunCli(Example(args)).out), "P-100")["lengthText"];
  };
  EXPECT_EQ(lengthOf({}), "200.0/401.9") << "without --settings the defaults hold";
  EXPECT_EQ(lengthOf({"--settings"}), "200.0/402.0");
  // A parameter given on the command line wins over the stored one.
  EXPECT_EQ(lengthOf({"--settings", "--param", "kerf=3.0"}), "200.0/403.0");
  setenv("VANTREL_CONFIG_DIR", (dir + "/none").c_str(), 1);
  EXPECT_EQ(lengthOf({"--settings"}), "200.0/401.9") << "no stored value: the defaults";
  unsetenv("VANTREL_CONFIG_DIR");
}

// Bad stored settings must not stop an allocation: the run ends with status 0, uses the default
// kerf and gives the reason in a single line on stderr.
TEST(AllocateEndToEnd, UnusableStoredParametersAreSaidOnceAndTheDefaultsHold) {
  const TempDir temp;
  const std::string dir = temp.Path();
  const std::string hive = dir + "/HKEY_LOCAL_MACHINE.reg";
  const std::string key =
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + std::string(kDesktopSettingsKey) + "]\n";
  const struct {
    const char* what;
    std::string hive;
    const char* said;  // within the one stderr line
  } cases[] = {
      {"wrong size", key + "\"Params\"=hex:00,00,00,40\n", "has 4 bytes, not 100"},
      {"wrong type", key + "\"Params\"=\"kerf=2.0\"\n", "is not a binary value"},
      {"damaged hive", "REGEDIT4\n\n\"Params\"=hex:00\n", "is damaged (line 3: "},
  };
  setenv("VANTREL_CONFIG_DIR", dir.c_str(), 1);
  for (const auto& c : cases) {
    // Each case overwrites the hive of the one before, so the directory holds one file at a time.
    TempDir::WriteFile(hive, c.hive);
    const CliRun run = RunCli(Example({"--quantity", "2", "--format", "json", "--settings"}));
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(RowOf(Json::parse(run.out), "P-100")["lengthText"], "200.0/401.9") << c.what;
    EXPECT_EQ(LineCount(run.err), 1u) << c.what << ": " << run.err;
    EXPECT_TRUE(run.err.starts_with("vantrel-cli: stored parameters not used: ")) << run.err;
    // The reason is searched for within the line, because the rest of it holds text that varies,
    // such as the temporary path.
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find("starting from the defaults"), std::string::npos) << run.err;
  }
  unsetenv("VANTREL_CONFIG_DIR");
}

// Reading the settings must not need write access, neither to the hive nor to its directory, and
// must give no warning when there is none.
TEST(AllocateEndToEnd, ReadOnlySettingsAreReadAsTheyAre) {
  const TempDir temp;
  const std::string dir = temp.Path();
  {
    registry::FileRegistry settings(dir);
    vantrel::test::ScriptedMessages messages;
    DocumentSettings document;
    document.params.kerf = 2.0f;
    WriteDocumentSettings(settings, document, messages);
  }
  namespace fs = std::filesystem;
  fs::permissions(dir + "/HKEY_LOCAL_MACHINE.reg", fs::perms::owner_read);
  // Without write permission on the directory no new file can be created beside the hive either.
  // For root these permission bits do not bind, so the test proves less there.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  setenv("VANTREL_CONFIG_DIR", dir.c_str(), 1);
  const CliRun run = RunCli(Example({"--quantity", "2", "--format", "json", "--settings"}));
  unsetenv("VANTREL_CONFIG_DIR");
  // Restored before the checks, so that the directory is writable again whatever they find.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(RowOf(Json::parse(run.out), "P-100")["lengthText"], "200.0/402.0");
}

// A master that is not in Shift-JIS is converted and the user told so. The emoji has no Shift-JIS
// code, so its line is reported by number and gives no row, while the line before it is still
// used.
TEST(AllocateEndToEnd, Utf8MasterIsConvertedAndSaidOnce) {
  std::string master;
  const CliRun run = ExampleOnMaster(
      "\xEF\xBB\xBF"
      "J-100,一般構造用,3,20.0,100.0\r\n"
      "J-😀,一般構造用,3,20.0,100.0\r\n",
      "一般構造用", master);
  EXPECT_EQ(run.status, 0) << run.err;
  // The whole of stderr is compared, which also shows that each message is given once. The path
  // comes from the call above, as it is new in each run.
  EXPECT_EQ(run.err, master + ": read as UTF-8 and converted to Shift-JIS (CP932)\n" + master +
                         ":2: Shift-JIS にない文字「😀」（U+1F600）があります\n");
  const Json result = Json::parse(run.out);
  ASSERT_EQ(result["rows"].size(), 1u);
  EXPECT_EQ(result["rows"][0]["materialText"], "一般構造用 板 20.0x100.0");
}

// Both characters have more than one CP932 code, so a comparison of raw bytes would find no
// material here. The row's text reads the same in UTF-8 whichever code was held.
TEST(AllocateEndToEnd, GradeMatchesWhicheverCodeTheMasterHoldsForACharacter) {
  // "纊≒" held with the NEC-selected IBM kanji (0xED40) and the NEC row 13
  // symbol (0x8790); typed in UTF-8 it becomes 0xFA5C 0x81E0.
  std::string master;
  const CliRun run = ExampleOnMaster("V-100,\xED\x40\x87\x90,3,20.0,100.0\r\n", "纊≒", master);
  EXPECT_EQ(run.status, 0) << run.err;
  const Json result = Json::parse(run.out);
  ASSERT_EQ(result["rows"].size(), 1u);
  EXPECT_EQ(result["rows"][0]["productCode"], "V-100");
  EXPECT_EQ(result["rows"][0]["materialText"], "纊≒ 板 20.0x100.0");
}

// An empty result is status 1, apart from the 2 of a usage error. The notice goes to stdout in
// place of the table, and stderr has a line just when the grade itself is unknown.
TEST(AllocateEndToEnd, NoRowsExitsOneWithTheDesktopText) {
  CliRun run = RunCli(
      Allocate({"--grade", "SS490", "--thickness", "20", "--width", "100", "--length", "200"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "加工可能な材料がありません。\n");
  // A grade no material has is said, so that a typo is not taken for "nothing fits".
  EXPECT_EQ(run.err, "vantrel-cli: grade SS490: no material of this grade in the master\n");
  // The grade exists but no plate is 500 wide, so the hint about the grade must stay away.
  run = RunCli(
      Allocate({"--grade", "SS400", "--thickness", "20", "--width", "500", "--length", "200"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "加工可能な材料がありません。\n");
  EXPECT_EQ(run.err, "");

  // In JSON an empty result is still a complete document with an empty list, not the desktop's
  // sentence, so a reader can parse it.
  run = RunCli(Allocate({"--grade", "SS490", "--thickness", "20", "--width", "100", "--length",
                         "200", "--format", "json"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"outcome\":\"completed\",\"rows\":[]}\n");
}

// Each dimension lies within the 10.0 to 10000.0 allowed, so the request gets past the input
// checks and fails on its mass, 7840 kg at 7.84e-6 kg per mm3. The message goes to stderr and
// leaves the JSON on stdout intact.
TEST(AllocateEndToEnd, TooHeavyProductIsRejectedWithTheEngineMessage) {
  const CliRun run = RunCli(Allocate({"--grade", "SS400", "--thickness", "1000", "--width", "1000",
                                      "--length", "1000", "--format", "json"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"outcome\":\"rejected\",\"rows\":[]}\n");
  EXPECT_NE(run.err.find("切断機で加工できません。"), std::string::npos) << run.err;
  EXPECT_EQ(LineCount(run.err), 1u);
}

TEST(AllocateEndToEnd, MasterLineProblemsAreWarningsAndTheRunGoesOn) {
  std::string master;
  const CliRun run = ExampleOnMaster(
      "P-100,SS400,3,20.0,100.0\r\n"
      "broken line\r\n"
      "P-200,SS400,3,20.0,100.0,extra\r\n",
      "SS400", master);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LineCount(run.err), 2u) << run.err;
  EXPECT_EQ(run.err.rfind(master + ":2: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\n" + master + ":3: "), std::string::npos) << run.err;
  // One row for P-100 and one for P-200, the material with the extra field.
  EXPECT_EQ(Json::parse(run.out)["rows"].size(), 2u);
}

// One command line that must be refused, with a part of the message expected for it.
struct BadInput {
  const char* name;
  std::vector<std::string> args;  // after "allocate --master <fixture>" unless `noMaster`
  const char* message;            // expected within the one stderr line
  bool noMaster = false;
};

// Test lists show the case by its name, not as the struct's bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class AllocateBadInput : public testing::TestWithParam<BadInput> {};

// Whatever is wrong with the input, the outcome has one shape: status 2, nothing on stdout and a
// single line on stderr.
TEST_P(AllocateBadInput, ExitsTwoWithOneLineMessage) {
  const BadInput& param = GetParam();
  // With `noMaster` the case brings its own options, or leaves --master out, so the fixture's path
  // must not be added and the subcommand is put in front here.
  std::vector<std::string> args = param.noMaster ? param.args : Allocate(param.args);
  if (param.noMaster) args.insert(args.begin(), "allocate");
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_NE(run.err.find(param.message), std::string::npos) << run.err;
}

// Takes the dimensions as text, so that a case can pass what is no number, such as "20x" or an
// empty string.
std::vector<std::string> Request(const std::string& grade, const std::string& thickness,
                                 const std::string& width, const std::string& length,
                                 std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--grade", grade, "--thickness", thickness,
                                "--width", width, "--length",    length};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The cases also fix which check speaks first. A thickness of 10000 fails the field's limit of
// 9999.9 although the later bounds would allow it, while an empty one counts as 0, passes the
// field and fails the lower bound of 10.0. Grades are measured in CP932 bytes: 17 letters are too
// long, and so are nine kanji at two bytes each. The lambda makes the case's name part of the
// test's name, so names must be unique and hold letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllocateBadInput,
    testing::Values(
        BadInput{"MissingMasterFile",
                 {"--master", "/nonexistent/master.csv", "--grade", "SS400", "--thickness", "20",
                  "--width", "100", "--length", "200"},
                 "/nonexistent/master.csv",
                 true},
        BadInput{"NoMasterOption", Request("SS400", "20", "100", "200"), "--master", true},
        BadInput{"NoGrade", {"--thickness", "20", "--width", "100", "--length", "200"}, "--grade"},
        BadInput{"UnknownParam", Request("SS400", "20", "100", "200", {"--param", "saw=1"}),
                 "unknown parameter 'saw'"},
        BadInput{"MalformedRealParam",
                 Request("SS400", "20", "100", "200", {"--param", "kerf=2.0mm"}),
                 "parameter 'kerf'"},
        BadInput{"RealForIntegerParam",
                 Request("SS400", "20", "100", "200", {"--param", "maxDivisions=1.5"}),
                 "parameter 'maxDivisions'"},
        BadInput{"ParamWithoutValue", Request("SS400", "20", "100", "200", {"--param", "kerf"}),
                 "NAME=VALUE"},
        // Texts that are no number: the desktop's messages, after the field's name.
        BadInput{"MalformedThickness", Request("SS400", "20x", "100", "200"),
                 "vantrel-cli: thickness: 数字を入力してください。\n"},
        BadInput{"MinusZeroWidth", Request("SS400", "20", "-0", "200"),
                 "vantrel-cli: width: 数字を入力してください。\n"},
        BadInput{"PointZeroLength", Request("SS400", "20", "100", ".0"),
                 "vantrel-cli: length: 数字を入力してください。\n"},
        BadInput{"EmptyAllowance", Request("SS400", "20", "100", "200", {"--allowance", ""}),
                 "vantrel-cli: allowance: 数字を入力してください。\n"},
        BadInput{"MalformedQuantity", Request("SS400", "20", "100", "200", {"--quantity", "2.5"}),
                 "vantrel-cli: quantity: 整数を入力してください。\n"},
        // An empty dimension or quantity counts as 0, as in the desktop's dialog.
        BadInput{"EmptyThickness", Request("SS400", "", "100", "200"),
                 "vantrel-cli: 厚みは 10.0 以上 10000.0 以下の数値を入力してください\n"},
        BadInput{"EmptyQuantity", Request("SS400", "20", "100", "200", {"--quantity", ""}),
                 "vantrel-cli: quantity: 1 から 999 までの整数を入力してください。\n"},
        BadInput{"UnknownFormat", Request("SS400", "20", "100", "200", {"--format", "xml"}),
                 "--format"},
        BadInput{"RequestOptionWithBatch",
                 {"--requests", "orders.csv", "--grade", "SS400"},
                 "--requests"},
        BadInput{"GradeOutsideCp932", Request("SS400\U0001F600", "20", "100", "200"), "Shift-JIS"},
        BadInput{"GradeOver16Bytes", Request("ABCDEFGHIJKLMNOPQ", "20", "100", "200"),
                 "16 文字以内で入力してください。"},
        BadInput{"KanjiGradeOver16Bytes", Request("一般構造用圧延鋼材", "20", "100", "200"),
                 "16 文字以内で入力してください。"},
        BadInput{"ThicknessOutsideField", Request("SS400", "10000", "100", "200"),
                 "0 から 9999.9 までの数字を入力してください。"},
        BadInput{"NegativeLength", Request("SS400", "20", "100", "-1"),
                 "0 から 9999.9 までの数字を入力してください。"},
        BadInput{"AllowanceOutsideField",
                 Request("SS400", "20", "100", "200", {"--allowance", "100"}),
                 "-99.9 から 99.9 までの数字を入力してください。"},
        BadInput{"QuantityOutsideField",
                 Request("SS400", "20", "100", "200", {"--quantity", "1000"}),
                 "1 から 999 までの整数を入力してください。"},
        BadInput{"EmptyGrade", Request("", "20", "100", "200"), "鋼種を選択してください"},
        BadInput{"ThicknessBelowBounds", Request("SS400", "5", "100", "200"),
                 "厚みは 10.0 以上 10000.0 以下の数値を入力してください"},
        BadInput{"WidthBelowBounds", Request("SS400", "20", "9.9", "200"),
                 "幅は 10.0 以上 10000.0 以下の数値を入力してください"},
        BadInput{"LengthBelowBounds", Request("SS400", "20", "100", "0"),
                 "製品長は 10.0 以上 10000.0 以下の数値を入力してください"},
        // The field checks come before the dialog's own checks.
        BadInput{"FieldCheckBeforeBounds",
                 Request("SS400", "5", "100", "200", {"--allowance", "-100"}),
                 "-99.9 から 99.9 までの数字を入力してください。"},
        // The bounds follow the parameters in force.
        BadInput{"BoundsFromParameters",
                 Request("SS400", "4", "100", "200", {"--param", "machineMinLength=5"}),
                 "厚みは 5.0 以上 10000.0 以下の数値を入力してください"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// The help is searched for a few samples instead of being compared whole, so its wording may
// change. "1.9  mm" is the default kerf with its unit, spaced as the parameter list prints it.
TEST(AllocateEndToEnd, HelpListsCommandsOptionsAndParameters) {
  CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("allocate"), std::string::npos) << run.out;

  run = RunCli({"allocate", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"--master", "--requests", "--param", "--format", "kerf", "1.9  mm",
                           "maxDivisions", "切りしろ"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
  }

  // No command at all and an unknown one are both usage errors: status 2 with one line on stderr,
  // not the full help.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"bogus"}}) {
    run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  }
}

// A code with an escape sequence would recolour the terminal in the table; the
// table shows it escaped, while CSV and JSON keep the code's bytes exactly.
TEST(AllocateEndToEnd, TableEscapesControlCharactersCsvAndJsonKeepThem) {
  // Holds a real escape byte in the product code; "[31m" after it is the rest of a terminal colour
  // sequence.
  const std::string master = "E\x1b[31m-100,SS400,3,20.0,100.0\r\n";
  std::string path;
  const CliRun table = ExampleOnMaster(master, "SS400", path, "table");
  const CliRun csv = ExampleOnMaster(master, "SS400", path, "csv");
  const CliRun json = ExampleOnMaster(master, "SS400", path);

  ASSERT_EQ(table.status, 0) << table.err;
  // The doubled backslash looks for the four visible characters \x1b, and the next check makes
  // sure that no raw escape byte is left anywhere in the table.
  EXPECT_NE(table.out.find("E\\x1b[31m-100"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("E\x1b[31m-100"), std::string::npos) << csv.out;
  ASSERT_EQ(json.status, 0) << json.err;
  // JSON does not allow raw control characters in a string, so the comparison is made on the
  // parsed value, where the escape is a single byte again.
  EXPECT_EQ(Json::parse(json.out)["rows"][0]["productCode"], "E\x1b[31m-100");
}

}  // namespace
}  // namespace vantrel::cli::test

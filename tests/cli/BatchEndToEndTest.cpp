// End-to-end runs of "vantrel-cli allocate --requests" on data/master.csv.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunCli.h"

namespace vantrel::cli::test {
namespace {

using Json = nlohmann::json;

// Runs the allocate command on order files written to a temporary directory and checks the exit
// status, the error text and the JSON, CSV or table output. A test passes the file's bytes to
// RunBatch, then compares the returned CliRun with text built from path_, since messages about an
// order begin with the file's path and line number. JsonLines turns JSON output into one parsed
// object per line. Several tests share kOrders, and the expected rows and product codes depend on
// the contents of master.csv.
constexpr const char* kHeader = "grade,thickness,width,length,allowance,quantity,rotation,division";

class BatchEndToEnd : public testing::Test {
 protected:
  // Writes the batch file and runs it with the given extra options.
  CliRun RunBatch(const std::string& bytes, std::vector<std::string> extra = {}) {
    // A second call in the same test writes to the same path, so a test must take what it needs
    // from one run's CliRun before comparing it with the next. The path is stored because expected
    // messages start with it.
    path_ = dir_ + "/orders.csv";
    TempDir::WriteFile(path_, bytes);
    std::vector<std::string> args{"allocate", "--master", DataFile("master.csv"), "--requests",
                                  path_};
    // Extra options go after the fixed arguments; with none given, the run uses the default table
    // output.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }

  // Declared before dir_ because members are initialised in declaration order and dir_ is read
  // from temp_. Swapping them would call Path() on an object not yet constructed.
  const TempDir temp_;
  const std::string dir_ = temp_.Path();
  // Empty until RunBatch has run, so expected messages are built after the call.
  std::string path_;
};

// Splits on line feeds and parses each piece by itself. The line feed at the end of the output
// adds no empty element, but a blank or non-JSON line in between makes Json::parse throw, which
// fails the test.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// Two good requests around a bad line, with a blank line and CRLF endings.
const std::string kOrders = std::string(kHeader) +
                            "\r\n"
                            "SS400,20,100,200,0,2,0,0\r\n"
                            "SS400,abc,100,200,0,1,0,0\r\n"
                            "\r\n"
                            "一般構造用,20,100,200,0,1,0,0\r\n";

TEST_F(BatchEndToEnd, RunsTheGoodLinesInOrderAndReportsTheBadOne) {
  const CliRun run = RunBatch(kOrders, {"--format", "json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, path_ + ":3: thickness: 数字を入力してください。\n");
  const std::vector<Json> runs = JsonLines(run.out);
  // An assertion rather than an expectation, because indexing a shorter vector below would be
  // undefined behaviour.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]["rows"].size(), 2u);
  EXPECT_EQ(runs[0]["rows"][0]["lengthText"], "200.0/401.9");
  // The refused line has its own line, with the message.
  EXPECT_EQ(runs[1], Json::parse(R"({"line":3,"outcome":"refused",
      "message":"thickness: 数字を入力してください。"})"));
  ASSERT_EQ(runs[2]["rows"].size(), 1u);
  EXPECT_EQ(runs[2]["rows"][0]["productCode"], "J-100");
}

TEST_F(BatchEndToEnd, JsonLinesCarryTheOrderLineAndRequest) {
  const CliRun run = RunBatch(kOrders, {"--format", "json"});
  // Every line, the last too, ends with a line feed alone.
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  // The input has CRLF endings, so this also shows that no carriage return is carried over from
  // the order text.
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  const std::vector<Json> runs = JsonLines(run.out);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]["line"], 2);
  // Comparing parsed objects ignores key order, so this checks names and values only; the search
  // in the raw text at the end of the test is what pins the order.
  EXPECT_EQ(runs[0]["request"], Json::parse(R"({"grade":"SS400","thickness":20,"width":100,
      "length":200,"allowance":0,"quantity":2,"rotation":0,"division":0})"));
  EXPECT_EQ(runs[0]["outcome"], "completed");
  EXPECT_EQ(runs[1]["line"], 3);
  EXPECT_EQ(runs[2]["line"], 5);
  EXPECT_EQ(runs[2]["request"]["grade"], "一般構造用");
  // The order's fields come first, in a fixed order.
  EXPECT_NE(run.out.find("\n{\"line\":5,\"request\":{\"grade\":\"一般構造用\",\"thickness\":20,"),
            std::string::npos)
      << run.out;
}

// Each number is the shortest text that reads back as its single-precision
// value: reading it as a float and writing that float again gives the same text.
TEST_F(BatchEndToEnd, JsonNumbersAreShortestFloats) {
  // 19.7, 99.3 and 0.3 have no exact float value. Widened to double before printing, 0.3 would
  // come out as 0.30000001192092896, which the checks below would catch.
  const CliRun run =
      RunBatch(std::string(kHeader) + "\nSS400,19.7,99.3,200,0.3,2,0,0\n", {"--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"thickness\":19.7,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"allowance\":0.3,"), std::string::npos) << run.out;
  // Matches a number straight after a colon, an opening bracket or a comma, and captures it
  // without that character. Quoted values such as "200.0/401.9" are passed over because a quote
  // comes first.
  const std::regex number(R"([:\[,](-?[0-9][0-9.eE+-]*))");
  std::size_t checked = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), number);
       it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    float value = 0.0f;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), value).ec, std::errc())
        << text;
    char again[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float. It adds no terminating zero, so the string is built from the returned end pointer.
    const auto end = std::to_chars(again, again + sizeof again, value).ptr;
    EXPECT_EQ(std::string(again, end), text);
    ++checked;
  }
  // Guards against a pattern that matches nothing, which would let the loop pass without checking
  // a number.
  EXPECT_GT(checked, 20u);
}

TEST_F(BatchEndToEnd, TopKeepsTheBestRowsOfEachOrder) {
  const std::vector<Json> all = JsonLines(RunBatch(kOrders, {"--format", "json"}).out);
  const CliRun run = RunBatch(kOrders, {"--format", "json", "--top", "1"});
  const std::vector<Json> top = JsonLines(run.out);
  ASSERT_EQ(all.size(), 3u);
  ASSERT_EQ(top.size(), 3u);
  ASSERT_EQ(all[0]["rows"].size(), 2u);
  ASSERT_EQ(top[0]["rows"].size(), 1u);
  EXPECT_EQ(top[0]["rows"][0], all[0]["rows"][0]);
  EXPECT_EQ(top[2]["rows"], all[2]["rows"]);  // one row: nothing to drop

  std::istringstream csv(RunBatch(kOrders, {"--format", "csv", "--top", "1"}).out);
  std::size_t lines = 0;
  for (std::string line; std::getline(csv, line);) ++lines;
  EXPECT_EQ(lines, 4u);  // the header and one line per order

  EXPECT_EQ(RunBatch(kOrders, {"--top", "0"}).status, 2);
}

TEST_F(BatchEndToEnd, ShiftJisFileWithAllLinesGoodExitsZero) {
  const std::string utf8 = std::string(kHeader) +
                           "\n"
                           "一般構造用,20,100,200,0,1,0,0\n"
                           "SS400,20,100,200,0,1,1,1\n";
  // "構" is 0x8D 0x5C in Shift-JIS: its second byte is a backslash.
  std::string sjis = std::string(kHeader) + "\n" +
                     "\x88\xea\x94\xca\x8d\x5c\x91\xa2\x97\x70,20,100,200,0,1,0,0\n" +
                     "SS400,20,100,200,0,1,1,1\n";
  // The same two orders as plain UTF-8, as Shift-JIS and as UTF-8 with a byte order mark. All
  // three must give the same material text in UTF-8.
  for (const std::string& bytes : {utf8, sjis, "\xEF\xBB\xBF" + utf8}) {
    const CliRun run = RunBatch(bytes, {"--format", "json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Json> runs = JsonLines(run.out);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0]["rows"].size(), 1u);
    EXPECT_EQ(runs[0]["rows"][0]["materialText"], "一般構造用 板 20.0x100.0");
    EXPECT_EQ(runs[1]["rows"].size(), 2u);
  }
}

// A file that went through several hands: a stray byte, CR CR LF line ends,
// a grade with trailing spaces and an escape character.
TEST_F(BatchEndToEnd, OneBadLineSpoilsNoOtherLine) {
  const CliRun run = RunBatch(std::string(kHeader) +
                                  "\r\r\n"
                                  "一般構造用,20,100,200,0,1,0,0\r\r\n"
                                  "SS\xFF"
                                  "400,20,100,200,0,1,0,0\r\r\n"
                                  "SS400  ,20,100,200,0,2,0,\x1b[1\r\r\n"
                                  "SS400  ,20,100,200,0,2,0,0\r\r\n",
                              {"--format", "json"});
  EXPECT_EQ(run.status, 2);
  // The escape character is shown as the four visible characters \x1b, so the raw control byte
  // does not reach the terminal.
  EXPECT_EQ(run.err, path_ + ":3: grade: the text is not valid Shift-JIS (CP932)\n" + path_ +
                         ":4: division: '\\x1b[1' must be 0 (allowed) or 1 (not allowed)\n");
  const std::vector<Json> runs = JsonLines(run.out);
  ASSERT_EQ(runs.size(), 4u);
  ASSERT_EQ(runs[0]["rows"].size(), 1u);
  EXPECT_EQ(runs[0]["rows"][0]["productCode"], "J-100");
  EXPECT_EQ(runs[1]["outcome"], "refused");
  EXPECT_EQ(runs[2]["message"], "division: '\\x1b[1' must be 0 (allowed) or 1 (not allowed)");
  EXPECT_EQ(runs[3]["rows"].size(), 2u);
}

TEST_F(BatchEndToEnd, TableHasAHeadingPerRequest) {
  const CliRun run = RunBatch(kOrders);
  EXPECT_EQ(run.status, 2);
  const std::size_t first = run.out.find("request 2: SS400,20,100,200,0,2,0,0\n商品ｺｰﾄﾞ");
  const std::size_t second = run.out.find("\nrequest 5: 一般構造用,20,100,200,0,1,0,0\n商品ｺｰﾄﾞ");
  EXPECT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_LT(first, second);
  EXPECT_EQ(run.out.find("request 3"), std::string::npos);
}

// Collects the text before the first comma of each line. Order 2 appears twice because it has two
// rows, while the refused order 3 still takes one line.
TEST_F(BatchEndToEnd, CsvHasARequestColumn) {
  const CliRun run = RunBatch(kOrders, {"--format", "csv"});
  std::vector<std::string> firstCells;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);)
    firstCells.push_back(line.substr(0, line.find(',')));
  EXPECT_EQ(firstCells, (std::vector<std::string>{"request", "2", "2", "3", "5"})) << run.out;
  // The refused order's line gives its message where its rows would be.
  EXPECT_NE(run.out.find("\n3,thickness: 数字を入力してください。,,,,,,,,,,,\n"), std::string::npos)
      << run.out;
}

TEST_F(BatchEndToEnd, RefusedRequestsAreReportedWithTheDialogMessages) {
  const CliRun run = RunBatch(std::string(kHeader) +
                                  "\n"
                                  "SS400,20,100\n"
                                  "SS400,5,100,200,0,1,0,0\n"
                                  ",20,100,200,0,1,0,0\n"
                                  "SS400,20,100,200,0,1,2,0\n"
                                  "SS400,20,100,200,0,1,0,0\n",
                              {"--format", "json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, path_ + ":2: expected 8 fields, found 3\n" + path_ +
                         ":3: 厚みは 10.0 以上 10000.0 以下の数値を入力してください\n" + path_ +
                         ":4: 鋼種を選択してください\n" + path_ +
                         ":5: rotation: '2' must be 0 (allowed) or 1 (not allowed)\n");
  EXPECT_EQ(JsonLines(run.out).size(), 5u);
}

TEST_F(BatchEndToEnd, FieldsAreReadAsTheDesktopReadsThem) {
  const CliRun run = RunBatch(std::string(kHeader) +
                                  "\n"
                                  "SS400,-0,100,200,0,1,0,0\n"
                                  "SS400,20,.0,200,0,1,0,0\n"
                                  "SS400,20,100,200,,1,0,0\n"
                                  "SS400,20,100,,0,1,0,0\n"
                                  "SS400,20,100,200,0,1.5,0,0\n"
                                  "SS400,20,100,200,0,,0,0\n"
                                  "SS400,20,100,200,-100,1,0,0\n"
                                  "SS400, 20 ,100,200,0.0,001,0,0\n",
                              {"--format", "json"});
  EXPECT_EQ(run.status, 2);
  const std::vector<std::string> messages = {
      "thickness: 数字を入力してください。",
      "width: 数字を入力してください。",
      "allowance: 数字を入力してください。",
      "製品長は 10.0 以上 10000.0 以下の数値を入力してください",
      "quantity: 整数を入力してください。",
      "quantity: 1 から 999 までの整数を入力してください。",
      "allowance: -99.9 から 99.9 までの数字を入力してください。",
  };
  std::string expected;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    expected += path_ + ":" + std::to_string(i + 2) + ": " + messages[i] + "\n";
  }
  EXPECT_EQ(run.err, expected);
  // The last line's zeros begin with the digit 0 and its blanks are around a number.
  const std::vector<Json> runs = JsonLines(run.out);
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[7]["rows"].size(), 2u);
}

TEST_F(BatchEndToEnd, NoRowsInAnyRunExitsOne) {
  // The order is well formed, so it is not refused: it keeps its heading and a "no material" text
  // on standard output, while the reason goes to standard error.
  const CliRun run = RunBatch(std::string(kHeader) + "\nSS490,20,100,200,0,1,0,0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "request 2: SS490,20,100,200,0,1,0,0\n加工可能な材料がありません。\n");
  EXPECT_EQ(run.err, path_ + ":2: grade SS490: no material of this grade in the master\n");
}

// Every order has its line, and the exit status says the worst of them: 0 all
// found rows, 1 some found none, 2 some line was refused.
TEST_F(BatchEndToEnd, EveryOrderGivesALineAndTheStatusSaysTheWorst) {
  const std::string found = "SS400,20,100,200,0,1,0,0\n";
  const std::string none = "SS400,20,500,200,0,1,0,0\n";  // wider than any plate
  const std::string tooHeavy = "SS400,1000,1000,1000,0,1,0,0\n";
  const std::string refused = "SS400,20,100\n";
  // An order that is "rejected", like one with outcome "none", gives status 1; only a "refused"
  // line gives 2. The last case mixes 1, 2 and 0 and expects 2, with the worst line in the middle
  // so that neither the first nor the last decides.
  const struct {
    const char* what;
    std::string orders;
    int status;
    std::vector<std::string> outcomes;
  } cases[] = {
      {"all found rows", found + found, 0, {"completed", "completed"}},
      {"one found none", found + none, 1, {"completed", "none"}},
      {"one too heavy", tooHeavy + found, 1, {"rejected", "completed"}},
      {"one refused", none + refused + found, 2, {"none", "refused", "completed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun json = RunBatch(std::string(kHeader) + "\n" + c.orders, {"--format", "json"});
    EXPECT_EQ(json.status, c.status) << json.err;
    std::vector<std::string> outcomes;
    for (const Json& line : JsonLines(json.out)) outcomes.push_back(line["outcome"]);
    EXPECT_EQ(outcomes, c.outcomes);

    const CliRun csv = RunBatch(std::string(kHeader) + "\n" + c.orders, {"--format", "csv"});
    EXPECT_EQ(csv.status, c.status);
    // A set, because an order with several rows repeats its number in the first column. Two orders
    // that found rows give "request", "2" and "3", so three entries.
    std::set<std::string> orders;
    std::istringstream in(csv.out);
    for (std::string line; std::getline(in, line);) orders.insert(line.substr(0, line.find(',')));
    EXPECT_EQ(orders.size(), c.outcomes.size() + 1);  // the header and each order's number
  }
}

TEST_F(BatchEndToEnd, EngineMessagesNameTheOrdersLine) {
  const CliRun run =
      RunBatch(std::string(kHeader) + "\nSS400,20,100,200,0,1,0,0\nSS400,1000,1000,1000,0,1,0,0\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with(path_ + ":3: ")) << run.err;
  EXPECT_EQ(run.err.find("vantrel-cli"), std::string::npos) << run.err;
}

TEST_F(BatchEndToEnd, FileWithoutHeaderOrUnreadableExitsTwo) {
  // A valid order in the header's place stops the whole file: nothing is written to standard
  // output, unlike a bad order line, which leaves the others running.
  CliRun run = RunBatch("SS400,20,100,200,0,1,0,0\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(path_ + ":1: the first line must be the header"), std::string::npos)
      << run.err;

  run = RunBatch("");
  EXPECT_EQ(run.status, 2);

  // Calls RunCli directly because RunBatch would create the file it is given.
  run =
      RunCli({"allocate", "--master", DataFile("master.csv"), "--requests", dir_ + "/missing.csv"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing.csv"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vantrel::cli::test

// End-to-end runs of "vantrel-cli serve" on a device root set up from
// data/device-master.csv (and on the master itself): the API's answers, read
// over HTTP on the loopback, against the command line's for the same requests.
#include <httplib.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "device/DeviceSettings.h"
#include "platform/link/DeviceRoot.h"
#include "platform/registry/FileRegistry.h"
#include "support/RunCli.h"
#include "support/RunProgram.h"
#include "support/ScriptedMessages.h"

namespace vantrel::cli::test {
namespace {

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// A running "vantrel-cli serve", ended with SIGINT when the test is done.
class RunningServer {
 public:
  // Starts the program and waits up to about 10 s (500 tries, 20 ms apart) for its address. When
  // it ends early or never prints one, port_ stays 0 and the constructor still returns, so a test
  // checks Port() before it relies on the server.
  explicit RunningServer(const Lines& args) {
    Lines all{"serve"};
    // Any free port on the loopback, unless the test listens elsewhere.
    if (std::find(args.begin(), args.end(), "--listen") == args.end())
      all.insert(all.end(), {"--listen", "127.0.0.1:0"});
    all.insert(all.end(), args.begin(), args.end());
    // Standard output and error go to separate files, because the address is searched in the first
    // and the tests look for warnings and stop messages in the second.
    pid_ = vantrel::test::StartProgram(VANTREL_CLI_PATH, all, outPath_, errPath_);
    // The program prints its address once it listens.
    const std::regex address(R"(on (https?)://[^:]+:(\d+)/)");
    for (int tries = 0; tries < 500 && port_ == 0; ++tries) {
      std::smatch match;
      // The output needs a variable of its own: the match holds iterators into this string and is
      // read after the search.
      const std::string out = Out();
      if (std::regex_search(out, match, address)) {
        port_ = std::stoi(match[2]);
        break;
      }
      // A program that has already ended is collected here without blocking, so a failed start
      // does not use up the whole wait. Its pid is then forgotten, as it no longer names a child
      // of this process.
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // A server that ends otherwise (a sanitizer's report) fails the test.
  ~RunningServer() {
    // The guard matters because kill() with pid -1 would signal every process the user may signal.
    // The check is an EXPECT, since the fatal ASSERT macros cannot be used in a destructor.
    if (pid_ > 0) {
      EXPECT_EQ(Stop(SIGINT), 0) << Err();
    }
  }

  // Stays 0 when no address was found in the output.
  int Port() const { return port_; }
  std::string Out() const { return TempDir::Read(outPath_); }
  std::string Err() const { return TempDir::Read(errPath_); }

  // Sends the signal and waits for the end: the exit status.
  int Stop(int signal) {
    // Needs a server that is still running, so it is called at most once for each server.
    kill(pid_, signal);
    const int status = vantrel::test::WaitForProgram(pid_);
    // Tells the destructor that the child has been waited for, so it is neither signalled nor
    // waited for again.
    pid_ = -1;
    return status;
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(20);
    return client;
  }

 private:
  // Must stay ahead of the two paths: members are initialized in the order of their declaration,
  // and both paths are built from this folder.
  const TempDir dir_;
  const std::string outPath_ = (dir_ / "stdout").string();
  const std::string errPath_ = (dir_ / "stderr").string();
  // Above 0 only while there is a child to signal and wait for; -1 before the start and after the
  // end.
  pid_t pid_ = -1;
  int port_ = 0;
};

// Gives each test its own device root, already initialized and filled from device-master.csv, so a
// test may change the device without affecting another.
class ServeCli : public ::testing::Test {
 protected:
  // The order counts: the root has to exist before a setup can write to it. A fatal failure here
  // or in SetUpFrom keeps the test body from running.
  void SetUp() override {
    ASSERT_EQ(RunCli({"device", "init", root_}).status, 0);
    SetUpFrom("device-master.csv");
  }
  // Kept apart from SetUp so that a test can set up the same root again from another master while
  // a server is using it.
  void SetUpFrom(const std::string& master) {
    ASSERT_EQ(RunCli({"setup", "--master", DataFile(master), "--device-root", root_}).status, 0);
  }

  const TempDir temp_;
  const std::string root_ = (temp_ / "device").string();
};

// The answer's "result" exactly as the server wrote it.
std::string ResultText(const std::string& body) {
  // The text is cut out rather than parsed and written again, since a new dump could change number
  // formats or key order and hide a difference in the bytes.
  const std::string open = "{\"result\":";
  // Searched from the end, so the same characters inside the result would not cut it short. For
  // {"result":{"rows":[]},"refusals":[]} the mark is at 21 and the opening is 10 long, which
  // leaves the 11 characters {"rows":[]}.
  const std::size_t end = body.rfind(",\"refusals\":");
  // An answer of another shape yields a text that cannot equal the command line's JSON, so the
  // comparison fails and shows the whole body.
  if (!body.starts_with(open) || end == std::string::npos) return "(no result in " + body + ")";
  return body.substr(open.size(), end - open.size());
}

// The returned result is empty when no answer came at all, so it has to be tested before its
// status or body is read.
httplib::Result PostAllocate(httplib::Client& client, const Json& body) {
  return client.Post("/api/v1/allocate", body.dump(), "application/json");
}

// One request in its two forms. Both must mean the same: a "division" or "rotation" of 1 in the
// body goes with --no-division or --no-rotation in the options.
struct Order {
  Json body;
  Lines options;  // the same request for "vantrel-cli allocate"
};

const std::vector<Order>& Orders() {
  // The bodies mix texts and numbers ("20" and 20) so that both ways of writing a value are
  // compared. The refused order has to stay last, because a test fetches it with back().
  static const std::vector<Order> orders{
      {{{"grade", "SS400"},
        {"thickness", "20"},
        {"width", "100"},
        {"length", "200"},
        {"quantity", "1"}},
       {"--grade", "SS400", "--thickness", "20", "--width", "100", "--length", "200"}},
      {{{"grade", "SS400"}, {"thickness", 20}, {"width", 50}, {"length", 200}, {"quantity", 4}},
       {"--grade", "SS400", "--thickness", "20", "--width", "50", "--length", "200", "--quantity",
        "4"}},
      {{{"grade", "S45C"},
        {"thickness", "40"},
        {"width", "45"},
        {"length", "120"},
        {"quantity", "6"},
        {"allowance", "1.5"}},
       {"--grade", "S45C", "--thickness", "40", "--width", "45", "--length", "120", "--quantity",
        "6", "--allowance", "1.5"}},
      {{{"grade", "一般構造用"},
        {"thickness", "20.3"},
        {"width", "130.3"},
        {"length", "300"},
        {"quantity", "2"},
        {"division", 1}},
       {"--grade", "一般構造用", "--thickness", "20.3", "--width", "130.3", "--length", "300",
        "--quantity", "2", "--no-division"}},
      {{{"grade", "S45C"},
        {"thickness", "20"},
        {"width", "100"},
        {"length", "200"},
        {"quantity", "1"},
        {"rotation", "1"},
        {"params", {{"dimensionTolerance", "0"}}}},
       {"--grade", "S45C", "--thickness", "20", "--width", "100", "--length", "200", "--param",
        "dimensionTolerance=0", "--no-rotation"}},
      // Too heavy for the cutting machine: refused by the engine, with its message.
      {{{"grade", "SS400"},
        {"thickness", "400"},
        {"width", "2000"},
        {"length", "6000"},
        {"quantity", "1"}},
       {"--grade", "SS400", "--thickness", "400", "--width", "2000", "--length", "6000"}},
  };
  return orders;
}

TEST_F(ServeCli, RowsAreTheCommandLinesRowsByteForByte) {
  RunningServer server({"--device-root", root_});
  ASSERT_GT(server.Port(), 0) << server.Err();
  httplib::Client client = server.Client();
  std::size_t rows = 0;
  for (const Order& order : Orders()) {
    Lines args{"allocate", "--device-root", root_, "--format", "json"};
    args.insert(args.end(), order.options.begin(), order.options.end());
    const CliRun cli = RunCli(args);
    // Without this check, a command line that printed nothing would show up only as a confusing
    // difference further down.
    ASSERT_FALSE(cli.out.empty()) << cli.err;
    const httplib::Result answer = PostAllocate(client, order.body);
    ASSERT_TRUE(answer) << order.body;
    EXPECT_EQ(answer->status, 200);
    // The command line ends its JSON with a newline that the API's result does not carry, so one
    // is added before comparing.
    EXPECT_EQ(ResultText(answer->body) + "\n", cli.out) << order.body;
    rows += Json::parse(cli.out)["rows"].size();
  }
  // Two empty answers would also be equal; the total over the orders shows that real allocations
  // were compared.
  EXPECT_GT(rows, 20u);  // the comparison met real rows

  // The engine's refusal comes with the box it showed.
  const Json heavy = Json::parse(PostAllocate(client, Orders().back().body)->body);
  EXPECT_EQ(heavy["result"]["outcome"], "rejected");
  EXPECT_EQ(heavy["messages"],
            Json::parse(R"([{"icon":"warning","text":"切断機で加工できません。"}])"));
}

// Runs the same orders without a device root: server and command line both read the master file
// directly, and the device answer has to name that source.
TEST_F(ServeCli, AMasterIsServedWithTheCommandLinesRows) {
  RunningServer server({"--master", DataFile("device-master.csv")});
  ASSERT_GT(server.Port(), 0) << server.Err();
  httplib::Client client = server.Client();
  for (const Order& order : Orders()) {
    Lines args{"allocate", "--master", DataFile("device-master.csv"), "--format", "json"};
    args.insert(args.end(), order.options.begin(), order.options.end());
    const CliRun cli = RunCli(args);
    const httplib::Result answer = PostAllocate(client, order.body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(ResultText(answer->body) + "\n", cli.out) << order.body;
  }
  const Json device = Json::parse(client.Get("/api/v1/device")->body);
  EXPECT_EQ(device["source"], "master");
}

// S45C comes before SS400 because they first differ at the second character, where "4" sorts
// before "S"; the kanji grade follows the ASCII ones.
TEST_F(ServeCli, GradesAreListedAsTheHandheldSortsThem) {
  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  const httplib::Result answer = client.Get("/api/v1/grades");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(Json::parse(answer->body), Json::parse(R"({"grades":["S45C","SS400","一般構造用"]})"));
}

TEST_F(ServeCli, AProductCodeFindsItsRecordsAndGrade) {
  for (const Lines& source :
       {Lines{"--device-root", root_}, Lines{"--master", DataFile("device-master.csv")}}) {
    // Made inside the loop, so the server on the device root has ended before the one on the
    // master starts.
    RunningServer server(source);
    httplib::Client client = server.Client();
    EXPECT_EQ(Json::parse(client.Get("/api/v1/products?code=P005")->body),
              Json::parse(R"({"code":"P005","records":[
                {"grade":"SS400","productCode":"P005","shape":3,"thickness":19.8,"width":210.0}]})"))
        << source[0];
    // A code that matches nothing is a normal answer with an empty list; only a missing or
    // unreadable code is a bad request.
    EXPECT_EQ(Json::parse(client.Get("/api/v1/products?code=NONE")->body)["records"],
              Json::array());
    EXPECT_EQ(client.Get("/api/v1/products")->status, 400);
    // %FF decodes to the byte 0xFF, which cannot occur in UTF-8.
    EXPECT_EQ(client.Get("/api/v1/products?code=%FF")->status, 400);
  }
}

TEST_F(ServeCli, RefusedFieldsGetTheHandheldsMessages) {
  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  const Json base = {{"grade", "SS400"},
                     {"thickness", "20"},
                     {"width", "100"},
                     {"length", "200"},
                     {"quantity", "1"}};
  // A case changes some fields of the base request. A refusal with a "field" comes from saving
  // that field, one without from the checks that run afterwards: quantity "1000" is refused at the
  // save, while "0" is saved and fails the later check.
  struct Case {
    Json change;
    const char* refusals;
  };
  // The handheld saves its fields in its own order (rotation, thickness,
  // width, allowance, quantity, length, grade, division) and stops at the
  // first it refuses; its checks then run on what the save left, so a fresh
  // input that fails before the grade also answers that no grade is chosen.
  const Case cases[] = {
      {{{"quantity", "1000"}},
       R"([{"field":"quantity","message":"0 から 999 までの整数を入力してください。"},
           {"message":"鋼種を選択してください"}])"},
      {{{"quantity", ""}}, R"([{"message":"個数は 1 以上 999 以下の数値を入力してください"}])"},
      {{{"quantity", "0"}}, R"([{"message":"個数は 1 以上 999 以下の数値を入力してください"}])"},
      {{{"thickness", ""}},
       R"([{"message":"厚みは 10.0 以上 10000.0 以下の数値を入力してください"}])"},
      {{{"length", "9.9"}},
       R"([{"message":"製品長は 10.0 以上 10000.0 以下の数値を入力してください"}])"},
      {{{"width", "1-2"}},
       R"([{"field":"width","message":"数値を入力してください。"},
           {"message":"鋼種を選択してください"}])"},
      {{{"length", "abc"}},
       R"([{"field":"length","message":"数値を入力してください。"},
           {"message":"鋼種を選択してください"}])"},
      {{{"allowance", "100"}},
       R"([{"field":"allowance","message":"-99.9 から 99.9 までの数値を入力してください。"},
           {"message":"鋼種を選択してください"}])"},
      {{{"grade", ""}}, R"([{"message":"鋼種を選択してください"}])"},
      {{{"grade", "ABCDEFGHIJKLMNOPQ"}},
       R"([{"field":"grade","message":"16 文字以内で入力してください。"}])"},
      // A dimension on a limit is accepted, and so is a negative allowance.
      {{{"length", "10"}, {"allowance", "-99.9"}}, "[]"},
  };
  for (const Case& c : cases) {
    Json body = base;
    // Replaces just the named fields in this case's own copy, so the base stays valid for the next
    // case.
    body.update(c.change);
    const httplib::Result answer = PostAllocate(client, body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const Json json = Json::parse(answer->body);
    EXPECT_EQ(json["refusals"], Json::parse(c.refusals)) << c.change;
    // The result is null exactly when there is a refusal, so a client never gets both rows and
    // refusals.
    EXPECT_EQ(json["result"].is_null(), json["refusals"].size() > 0) << c.change;
  }
}

TEST_F(ServeCli, TheDevicesStoredValuesAreServedAndUsed) {
  // Only three values are changed; everything else, such as the division choice checked below,
  // keeps its default.
  device::DeviceSettings settings;
  settings.params.kerf = 5.0f;
  settings.inputDefaults.machiningAllowance = 1.5f;
  settings.inputDefaults.rotation = 1;
  registry::FileRegistry deviceRegistry(link::DeviceRegistryFolder(root_));
  vantrel::test::ScriptedMessages messages;
  // Written straight into the root's registry before the server starts, in the place where the
  // program looks for the device's settings.
  device::SaveDeviceSettings(deviceRegistry, settings, messages);

  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  const Json device = Json::parse(client.Get("/api/v1/device")->body);
  EXPECT_EQ(device["source"], "device");
  EXPECT_TRUE(device["writtenAt"].is_string());
  ASSERT_EQ(device["params"].size(), 25u);
  // Parameters are addressed by position: kerf is at index 16 and maxDivisions at 4, the same
  // indices the request reader gives for these names.
  const Json& kerf = device["params"][16];
  EXPECT_EQ(kerf["name"], "kerf");
  EXPECT_EQ(kerf["value"], 5.0);
  // The text form is padded on the left to six characters, three blanks and "5.0", while "value"
  // stays a plain number.
  EXPECT_EQ(kerf["text"], "   5.0");
  EXPECT_EQ(device["params"][4]["value"], 3);  // maxDivisions, an integer
  EXPECT_EQ(device["inputDefaults"],
            Json::parse(R"({"allowance":1.5,"allowanceText":"1.5","rotation":1,"division":0})"));
  EXPECT_EQ(device["bounds"], Json::parse(R"({"lower":10.0,"upper":10000.0})"));

  // A request without allowance and rotation takes the stored defaults, and
  // runs with the stored kerf, as --settings does on the command line.
  const CliRun cli = RunCli({"allocate", "--device-root", root_, "--settings", "--format", "json",
                             "--grade", "SS400", "--thickness", "20", "--width", "100", "--length",
                             "200", "--allowance", "1.5", "--no-rotation"});
  // Leaves out allowance and rotation, which the command line above spells out as 1.5 and
  // --no-rotation. The outputs can only agree if the server fills in the stored defaults.
  const httplib::Result answer = PostAllocate(client, {{"grade", "SS400"},
                                                       {"thickness", "20"},
                                                       {"width", "100"},
                                                       {"length", "200"},
                                                       {"quantity", "1"}});
  EXPECT_EQ(ResultText(answer->body) + "\n", cli.out);
}

TEST_F(ServeCli, ANewSetupIsSeenWithoutARestart) {
  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  EXPECT_EQ(Json::parse(client.Get("/api/v1/grades")->body),
            Json::parse(R"({"grades":["S45C","SS400","一般構造用"]})"));
  // Rewrites the root while the server runs. The answers below come from that same process, so
  // stock kept from its start would show the old grades.
  SetUpFrom("master.csv");
  const Json grades = Json::parse(client.Get("/api/v1/grades")->body)["grades"];
  const CliRun cli = RunCli({"allocate", "--device-root", root_, "--format", "json", "--grade",
                             "SS400", "--thickness", "20", "--width", "100", "--length", "200"});
  const httplib::Result answer = PostAllocate(client, {{"grade", "SS400"},
                                                       {"thickness", "20"},
                                                       {"width", "100"},
                                                       {"length", "200"},
                                                       {"quantity", "1"}});
  EXPECT_EQ(ResultText(answer->body) + "\n", cli.out);
  // The raw string keeps the backslash for the JSON parser, so the first grade is A"B with a real
  // quote in it: the list must escape it properly.
  EXPECT_EQ(grades, Json::parse(R"(["A\"B","SS400","一般構造用"])"));
}

TEST_F(ServeCli, BadRequestsGetAJsonErrorAndNothingElse) {
  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  struct Case {
    const char* what;
    std::string body;
    std::string type;
    int status;
  };
  // Each case is refused for its form, before any field reaches the handheld's checks. The status
  // tells the kind: 400 for unreadable or unknown content, 415 for the wrong content type, 413 for
  // a body over the size limit.
  const Case cases[] = {
      {"no JSON", "grade=SS400", "application/json", 400},
      {"not an object", "[1,2]", "application/json", 400},
      {"an unknown field", R"({"grades":"SS400"})", "application/json", 400},
      {"an unknown parameter", R"({"params":{"saw":1}})", "application/json", 400},
      {"a grade that is a number", R"({"grade":400})", "application/json", 400},
      {"a choice of 2", R"({"rotation":2})", "application/json", 400},
      {"deep nesting", std::string(5000, '['), "application/json", 400},
      {"a form", "grade=SS400", "application/x-www-form-urlencoded", 415},
      {"an oversized body", std::string(100000, ' '), "application/json", 413},
  };
  for (const Case& c : cases) {
    const httplib::Result answer = client.Post("/api/v1/allocate", c.body, c.type.c_str());
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what;
    // With exceptions turned off, a body that is no JSON parses to a discarded value that contains
    // nothing, so the check fails without ending the test by an exception.
    EXPECT_TRUE(Json::parse(answer->body, nullptr, false).contains("error")) << c.what;
    EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
  }
  const httplib::Result missing = client.Get("/api/v1/nothing");
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(Json::parse(missing->body).contains("error"));
  httplib::Headers many;
  // The names differ by their number, so the request carries 100 separate fields; each is tiny,
  // and it is their sum that gets the 431.
  for (int i = 0; i < 100; ++i) many.emplace("X-Filler-" + std::to_string(i), "x");
  EXPECT_EQ(client.Get("/api/v1/grades", many)->status, 431);
  // The server is still there for the next request.
  EXPECT_EQ(client.Get("/api/v1/grades")->status, 200);
}

TEST_F(ServeCli, ThePageComesFromTheProgramsOwnFiles) {
  RunningServer server({"--device-root", root_});
  httplib::Client client = server.Client();
  const httplib::Result page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("製品情報を入力してください"), std::string::npos);
  // This policy blocks every kind of content the page does not explicitly allow.
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"),
            std::string::npos);
  EXPECT_EQ(client.Get("/app.js")->get_header_value("Content-Type"),
            "text/javascript; charset=utf-8");
  EXPECT_EQ(client.Get("/app.css")->status, 200);
  // Only the page's own files: no path reaches the file system.
  for (const char* path : {"/index.html", "/../cli/ServeCommand.cpp", "/%2e%2e/CMakeLists.txt",
                           "/web/app.js", "/app.js/", "/etc/passwd"}) {
    // The paths try the page's file name, parent folders both plain and percent-encoded, a source
    // folder, a trailing slash and an absolute system path. Each must get the same JSON 404 as an
    // unknown address.
    const httplib::Result missing = client.Get(path);
    ASSERT_TRUE(missing) << path;
    EXPECT_EQ(missing->status, 404) << path;
    EXPECT_TRUE(Json::parse(missing->body).contains("error")) << path;
  }
}

TEST_F(ServeCli, OffTheLoopbackOnlyAPairedBrowserGetsIn) {
  // Listening on every interface is what turns pairing on; the other tests stay on the loopback
  // and send no token.
  RunningServer server({"--device-root", root_, "--listen", "0.0.0.0:0"});
  ASSERT_GT(server.Port(), 0) << server.Err();
  std::smatch match;
  const std::string out = server.Out();
  ASSERT_TRUE(std::regex_search(out, match, std::regex("/pair\\?token=([0-9a-f]{64})"))) << out;
  // 64 hex digits, that is 32 bytes. The test takes the token from the printed address, as a
  // person with a browser would.
  const std::string token = match[1];
  EXPECT_NE(server.Err().find("warning: serving without TLS"), std::string::npos);
  EXPECT_NE(out.find("\u2588\u2588\u2588\u2588"), std::string::npos);  // the address's QR code

  httplib::Client client = server.Client();
  EXPECT_EQ(client.Get("/api/v1/grades")->status, 401);
  // A token of the right length and alphabet but the wrong value is refused in the cookie and in
  // the pairing address alike.
  EXPECT_EQ(
      client.Get("/api/v1/grades", {{"Cookie", "vantrel_token=" + std::string(64, '0')}})->status,
      401);
  EXPECT_EQ(client.Get("/pair?token=" + std::string(64, '0'))->status, 401);

  const httplib::Result paired = client.Get("/pair?token=" + token);
  ASSERT_TRUE(paired);
  // The client does not follow redirects by default, so the 303 itself is seen here together with
  // the cookie it sets.
  EXPECT_EQ(paired->status, 303);
  const std::string cookie = paired->get_header_value("Set-Cookie");
  EXPECT_TRUE(cookie.starts_with("vantrel_token=" + token + ";")) << cookie;
  // HttpOnly keeps the token from scripts in the page, and SameSite=Strict keeps the browser from
  // sending it with requests that other sites start.
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);

  // The token counts when it stands among other cookies, and a client without cookies can send it
  // as a bearer token instead.
  EXPECT_EQ(client.Get("/api/v1/grades", {{"Cookie", "a=b; vantrel_token=" + token}})->status, 200);
  EXPECT_EQ(client.Get("/api/v1/device", {{"Authorization", "Bearer " + token}})->status, 200);
}

TEST_F(ServeCli, TlsServesWithTheGivenCertificate) {
  const std::string cert = (temp_ / "cert.pem").string(), key = (temp_ / "key.pem").string();
  // The -nodes option leaves the key unencrypted, so the server can load it without asking for a
  // passphrase.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
      " -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
  RunningServer server({"--device-root", root_, "--tls-cert", cert, "--tls-key", key});
  ASSERT_GT(server.Port(), 0) << server.Err();
  EXPECT_NE(server.Out().find("https://127.0.0.1:"), std::string::npos);
  httplib::SSLClient client("127.0.0.1", server.Port());
  // The certificate is self-signed and made for this run, so no authority could confirm it. The
  // test is about the encrypted connection, not the chain.
  client.enable_server_certificate_verification(false);
  const httplib::Result answer = client.Get("/api/v1/grades");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);

  // Certificate and key are swapped: both files exist and can be read, but neither holds what its
  // option needs, so the start has to fail with status 2.
  const CliRun bad = RunCli({"serve", "--device-root", root_, "--listen", "127.0.0.1:0",
                             "--tls-cert", key, "--tls-key", cert});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("cannot use the TLS certificate"), std::string::npos) << bad.err;
}

TEST_F(ServeCli, SigtermAndSigintEndTheServerCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // Each signal needs a server of its own, as the first one has ended by the time the second
    // signal is tried.
    RunningServer server({"--device-root", root_});
    ASSERT_GT(server.Port(), 0);
    EXPECT_EQ(server.Stop(signal), 0);
    // The exit status is 0 for both signals, so only the message on standard error shows which one
    // was received.
    EXPECT_NE(server.Err().find(signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"),
              std::string::npos);
  }
}

TEST_F(ServeCli, StartingWithoutAUsableSourceFails) {
  struct Case {
    Lines args;
    const char* message;
  };
  const Case cases[] = {
      {{"serve"}, "--device-root DIR (or $VANTREL_DEVICE_ROOT) or --master FILE is required"},
      {{"serve", "--device-root", (temp_ / "none").string()}, "no such folder"},
      {{"serve", "--master", (temp_ / "none.csv").string()}, "none.csv"},
      {{"serve", "--device-root", root_, "--listen", "8080"}, "is not ADDR:PORT"},
      {{"serve", "--device-root", root_, "--listen", "127.0.0.1:70000"}, "is not ADDR:PORT"},
  };
  for (const Case& c : cases) {
    // Runs the command to its end instead of using RunningServer, because these starts must fail
    // by themselves. The arguments therefore include "serve".
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vantrel::cli::test

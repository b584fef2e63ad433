// The pieces of "vantrel-cli serve" that read what comes from outside: the
// allocation request's body, the pairing token and cookie, the listen address,
// and the grade list's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/AllocateBody.h"
#include "cli/GradeOrder.h"
#include "cli/ListenAddress.h"
#include "cli/PairingToken.h"
#include "cli/TerminalQrCode.h"

namespace vantrel::cli {
namespace {

// Values may come as texts or numbers, and the fields end up as texts, ready for the same input
// checks as typed ones.
TEST(AllocateBody, ReadsTextsNumbersChoicesAndParameters) {
  std::string error;
  const std::optional<AllocateOrder> order = ReadAllocateBody(
      R"({"grade":"SS400","thickness":"20.5","width":100,"length":2.5e2,"quantity":"3",
          "rotation":1,"division":"0","params":{"kerf":"2.0","maxDivisions":4}})",
      error);
  ASSERT_TRUE(order) << error;
  EXPECT_EQ(order->grade, "SS400");
  EXPECT_EQ(order->thickness, "20.5");
  EXPECT_EQ(order->width, "100");
  // A number is rewritten in plain decimal form, so 2.5e2 becomes "250"; a text such as "20.5" is
  // kept as it was written.
  EXPECT_EQ(order->length, "250");
  EXPECT_EQ(order->quantity, "3");
  EXPECT_FALSE(order->allowance);
  // The choices become integers whether they were sent as the number 1 or the text "0".
  EXPECT_EQ(order->rotation, 1);
  EXPECT_EQ(order->division, 0);
  // Parameter names are turned into their indices: kerf is 16 and maxDivisions is 4. The value
  // stays a text, so "2.0" keeps its decimal and the number 4 becomes "4".
  const std::vector<std::pair<std::size_t, std::string>> params{{16, "2.0"}, {4, "4"}};
  EXPECT_EQ(order->params, params);
}

TEST(AllocateBody, MissingFieldsAreLeftToTheInputsStart) {
  std::string error;
  const std::optional<AllocateOrder> order = ReadAllocateBody("{}", error);
  ASSERT_TRUE(order) << error;
  EXPECT_EQ(order->grade, "");
  EXPECT_EQ(order->thickness, "");
  // Unset is not the same as 0 or an empty text: it lets the caller put in the stored default,
  // while a choice of 0 explicitly allows rotation or division.
  EXPECT_FALSE(order->allowance);
  EXPECT_FALSE(order->rotation);
  EXPECT_FALSE(order->division);
}

// Each body must be refused with a message that names the cause. The nesting limit lies between
// two of the cases: a width holding an object is two levels deep and gets the field's own message,
// while a kerf of [[1]] makes four levels and is called too deep.
TEST(AllocateBody, RefusesWhatIsNoRequest) {
  const struct {
    std::string body;
    const char* error;
  } cases[] = {
      {"", "must be a JSON object"},
      {"null", "must be a JSON object"},
      {R"(["SS400"])", "must be a JSON object"},
      {R"({"grade":"SS400",})", "must be a JSON object"},
      {R"({"grade":"\xff"})", "must be a JSON object"},  // not UTF-8
      {R"({"Grade":"SS400"})", "unknown field \"Grade\""},
      {R"({"grade":["SS400"]})", "\"grade\" must be a text"},
      {R"({"grade":400})", "\"grade\" must be a text"},
      {R"({"width":true})", "\"width\" must be a text or a number"},
      {R"({"width":{"mm":1}})", "\"width\" must be a text or a number"},
      {R"({"rotation":2})", "\"rotation\" must be 0 (allowed) or 1 (not allowed)"},
      {R"({"division":"可"})", "\"division\" must be 0 (allowed) or 1 (not allowed)"},
      {R"({"params":[1]})", "\"params\" must be an object"},
      {R"({"params":{"saw":1}})", "unknown parameter \"saw\""},
      {R"({"params":{"kerf":null}})", "parameter \"kerf\" must be a text or a number"},
      {R"({"params":{"kerf":[[1]]}})", "nested too deeply"},
      {std::string(100, '['), "nested too deeply"},
      {"{\"grade\":\"" + std::string(kMaxRequestBody, 'x') + "\"}", "too large"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the first 40 characters go into a failure message, since one of the bodies is longer
    // than the size limit.
    EXPECT_FALSE(ReadAllocateBody(c.body, error)) << c.body.substr(0, 40);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.body.substr(0, 40) << ": " << error;
  }
  // Brackets inside a text are no nesting.
  std::string error;
  // The text also holds an escaped quote. If the scan took it for the end of the text, the
  // brackets after it would be counted as structure.
  EXPECT_TRUE(ReadAllocateBody(R"({"grade":"[[[{{{\"]]]"})", error)) << error;
}

TEST(PairingToken, IsFreshRandomHex) {
  const std::optional<std::string> a = NewPairingToken(), b = NewPairingToken();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 64u);
  EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos);
  // Two tokens of 256 random bits are practically never equal, so a match would mean that the
  // source is not random.
  EXPECT_NE(*a, *b);
}

TEST(PairingToken, MatchesOnlyTheWholeToken) {
  const std::string token(64, 'a');
  EXPECT_TRUE(TokenMatches(token, token));
  EXPECT_FALSE(TokenMatches(token, ""));
  // The near misses are one character short, one too long, and different only in the last place,
  // so neither a prefix nor a partial comparison can pass.
  EXPECT_FALSE(TokenMatches(token, token.substr(1)));
  EXPECT_FALSE(TokenMatches(token, token + "a"));
  EXPECT_FALSE(TokenMatches(token, std::string(63, 'a') + "b"));
  EXPECT_FALSE(TokenMatches("", ""));  // no token matches nothing
}

// The cookie's name must match as a whole and be followed by "="; the blank after ";" is optional.
// Without such a cookie the result is empty, which TokenMatches refuses.
TEST(PairingToken, IsFoundAmongTheCookies) {
  EXPECT_EQ(TokenInCookies("vantrel_token=abc"), "abc");
  EXPECT_EQ(TokenInCookies("a=1; vantrel_token=abc; b=2"), "abc");
  EXPECT_EQ(TokenInCookies("a=1;vantrel_token=abc"), "abc");
  EXPECT_EQ(TokenInCookies("xvantrel_token=abc"), "");
  EXPECT_EQ(TokenInCookies("vantrel_token"), "");
  EXPECT_EQ(TokenInCookies(""), "");
}

// Ports run from 0, which asks the system for a free one, to 65535. An IPv6 address needs its
// brackets, which are dropped from the host: "[::1]:443" gives "::1", but in "::1:80" the port
// cannot be told apart.
TEST(ListenAddress, ReadsHostAndPort) {
  const struct {
    const char* text;
    const char* host;  // nullptr: refused
    int port;
  } cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"0.0.0.0:0", "0.0.0.0", 0},
      {"[::1]:443", "::1", 443},
      {"localhost:65535", "localhost", 65535},
      {"8080", nullptr, 0},
      {":8080", nullptr, 0},
      {"127.0.0.1:", nullptr, 0},
      {"127.0.0.1:65536", nullptr, 0},
      {"127.0.0.1:-1", nullptr, 0},
      {"127.0.0.1:80x", nullptr, 0},
      {"::1:80", nullptr, 0},
      {"[nohost]:80", nullptr, 0},
  };
  for (const auto& c : cases) {
    const std::optional<ListenAddress> address = ReadListenAddress(c.text);
    if (!c.host) {
      EXPECT_FALSE(address) << c.text;
      continue;
    }
    ASSERT_TRUE(address) << c.text;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

TEST(ListenAddress, KnowsTheLoopback) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"})
    EXPECT_TRUE(IsLoopback(host)) << host;
  for (const char* host : {"0.0.0.0", "::", "192.168.1.5", "128.0.0.1", "example.com"})
    EXPECT_FALSE(IsLoopback(host)) << host;
}

TEST(TerminalQrCode, IsASquareOfHalfBlocksWithItsQuietZone) {
  const std::optional<std::string> code =
      TerminalQrCode("http://192.0.2.2:8080/pair?token=" + std::string(64, 'a'));
  ASSERT_TRUE(code);
  std::vector<std::string> lines;
  // Takes the lines that end in a newline; text after the last newline would not be counted.
  for (std::size_t start = 0, end; (end = code->find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(code->substr(start, end - start));
  }
  // Each character is three bytes of UTF-8 but the blank, one module wide.
  auto modules = [](const std::string& line) {
    std::size_t count = 0;
    // Counts each byte except the UTF-8 continuation bytes (10xxxxxx), so a block of three bytes
    // and a blank of one byte both count as one module.
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  };
  ASSERT_FALSE(lines.empty());
  const std::size_t size = modules(lines.front());
  EXPECT_EQ(size % 4, 1u);  // 21 + 4k modules and the quiet zone of 2 on each side
  // One line of text shows two rows of modules. The size is odd, so the last row has a line to
  // itself: 45 modules make 23 lines.
  EXPECT_EQ(lines.size(), (size + 1) / 2);
  for (const std::string& line : lines) EXPECT_EQ(modules(line), size);
  // The quiet zone is light: the first line is all full blocks.
  EXPECT_EQ(lines.front().find(' '), std::string::npos);
  EXPECT_NE(code->find(' '), std::string::npos);  // and the code has dark modules
}

TEST(GradeOrder, SortsAsTheHandheldsGradeList) {
  std::vector<std::string> grades{"ss400",   "S45C",  "一般構造用", "SS400",
                                  "ＳＳ400", "A5052", "s45c",       "ｓｓ400"};
  // The sort must be stable: "ss400" stays ahead of "SS400" and "S45C" ahead of "s45c", as in the
  // input. Case is ignored for full-width letters too, and 一 (U+4E00) comes before Ｓ (U+FF33).
  SortAsGradeList(grades);
  // Case aside, equal entries keep their order; the rest goes by UTF-16 code
  // unit, so kanji come before full-width letters.
  const std::vector<std::string> sorted{"A5052", "S45C",       "s45c",    "ss400",
                                        "SS400", "一般構造用", "ＳＳ400", "ｓｓ400"};
  EXPECT_EQ(grades, sorted);
}

}  // namespace
}  // namespace vantrel::cli

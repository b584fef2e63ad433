/*
 * Checks how ApplyParamArgs turns NAME=VALUE texts into fields of AllocationParams. An empty
 * result means that the whole list was applied; otherwise the result is a message about the
 * setting that was refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ParamArgs.h"

namespace vantrel::cli {
namespace {

TEST(ParamArgs, SetsParametersByNameAndType) {
  AllocationParams params;
  // The integer fields follow C prefixes: 010 is octal and gives 8, and 0x1 gives 1.
  const std::vector<std::string> settings{"kerf=2.5", "maxDivisions=010", "cutAreaPriority=0x1",
                                          "errorPriority=-3"};
  EXPECT_EQ(ApplyParamArgs(settings, params), std::nullopt);
  EXPECT_EQ(params.kerf, 2.5f);
  EXPECT_EQ(params.maxDivisions, 8);
  EXPECT_EQ(params.cutAreaPriority, 1);
  EXPECT_EQ(params.errorPriority, -3);
}

TEST(ParamArgs, RefusesWithAMessageNamingTheParameter) {
  struct Case {
    const char* setting;
    const char* part;
  };
  // Names are case-sensitive, so "Kerf" is unknown. 0x80000000 is 2147483648, one more than a
  // 32-bit int holds, and 09 fails because 9 is no octal digit. The float kerf takes no
  // hexadecimal.
  const Case cases[] = {
      {"kerf", "expected NAME=VALUE"},
      {"Kerf=2", "unknown parameter 'Kerf'"},
      {"=2", "unknown parameter ''"},
      {"kerf=", "parameter 'kerf'"},
      {"kerf=0x2", "parameter 'kerf'"},
      {"kerf=1000000000000000000000000000000000000000000000000000", "parameter 'kerf'"},
      {"density=7,84", "parameter 'density'"},
      {"maxDivisions=3.0", "parameter 'maxDivisions'"},
      {"maxDivisions=0x80000000", "parameter 'maxDivisions'"},
      {"maxDivisions=09", "parameter 'maxDivisions'"},
  };
  for (const Case& c : cases) {
    AllocationParams params;
    const std::vector<std::string> settings{c.setting};
    const std::optional<std::string> problem = ApplyParamArgs(settings, params);
    ASSERT_TRUE(problem) << c.setting;
    EXPECT_NE(problem->find(c.part), std::string::npos) << *problem;
    // The message has to stay on one line.
    EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace vantrel::cli

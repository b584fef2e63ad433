// The desktop uses stored "Params" as they are, and says once on standard
// error when they hold values that are not finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ShellFixture.h"
#include "master/document/DesktopSettings.h"

namespace vantrel::desktop::test {
namespace {

class StoredParamsNotice : public ShellFixture {};

TEST_F(StoredParamsNotice, IsSaidOnceAtStartForValuesThatAreNotFinite) {
  const std::string notice =
      "the stored parameters (\"Params\") hold values that are not finite numbers";
  for (const float kerf : {std::numeric_limits<float>::quiet_NaN(), 2.0f}) {
    SCOPED_TRACE(kerf);
    DocumentSettings stored;
    stored.params.kerf = kerf;
    WriteDocumentSettings(*fileRegistry, stored, messages);
    testing::internal::CaptureStderr();
    Start();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    const bool finite = std::isfinite(kerf);
    const std::size_t first = err.find(notice);
    EXPECT_EQ(first == std::string::npos, finite) << err;
    if (!finite) {
      EXPECT_EQ(err.find(notice, first + 1), std::string::npos) << err;
    }
    // Kept as stored.
    EXPECT_EQ(std::isfinite(Doc().Settings().params.kerf), finite);
    Stop();
  }
}

}  // namespace
}  // namespace vantrel::desktop::test

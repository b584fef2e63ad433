/*
 * Checks that advice to use huge pages covers only whole huge pages inside a buffer and leaves the
 * content alone. The arithmetic is tested on bare addresses that are not backed by memory, and the
 * advice itself on real vectors and strings. Whether the kernel takes the advice is left open.
 */
#include "platform/memory/LargeBuffers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace vantrel::memory {
namespace {

constexpr std::size_t kHuge = kHugePageBytes;

// A pointer at a chosen address, for the arithmetic alone: never dereferenced.
const void* At(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

TEST(LargeBuffersTest, AdvisesOnlyTheWholeHugePagesInsideTheRange) {
  struct Case {
    const char* what;
    std::uintptr_t start;
    std::size_t bytes;
    std::size_t offset;
    std::size_t advised;
  };
  const std::uintptr_t base = 64 * kHuge;  // aligned
  // A start one byte past a boundary leaves kHuge - 1 bytes to skip; of two pages' length, kHuge +
  // 1 bytes then remain, which is one whole page. Starting 4096 past it with five pages leaves
  // four. A null start or an end that would wrap around gives nothing.
  const Case cases[] = {
      {"empty", base, 0, 0, 0},
      {"small", base, 4096, 0, 0},
      {"one page less a byte", base, kHuge - 1, 0, 0},
      {"exactly one page", base, kHuge, 0, kHuge},
      {"aligned start, ragged end", base, 3 * kHuge + 100, 0, 3 * kHuge},
      {"ragged start: the first whole page", base + 1, 2 * kHuge, kHuge - 1, kHuge},
      {"ragged both, no whole page", base + 4096, kHuge, 0, 0},
      {"ragged both, pages inside", base + 4096, 5 * kHuge, kHuge - 4096, 4 * kHuge},
      {"no memory", 0, 10 * kHuge, 0, 0},
      {"ends past the address space", UINTPTR_MAX - kHuge, 4 * kHuge, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PageAlignedPart part = HugePagePart(At(c.start), c.bytes);
    EXPECT_EQ(part.bytes, c.advised);
    // The offset has a meaning only when there is something to advise.
    if (c.advised != 0) {
      EXPECT_EQ(part.offset, c.offset);
      EXPECT_EQ((c.start + part.offset) % kHuge, 0u);
      EXPECT_LE(part.offset + part.bytes, c.bytes);
    }
  }
}

TEST(LargeBuffersTest, AdviceChangesNoContentAndSmallBuffersAreLeftAlone) {
  // Written before and after the advice: the bytes stay as they were written.
  std::vector<std::uint32_t> numbers(3 * kHuge / sizeof(std::uint32_t) + 7);
  std::iota(numbers.begin(), numbers.begin() + 1000, 1u);
  AdviseHugePages(numbers);  // the kernel may refuse (huge pages off): either way nothing changes
  std::iota(numbers.begin() + 1000, numbers.end(), 1001u);
  for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], i + 1) << i;

  std::string reserved;
  // The advice comes while the string is still empty. The append stays within the reserved
  // capacity, so the buffer does not move afterwards.
  reserved.reserve(5 * kHuge);
  AdviseHugePages(reserved);
  reserved.append(5 * kHuge, 'x');
  EXPECT_EQ(reserved.find_first_not_of('x'), std::string::npos);

  std::vector<char> small(100, 'a');
  // A hundred bytes cannot hold a whole huge page, so there is nothing to advise and the answer is
  // false.
  EXPECT_FALSE(AdviseHugePages(small));
  EXPECT_EQ(std::string(small.begin(), small.end()), std::string(100, 'a'));
  std::vector<int> none;
  EXPECT_FALSE(AdviseHugePages(none));
}

}  // namespace
}  // namespace vantrel::memory

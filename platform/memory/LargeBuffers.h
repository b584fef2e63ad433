#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Large buffers that are about to be filled: on Linux, fresh memory comes in
// pages of 4 KiB, each costing a fault on its first write, which for tens of
// megabytes can cost more than the work that fills them. Backing such a range
// with huge pages (2 MiB) takes one fault per 512 of them. The advice only
// changes how fast memory is first touched, never what it holds.
namespace vantrel::memory {

// The size of one huge page, and the smallest range worth advising.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// The part of [data, data + bytes) made of whole huge pages: its first byte's
// offset from `data` and its length, both 0 when it holds no whole page.
struct PageAlignedPart {
  std::size_t offset = 0;
  std::size_t bytes = 0;
};
PageAlignedPart HugePagePart(const void* data, std::size_t bytes);

// Asks the kernel to back the whole huge pages inside the range with huge
// pages. Best done before the range is first written: pages already touched
// stay as they are until the kernel gets round to merging them. True when the
// kernel took the advice; false when the range holds no whole huge page, the
// system has no such advice, or the call failed (the memory is then as fast as
// it was). Whether huge pages are really used depends on the kernel's setting
// (/sys/kernel/mm/transparent_hugepage/enabled: "always" or "madvise" use them,
// "never" does not) and on free memory.
bool AdviseHugePages(void* data, std::size_t bytes);

// The reserved capacity of a vector or string, written or not.
template <typename T>
bool AdviseHugePages(std::vector<T>& buffer) {
  return AdviseHugePages(buffer.data(), buffer.capacity() * sizeof(T));
}
inline bool AdviseHugePages(std::string& buffer) {
  return AdviseHugePages(buffer.data(), buffer.capacity());
}

}  // namespace vantrel::memory

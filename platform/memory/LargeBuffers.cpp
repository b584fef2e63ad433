#include "platform/memory/LargeBuffers.h"

#include <sys/mman.h>

#include <cstdint>

namespace vantrel::memory {

PageAlignedPart HugePagePart(const void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  if (data == nullptr || bytes > UINTPTR_MAX - start) return {};
  const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHugePageBytes - 1);
  if (first < start || last <= first) return {};  // rounding up wrapped, or no whole page
  return {first - start, last - first};
}

bool AdviseHugePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const PageAlignedPart part = HugePagePart(data, bytes);
  if (part.bytes == 0) return false;
  // EINVAL where the kernel has no huge pages: the memory is then as before.
  return ::madvise(static_cast<char*>(data) + part.offset, part.bytes, MADV_HUGEPAGE) == 0;
#else
  (void)data;
  (void)bytes;
  return false;
#endif
}

}  // namespace vantrel::memory

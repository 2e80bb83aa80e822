#include "heap_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace obb::heap_pages {

bool use_large_pages() {
#if defined(__linux__) && defined(__GLIBC__)
  // The range is only address space: a page of it is backed when first written.
  constexpr std::size_t RANGE = std::size_t{512} << 20;
  // Blocks up to 32 MiB come from the heap rather than mappings of their own, and the heap's top
  // is never given back, so that the advised range stays the heap's.
  constexpr int ON_ITS_OWN = 32 << 20;
  if (mallopt(M_MMAP_THRESHOLD, ON_ITS_OWN) == 0 ||
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * RANGE)) == 0 ||
      mallopt(M_TOP_PAD, static_cast<int>(RANGE)) == 0)
    return false;
  // A block larger than the heap's free top, though not mapped, grows the heap by the pad.
  void* probe = std::malloc(ON_ITS_OWN / 2);
  const auto low = reinterpret_cast<std::uintptr_t>(probe);
  const auto high = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(probe);
  mallopt(M_TOP_PAD, 0);
  // From the page the block began in: the kernel backs the whole huge pages inside the range.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = low & ~(page - 1);
  return high > start && madvise(reinterpret_cast<void*>(start), high - start, MADV_HUGEPAGE) == 0;
#else
  return false;
#endif
}

}  // namespace obb::heap_pages

// The windowed game's heap on large pages: the blocks allocated after the set-up lie in a range
// the kernel may back with huge pages.
#include "heap_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace obb {
namespace {

// The kernel's transparent huge page mode, "[madvise]" or "[always]" when advice is taken.
[[maybe_unused]] bool kernel_takes_advice() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(in, modes);
  return modes.find("[madvise]") != std::string::npos ||
         modes.find("[always]") != std::string::npos;
}

// The VmFlags of the mapping holding `address`, from /proc/self/smaps.
[[maybe_unused]] std::string flags_of_mapping_at(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream in("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    std::uintptr_t low = 0, high = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> low >> dash >> high && dash == '-') {
      inside = low <= at && at < high;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0)
      return line;
  }
  return "";
}

TEST(HeapPages, BlocksAllocatedAfterTheSetUpMayBeHugePages) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__linux__) || !defined(__GLIBC__)
  GTEST_SKIP() << "not glibc's allocator";
#else
  if (!kernel_takes_advice())
    GTEST_SKIP() << "the kernel takes no huge page advice";
  ASSERT_TRUE(heap_pages::use_large_pages());
  // Sizes a vector of a big board's draw lists or triangles takes, below and above the size
  // the allocator would otherwise map on its own.
  for (std::size_t size : {std::size_t{4} << 10, std::size_t{1} << 20, std::size_t{8} << 20}) {
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(flags_of_mapping_at(block).find(" hg"), std::string::npos) << size;
    std::free(block);
  }
#endif
}

}  // namespace
}  // namespace obb

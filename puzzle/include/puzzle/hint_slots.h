// An open-addressing index from 64-bit hashes to record numbers, for the hint system's board sets.
// The caller keeps the records and says when two with the same hash are the same board.
#pragma once

#include <cstdint>
#include <vector>

namespace obb::puzzle {

class HintSlots {
 public:
  static constexpr std::uint32_t NONE = 0xffffffffu;

  // Empties the index, with room for about `records` records before it grows.
  void clear(std::size_t records = 32) {
    std::size_t size = 64;
    while (size < 2 * records)
      size *= 2;
    slots_.assign(size, Slot{});
    used_ = 0;
  }

  // The first record under the hash for which same(record) holds, or NONE.
  template <class Same>
  std::uint32_t find(std::uint64_t hash, Same same) const {
    if (slots_.empty())
      return NONE;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.record_plus_one == 0)
        return NONE;
      if (s.hash == hash && same(s.record_plus_one - 1))
        return s.record_plus_one - 1;
    }
  }

  void insert(std::uint64_t hash, std::uint32_t record) {
    if (2 * (used_ + 1) > slots_.size())
      grow();
    place(hash, record);
    ++used_;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t record_plus_one = 0;  // 0: empty
  };

  void place(std::uint64_t hash, std::uint32_t record) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].record_plus_one != 0)
      i = (i + 1) & mask;
    slots_[i] = {hash, record + 1};
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old) {
      if (s.record_plus_one != 0)
        place(s.hash, s.record_plus_one - 1);
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace obb::puzzle

// A set of board cells as a row-major bit string of W 64-bit words (cell (x, y) is bit y * n + x).
// Moving a set by one cell is one shift of the whole string; callers test the edge first, so no bit
// ever wraps into the next row.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace obb::puzzle {

template <int W>
struct Bits {
  std::array<std::uint64_t, W> w{};

  void set(int i) { w[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }
  bool test(int i) const { return (w[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1; }
  bool any() const {
    std::uint64_t acc = 0;
    for (std::uint64_t x : w)
      acc |= x;
    return acc != 0;
  }
  bool intersects(const Bits& o) const {
    std::uint64_t acc = 0;
    for (int i = 0; i < W; ++i)
      acc |= w[i] & o.w[i];
    return acc != 0;
  }
  Bits& operator|=(const Bits& o) {
    for (int i = 0; i < W; ++i)
      w[i] |= o.w[i];
    return *this;
  }
  Bits& operator^=(const Bits& o) {
    for (int i = 0; i < W; ++i)
      w[i] ^= o.w[i];
    return *this;
  }
  friend Bits operator|(Bits a, const Bits& b) { return a |= b; }
  friend Bits operator^(Bits a, const Bits& b) { return a ^= b; }
  friend Bits operator&(Bits a, const Bits& b) {
    for (int i = 0; i < W; ++i)
      a.w[i] &= b.w[i];
    return a;
  }
  friend Bits and_not(Bits a, const Bits& b) {
    for (int i = 0; i < W; ++i)
      a.w[i] &= ~b.w[i];
    return a;
  }
  // Written out: the defaulted form calls memcmp, which dominates the hash table probes.
  bool operator==(const Bits& o) const {
    std::uint64_t diff = 0;
    for (int i = 0; i < W; ++i)
      diff |= w[i] ^ o.w[i];
    return diff == 0;
  }

  // Towards higher bit numbers by s >= 0 bits. Word i of the result takes word i - q and the top of
  // word i - q - 1; the zero words ahead of the copy stand in for the words below the string.
  Bits shl(int s) const {
    if constexpr (W == 1) {
      return s >= 64 ? Bits{} : Bits{{w[0] << s}};
    } else {
      if (s >= 64 * W)
        return Bits{};
      std::array<std::uint64_t, 2 * W> pad{};
      for (int i = 0; i < W; ++i)
        pad[static_cast<std::size_t>(W + i)] = w[static_cast<std::size_t>(i)];
      const int q = s >> 6;
      const int b = s & 63;
      Bits r;
      for (int i = 0; i < W; ++i) {
        const std::size_t from = static_cast<std::size_t>(W + i - q);
        r.w[static_cast<std::size_t>(i)] = (pad[from] << b) | ((pad[from - 1] >> (63 - b)) >> 1);
      }
      return r;
    }
  }
  // Towards lower bit numbers by s >= 0 bits, the mirror of shl.
  Bits shr(int s) const {
    if constexpr (W == 1) {
      return s >= 64 ? Bits{} : Bits{{w[0] >> s}};
    } else {
      if (s >= 64 * W)
        return Bits{};
      std::array<std::uint64_t, 2 * W> pad{};
      for (int i = 0; i < W; ++i)
        pad[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i)];
      const int q = s >> 6;
      const int b = s & 63;
      Bits r;
      for (int i = 0; i < W; ++i) {
        const std::size_t from = static_cast<std::size_t>(i + q);
        r.w[static_cast<std::size_t>(i)] = (pad[from] >> b) | ((pad[from + 1] << (63 - b)) << 1);
      }
      return r;
    }
  }
  Bits shift(int s) const { return s >= 0 ? shl(s) : shr(-s); }

  // Every bit reaches the low bits the hash table indexes by (boards often differ only in their
  // last rows).
  std::uint64_t hash() const {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t x : w) {
      h = (h ^ x) * 0xbf58476d1ce4e5b9ULL;
      h ^= h >> 32;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
  }
};

}  // namespace obb::puzzle

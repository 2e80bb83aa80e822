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

  // Towards higher or lower bit numbers by 0 < s < 64 bits (a row, or a column of a board up to 63
  // cells wide): each word takes the top (the bottom) of its neighbour.
  Bits shl_near(int s) const {
    Bits r;
    r.w[0] = w[0] << s;
    for (int i = 1; i < W; ++i)
      r.w[i] = (w[i] << s) | (w[i - 1] >> (64 - s));
    return r;
  }
  Bits shr_near(int s) const {
    Bits r;
    for (int i = 0; i + 1 < W; ++i)
      r.w[i] = (w[i] >> s) | (w[i + 1] << (64 - s));
    r.w[W - 1] = w[W - 1] >> s;
    return r;
  }

  // Towards higher bit numbers by s >= 0 bits. Word i of the result takes word i - q and the top of
  // word i - q - 1; the zero words ahead of the copy stand in for the words below the string.
  Bits shl(int s) const {
    if constexpr (W == 1) {
      return s >= 64 ? Bits{} : Bits{{w[0] << s}};
    } else {
      if (s < 64) {  // a row or a column: each word takes the top of the word below
        Bits r;
        r.w[0] = w[0] << s;
        for (int i = 1; i < W; ++i)
          r.w[i] = (w[i] << s) | ((w[i - 1] >> (63 - s)) >> 1);
        return r;
      }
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
      if (s < 64) {
        Bits r;
        for (int i = 0; i + 1 < W; ++i)
          r.w[i] = (w[i] >> s) | ((w[i + 1] << (63 - s)) << 1);
        r.w[W - 1] = w[W - 1] >> s;
        return r;
      }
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
  // last rows): the words are multiplied in pairs to 128 bits whose halves are folded together, the
  // products independent of one another.
  std::uint64_t hash() const {
    constexpr std::uint64_t SALT[] = {0xa0761d6478bd642fULL, 0xe7037ed1a0b428dbULL,
                                      0x8ebc6af09c88c6e3ULL, 0x589965cc75374cc3ULL};
    std::uint64_t h = 0;
    for (int i = 0; i + 1 < W; i += 2)
      h ^= fold(w[i] ^ SALT[i & 3], w[i + 1] ^ SALT[(i + 1) & 3]);
    if constexpr (W % 2 == 1)
      h ^= fold(w[W - 1] ^ SALT[(W - 1) & 3], 0x1d8e4e27c47d124fULL);
    return h;
  }

 private:
  static std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
  }
};

}  // namespace obb::puzzle

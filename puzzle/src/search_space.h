// The search of search.h for one word count W of the board's bit strings.
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "bits.h"
#include "puzzle/search.h"

namespace obb::puzzle {

template <int W>
class SearchSpace {
 public:
  SearchSpace(const Board& board, const SearchLimits& limits, SearchGraph& graph)
      : n_(board.size), k_(static_cast<int>(board.pieces.size())), limits_(limits), g_(graph) {
    const int shifts[4] = {1, -1, n_, -n_};
    for (int d = 0; d < 4; ++d) {
      shift_[d] = shifts[d];
      dir_[d] = kMoveDirections[static_cast<std::size_t>(d)];
    }
    for (int i = 0; i < n_; ++i) {
      edge_[0].set(i * n_ + n_ - 1);
      edge_[1].set(i * n_);
      edge_[2].set((n_ - 1) * n_ + i);
      edge_[3].set(i);
    }
    for (Cell c : board.barriers)
      barrier_.set(c.y * n_ + c.x);
    for (const Piece& p : board.pieces) {
      Bits<W> m;
      for (Cell c : p.cells)
        m.set(c.y * n_ + c.x);
      origin_.push_back(m);
      id_.push_back(p.id);
    }
    masks_.resize(static_cast<std::size_t>(k_));
    reps_.reserve(static_cast<std::size_t>(k_));
  }

  void run() {
    std::vector<std::int8_t> offsets(static_cast<std::size_t>(2 * k_), 0);
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(k_));
    for (int i = 0; i < k_; ++i)
      keep[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    Bits<W> start;
    for (const Bits<W>& m : origin_)
      start |= m;
    table_.assign(1024, Slot{});
    add_node(start, offsets.data(), keep.data(), 0, Move{}, 0, k_ == 1);
    if (k_ == 1 && limits_.stop_at_solution) {
      finish(true, 1);
      return;
    }
    std::vector<std::int8_t> child_offsets(offsets.size());
    std::vector<std::uint8_t> child_keep(keep.size());
    for (std::uint32_t u = 0; u < g_.size(); ++u) {
      if (limits_.stop_after_solution_depth && g_.first_solved >= 0 &&
          g_.depth[u] >= g_.depth[static_cast<std::size_t>(g_.first_solved)]) {
        finish(false, u);
        return;
      }
      if (limits_.record_edges)
        g_.edge_begin.push_back(static_cast<std::uint32_t>(g_.edge_to.size()));
      if (g_.solved[u])
        continue;
      load(u);
      const Bits<W> occupied = keys_[u];
      const Bits<W> blocked = occupied | barrier_;
      // First every move of the board, with the table slots of the boards they lead to fetched
      // ahead: the probes then wait for memory together instead of one after another.
      moves_.clear();
      for (int r : reps_) {
        const Bits<W>& own = masks_[static_cast<std::size_t>(r)];
        const Bits<W> others = and_not(blocked, own);
        const Bits<W> rest = and_not(occupied, own);
        for (int d = 0; d < 4; ++d) {
          Bits<W> m = own;
          int steps = 0;
          while (!m.intersects(edge_[d])) {
            const Bits<W> next = m.shift(shift_[d]);
            if (next.intersects(others))
              break;
            m = next;
            ++steps;
          }
          if (steps == 0)
            continue;
          const Bits<W> key = rest | m;
          const std::uint64_t h = key.hash();
          __builtin_prefetch(&table_[h & (table_.size() - 1)]);
          moves_.push_back({key, m, h, r, d, steps});
        }
      }
      for (const Candidate& c : moves_) {
        const int r = c.rep;
        const int d = c.dir;
        const int steps = c.steps;
        const Bits<W>& m = c.moved;
        const Bits<W>& key = c.key;
        const Bits<W> rest = and_not(occupied, masks_[static_cast<std::size_t>(r)]);
        ++g_.moves_tried;
        const Move move{id_[static_cast<std::size_t>(r)], dir_[d]};
        if (std::uint32_t found = find(key, c.hash); found != kNone) {
          record_edge(found, move);
          continue;
        }
        if (g_.size() >= limits_.max_states) {
          finish(false, u);
          return;
        }
        const std::uint8_t* keep_u = &keep_[static_cast<std::size_t>(u) * k_];
        std::copy_n(&offsets_[static_cast<std::size_t>(u) * 2 * k_], 2 * k_, child_offsets.data());
        std::copy_n(keep_u, k_, child_keep.data());
        for (int i = 0; i < k_; ++i) {
          if (keep_u[i] != r)
            continue;
          child_offsets[static_cast<std::size_t>(2 * i)] +=
              static_cast<std::int8_t>(steps * dir_[d].x);
          child_offsets[static_cast<std::size_t>(2 * i + 1)] +=
              static_cast<std::int8_t>(steps * dir_[d].y);
        }
        int groups = static_cast<int>(reps_.size());
        if (rest.intersects(neighbours(m))) {
          const Bits<W> around = neighbours(m);
          int current = r;
          for (int h : reps_) {
            if (h == r || !masks_[static_cast<std::size_t>(h)].intersects(around))
              continue;
            const int keeper =
                id_[static_cast<std::size_t>(current)] < id_[static_cast<std::size_t>(h)] ? current
                                                                                          : h;
            for (int i = 0; i < k_; ++i) {
              const int g = child_keep[static_cast<std::size_t>(i)];
              if (g == current || g == h) {
                child_keep[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(keeper);
              }
            }
            current = keeper;
            --groups;
          }
        }
        const std::uint32_t child = add_node(key, child_offsets.data(), child_keep.data(), u, move,
                                             g_.depth[u] + 1, groups == 1);
        record_edge(child, move);
        if (groups == 1 && limits_.stop_at_solution) {
          finish(false, u);
          return;
        }
      }
    }
    finish(true, static_cast<std::uint32_t>(g_.size()));
  }

 private:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  Bits<W> neighbours(const Bits<W>& m) const {
    return and_not(m, edge_[0]).shl(1) | and_not(m, edge_[1]).shr(1) |
           and_not(m, edge_[2]).shl(n_) | and_not(m, edge_[3]).shr(n_);
  }

  // Rebuilds the pieces of node u: the representatives in board order and each one's cells.
  void load(std::uint32_t u) {
    // data() + offset: a board without pieces has empty tables.
    const std::int8_t* off = offsets_.data() + static_cast<std::size_t>(u) * 2 * k_;
    const std::uint8_t* keep = keep_.data() + static_cast<std::size_t>(u) * k_;
    reps_.clear();
    for (int i = 0; i < k_; ++i) {
      if (keep[i] == i) {
        reps_.push_back(i);
        masks_[static_cast<std::size_t>(i)] = Bits<W>{};
      }
    }
    for (int i = 0; i < k_; ++i) {
      masks_[keep[i]] |=
          origin_[static_cast<std::size_t>(i)].shift(off[2 * i] + n_ * off[2 * i + 1]);
    }
  }

  // Open addressing with linear probing. Small keys live in the table itself, so that a probe
  // touches one cache line; large ones are confirmed against keys_ after a 32-bit tag matches.
  static constexpr bool kInlineKeys = W <= 4;
  struct InlineSlot {
    Bits<W> key;
    std::uint32_t index = 0;  // node + 1; 0 is empty
  };
  struct TagSlot {
    std::uint32_t index = 0;  // node + 1; 0 is empty
    std::uint32_t tag = 0;
  };
  using Slot = std::conditional_t<kInlineKeys, InlineSlot, TagSlot>;

  bool holds(const Slot& slot, const Bits<W>& key, std::uint64_t h) const {
    if constexpr (kInlineKeys) {
      (void)h;
      return slot.key == key;
    } else {
      return slot.tag == static_cast<std::uint32_t>(h >> 32) && keys_[slot.index - 1] == key;
    }
  }

  std::uint32_t find(const Bits<W>& key, std::uint64_t h) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
      const Slot& e = table_[slot];
      if (e.index == 0)
        return kNone;
      if (holds(e, key, h))
        return e.index - 1;
    }
  }

  void insert(std::uint32_t index) {
    const std::size_t mask = table_.size() - 1;
    const std::uint64_t h = keys_[index].hash();
    std::size_t slot = h & mask;
    while (table_[slot].index != 0)
      slot = (slot + 1) & mask;
    Slot& e = table_[slot];
    e.index = index + 1;
    if constexpr (kInlineKeys) {
      e.key = keys_[index];
    } else {
      e.tag = static_cast<std::uint32_t>(h >> 32);
    }
  }

  std::uint32_t add_node(const Bits<W>& key, const std::int8_t* offsets, const std::uint8_t* keep,
                         std::uint32_t parent, Move via, std::uint32_t depth, bool solved) {
    const auto index = static_cast<std::uint32_t>(keys_.size());
    keys_.push_back(key);
    offsets_.insert(offsets_.end(), offsets, offsets + 2 * k_);
    keep_.insert(keep_.end(), keep, keep + k_);
    g_.parent.push_back(parent);
    g_.via.push_back(via);
    g_.depth.push_back(depth);
    g_.solved.push_back(solved ? 1 : 0);
    if (solved && g_.first_solved < 0)
      g_.first_solved = index;
    if (keys_.size() * 4 > table_.size() * 3) {  // at most three quarters full
      table_.assign(table_.size() * 2, Slot{});
      for (std::uint32_t i = 0; i < keys_.size(); ++i)
        insert(i);
    } else {
      insert(index);
    }
    return index;
  }

  void record_edge(std::uint32_t to, Move move) {
    if (!limits_.record_edges)
      return;
    g_.edge_to.push_back(to);
    g_.edge_move.push_back(move);
  }

  void finish(bool complete, std::uint32_t expanded) {
    g_.complete = complete;
    g_.expanded = expanded;
    if (limits_.record_edges) {
      while (g_.edge_begin.size() <= g_.size()) {
        g_.edge_begin.push_back(static_cast<std::uint32_t>(g_.edge_to.size()));
      }
    }
  }

  int n_;
  int k_;
  SearchLimits limits_;
  SearchGraph& g_;
  int shift_[4];
  Cell dir_[4];
  Bits<W> edge_[4];
  Bits<W> barrier_;
  std::vector<Bits<W>> origin_;
  std::vector<int> id_;
  std::vector<Bits<W>> keys_;
  std::vector<std::int8_t> offsets_;
  std::vector<std::uint8_t> keep_;
  std::vector<Slot> table_;
  std::vector<int> reps_;
  std::vector<Bits<W>> masks_;
  struct Candidate {
    Bits<W> key;    // the board after the move
    Bits<W> moved;  // the moved piece's cells after the move
    std::uint64_t hash;
    int rep;
    int dir;
    int steps;
  };
  std::vector<Candidate> moves_;
};

}  // namespace obb::puzzle

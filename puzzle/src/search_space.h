// The search of search.h for one word count W of the board's bit strings.
#pragma once

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "bits.h"
#include "puzzle/search.h"
#include "search_lines.h"

namespace obb::puzzle {

template <int W>
class SearchSpace {
 public:
  SearchSpace(const Board& board, const SearchLimits& limits, SearchGraph& graph)
      : n_(board.size),
        k_(static_cast<int>(board.pieces.size())),
        limits_(limits),
        g_(graph),
        barrier_lines_(board.size),
        lines_(board.size) {
    const int shifts[4] = {1, -1, n_, -n_};
    for (int d = 0; d < 4; ++d) {
      shift_[d] = shifts[d];
      dir_[d] = MOVE_DIRECTIONS[static_cast<std::size_t>(d)];
    }
    for (int i = 0; i < n_; ++i) {
      edge_[0].set(i * n_ + n_ - 1);
      edge_[1].set(i * n_);
      edge_[2].set((n_ - 1) * n_ + i);
      edge_[3].set(i);
    }
    for (Cell c : board.barriers) {
      barrier_.set(c.y * n_ + c.x);
      barrier_lines_.block(c.x, c.y);
    }
    if constexpr (STEPPED) {
      fixed_stop_[0] = edge_[0] | step<1>(barrier_);
      fixed_stop_[1] = edge_[1] | step<0>(barrier_);
      fixed_stop_[2] = edge_[2] | step<3>(barrier_);
      fixed_stop_[3] = edge_[3] | step<2>(barrier_);
    }
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
      const Piece& p = board.pieces[i];
      Bits<W> m;
      for (Cell c : p.cells)
        m.set(c.y * n_ + c.x);
      start_ |= m;
      id_.push_back(p.id);
      const auto piece = static_cast<std::uint8_t>(i);
      for (Cell c : p.cells) {
        const PieceCell cell{static_cast<std::int8_t>(c.x), static_cast<std::int8_t>(c.y), piece,
                             static_cast<std::int16_t>(c.y * n_ + c.x)};
        cells_.push_back(cell);
        for (int d = 0; d < 4; ++d) {
          if (!covers(m, c + dir_[d]))
            leads_[d].push_back(cell);
        }
      }
    }
    masks_.resize(static_cast<std::size_t>(k_));
    for (std::vector<int>& slide : slides_)
      slide.resize(static_cast<std::size_t>(k_));
    rep_slots_.resize(static_cast<std::size_t>(k_));
    moves_.reserve(4 * static_cast<std::size_t>(k_));
  }

  ~SearchSpace() {
    const std::size_t bytes = keys_.capacity() * sizeof(Bits<W>) +
                              offsets_.capacity() * sizeof(Offset) + keep_.capacity() +
                              (table_.capacity() + spare_.capacity()) * sizeof(Slot);
    if (bytes > KEPT_BYTES)
      store_ = Store{};
  }

  // The most bytes the search holds per board at its peak, for a board of `pieces` pieces: the
  // board's key, its rows of offsets and groups, its entries in the graph and, with recorded
  // edges, its start among them and its share of what optimal_solutions builds from them (edges
  // count apart: search_bytes_per_edge). Arrays that grow by doubling hold up to twice their
  // content and three times while one moves; the table holds up to four slots per board just
  // after it doubled, the old one kept as the spare.
  static std::size_t bytes_per_board(std::size_t pieces, bool record_edges) {
    std::size_t held = sizeof(Bits<W>) + pieces * (OFFSETS * sizeof(Offset) + sizeof(std::uint8_t));
    held += 2 * sizeof(std::uint32_t) + sizeof(Move) + sizeof(std::uint8_t);  // graph
    if (record_edges)
      held += 5 * sizeof(std::uint32_t);  // edge_begin; the reverse index, distances and queue
    return GROWTH * held + TABLE_SLOTS * sizeof(Slot);
  }

  void run() {
    keys_.clear();
    offsets_.assign(static_cast<std::size_t>(OFFSETS * k_), 0);
    keep_.resize(static_cast<std::size_t>(k_));
    for (int i = 0; i < k_; ++i)
      keep_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    table_.assign(1024, Slot{});
    table_changed();
    reserve_graph();
    const std::uint64_t start_hash = start_.hash();
    add_node(start_, start_hash, free_slot(start_hash), 0, Move{}, 0, k_ == 1);
    if (k_ == 1 && limits_.stop_at_solution) {
      finish(true, 1, 0);
      return;
    }
    std::uint64_t tried = 0;  // moves generated, the graph's count when the search ends
    for (std::uint32_t u = 0; u < g_.size(); ++u) {
      if (limits_.stop_after_solution_depth && g_.first_solved >= 0 &&
          g_.depth[u] >= g_.depth[static_cast<std::size_t>(g_.first_solved)]) {
        finish(false, u, tried);
        return;
      }
      if (limits_.record_edges)
        g_.edge_begin.push_back(static_cast<std::uint32_t>(g_.edge_to.size()));
      if (g_.solved[u])
        continue;
      load(u);
      const Bits<W> occupied = keys_[u];
      // First every move of the board, with the table slots of the boards they lead to fetched
      // ahead: the probes then wait for memory together instead of one after another.
      moves_.clear();
      if constexpr (STEPPED) {
        // The cells whose neighbour ahead is a piece's, per direction.
        const Bits<W> ahead[4] = {step<1>(occupied), step<0>(occupied), step<3>(occupied),
                                  step<2>(occupied)};
        for (int r : reps_) {
          const Bits<W>& own = masks_[static_cast<std::size_t>(r)];
          const Bits<W> rest = and_not(occupied, own);
          step_move<0>(r, own, rest, ahead[0]);
          step_move<1>(r, own, rest, ahead[1]);
          step_move<2>(r, own, rest, ahead[2]);
          step_move<3>(r, own, rest, ahead[3]);
        }
      } else {
        slide_lengths<0>(u);
        slide_lengths<1>(u);
        slide_lengths<2>(u);
        slide_lengths<3>(u);
        for (int r : reps_) {
          const Bits<W>& own = masks_[static_cast<std::size_t>(r)];
          const Bits<W> rest = and_not(occupied, own);
          for (int d = 0; d < 4; ++d) {
            if (const int steps = slides_[d][static_cast<std::size_t>(r)]; steps != 0)
              add_candidate(r, d, steps, rest, own.shift(steps * shift_[d]));
          }
        }
      }
      for (const Candidate& c : moves_) {
        if (limits_.record_edges && g_.edge_to.size() >= limits_.max_edges) {
          finish(false, u, tried);
          return;
        }
        const int r = c.rep;
        const int d = c.dir;
        const int steps = c.steps;
        const Bits<W>& key = c.key;
        ++tried;
        std::size_t empty = 0;
        if (std::uint32_t found = find(key, c.hash, empty); found != NONE) {
          if (limits_.record_edges)
            record_edge(found, move_of(r, d));
          continue;
        }
        const Move move = move_of(r, d);
        if (g_.size() >= limits_.max_states) {
          finish(false, u, tried);
          return;
        }
        const Bits<W> rest = and_not(occupied, masks_[static_cast<std::size_t>(r)]);
        const Bits<W> m = and_not(key, rest);  // the moved group's cells
        // The child's rows: the parent's, with the moved group's offsets advanced.
        const std::size_t child_row = keys_.size();
        if (keep_.size() < (child_row + 1) * static_cast<std::size_t>(k_))
          grow_rows();
        const Offset* parent_off = &offsets_[static_cast<std::size_t>(u) * OFFSETS * k_];
        const std::uint8_t* parent_keep = &keep_[static_cast<std::size_t>(u) * k_];
        Offset* child_off = &offsets_[child_row * OFFSETS * k_];
        std::uint8_t* child_keep = &keep_[child_row * k_];
        if constexpr (STEPPED) {
          const auto step = static_cast<Offset>(steps * shift_[d]);
          for (int i = 0; i < k_; ++i) {
            const int moved = -static_cast<int>(parent_keep[i] == r);  // all ones or none
            child_off[i] = static_cast<Offset>(parent_off[i] + (step & moved));
            child_keep[i] = parent_keep[i];
          }
        } else {
          const auto step_x = static_cast<Offset>(steps * dir_[d].x);
          const auto step_y = static_cast<Offset>(steps * dir_[d].y);
          for (int i = 0; i < k_; ++i) {
            const int moved = -static_cast<int>(parent_keep[i] == r);
            child_off[2 * i] = static_cast<Offset>(parent_off[2 * i] + (step_x & moved));
            child_off[2 * i + 1] = static_cast<Offset>(parent_off[2 * i + 1] + (step_y & moved));
            child_keep[i] = parent_keep[i];
          }
        }
        int groups = static_cast<int>(reps_.size());
        if (const Bits<W> around = neighbours(m); rest.intersects(around)) {
          int current = r;
          for (int h : reps_) {
            if (h == r || !masks_[static_cast<std::size_t>(h)].intersects(around))
              continue;
            const int keeper =
                id_[static_cast<std::size_t>(current)] < id_[static_cast<std::size_t>(h)] ? current
                                                                                          : h;
            for (int i = 0; i < k_; ++i) {
              const int g = child_keep[i];
              if (g == current || g == h)
                child_keep[i] = static_cast<std::uint8_t>(keeper);
            }
            current = keeper;
            --groups;
          }
        }
        const std::uint32_t child =
            add_node(key, c.hash, empty, u, move, g_.depth[u] + 1, groups == 1);
        record_edge(child, move);
        if (groups == 1 && limits_.stop_at_solution) {
          finish(false, u, tried);
          return;
        }
      }
    }
    finish(true, static_cast<std::uint32_t>(g_.size()), tried);
  }

 private:
  static constexpr std::uint32_t NONE = 0xffffffffu;
  static constexpr bool STEPPED = W <= 4;
  static constexpr std::size_t GROWTH = SEARCH_ARRAY_GROWTH;
  static constexpr std::size_t TABLE_SLOTS = 4;
  // Per board and piece, its offset from its start cells: on stepped boards as one bit number
  // (y * n + x), else as x and y.
  static constexpr int OFFSETS = STEPPED ? 1 : 2;
  using Offset = std::conditional_t<STEPPED, std::int16_t, std::int8_t>;

  Bits<W> neighbours(const Bits<W>& m) const {
    if constexpr (STEPPED) {
      return step<0>(and_not(m, edge_[0])) | step<1>(and_not(m, edge_[1])) |
             step<2>(and_not(m, edge_[2])) | step<3>(and_not(m, edge_[3]));
    } else {
      return and_not(m, edge_[0]).shl(1) | and_not(m, edge_[1]).shr(1) |
             and_not(m, edge_[2]).shl(n_) | and_not(m, edge_[3]).shr(n_);
    }
  }

  bool covers(const Bits<W>& m, Cell c) const {
    return c.x >= 0 && c.y >= 0 && c.x < n_ && c.y < n_ && m.test(c.y * n_ + c.x);
  }

  // Rebuilds the groups of node u: the representatives in board order, each one's cells, and the
  // blocked lines.
  void load(std::uint32_t u) {
    // data() + offset: a board without pieces has empty tables.
    const Offset* off = offsets_.data() + static_cast<std::size_t>(u) * OFFSETS * k_;
    const std::uint8_t* keep = keep_.data() + static_cast<std::size_t>(u) * k_;
    int groups = 0;
    for (int i = 0; i < k_; ++i) {
      if (keep[i] == i) {
        rep_slots_[static_cast<std::size_t>(groups++)] = i;
        masks_[static_cast<std::size_t>(i)] = Bits<W>{};
      }
    }
    reps_ = {rep_slots_.data(), static_cast<std::size_t>(groups)};
    if constexpr (STEPPED) {
      for (const PieceCell& c : cells_)
        masks_[keep[c.piece]].set(c.at + off[c.piece]);
    } else {
      lines_.copy_from(barrier_lines_);
      for (const PieceCell& c : cells_) {
        const int x = c.x + off[2 * c.piece];
        const int y = c.y + off[2 * c.piece + 1];
        masks_[keep[c.piece]].set(y * n_ + x);
        lines_.block(x, y);
      }
    }
  }

  // A set moved one cell in direction D (stepped boards are at most 16 cells wide).
  template <int D>
  Bits<W> step(const Bits<W>& m) const {
    if constexpr (D == 0)
      return m.shl_near(1);
    else if constexpr (D == 1)
      return m.shr_near(1);
    else if constexpr (D == 2)
      return m.shl_near(n_);
    else
      return m.shr_near(n_);
  }

  // A move of the board, its table slot fetched ahead. Inlined, as are the slides: the moved cells
  // then stay in registers (handed over through memory, their reload stalled on the stores).
  [[gnu::always_inline]] void add_candidate(int r, int d, int steps, const Bits<W>& rest,
                                            const Bits<W>& m) {
    const Bits<W> key = rest | m;
    const std::uint64_t h = key.hash();
    __builtin_prefetch(&slots_[h & mask_]);
    moves_.push_back({key, h, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(d),
                      static_cast<std::uint8_t>(steps)});
  }

  // On boards of a few words a slide is stepped: a step is a shift and a test of those words,
  // cheaper than looking the cells up in the lines. A cell stops the slide when it is in
  // fixed_stop_ (on the edge ahead, or a barrier ahead) or its neighbour ahead (`ahead`: a piece's)
  // is not the group's own (whose cells move away). No two groups touch between moves, so only
  // fixed_stop_ can hold a group where it is.
  template <int D>
  [[gnu::always_inline]] void step_move(int r, const Bits<W>& own, const Bits<W>& rest,
                                        const Bits<W>& ahead) {
    if (own.intersects(fixed_stop_[D]))
      return;
    const Bits<W> stop = fixed_stop_[D] | and_not(ahead, step<D ^ 1>(own));
    Bits<W> m = step<D>(own);
    int steps = 1;
    while (!m.intersects(stop)) {
      m = step<D>(m);
      ++steps;
    }
    add_candidate(r, D, steps, rest, m);
  }

  // How far each group of loaded node u slides in direction D: the shortest free run ahead of its
  // cells. A run that stops at a cell of the group itself is passed over: the cell at the far end
  // of that stretch of the group is the one that stops it.
  template <int D>
  void slide_lengths(std::uint32_t u) {
    const int n = n_;
    const Offset* off = offsets_.data() + static_cast<std::size_t>(u) * OFFSETS * k_;
    const std::uint8_t* keep = keep_.data() + static_cast<std::size_t>(u) * k_;
    const std::uint64_t* lines = D < 2 ? lines_.rows() : lines_.cols();
    const Bits<W>* masks = masks_.data();
    int* best = slides_[D].data();
    std::fill_n(best, k_, n);
    for (const PieceCell& c : leads_[D]) {
      const int x = c.x + off[2 * c.piece];
      const int y = c.y + off[2 * c.piece + 1];
      const int g = keep[c.piece];
      // Along the line the move runs on: from p to the first blocked cell q beyond it.
      constexpr bool across = D < 2;
      const int p = across ? x : y;
      const std::uint64_t line = lines[across ? y : x];
      const int q =
          (D & 1) == 0 ? BlockedLines::next_above(line, p, n) : BlockedLines::next_below(line, p);
      const int gap = (D & 1) == 0 ? q - p - 1 : p - q - 1;
      // Without branches: whether q holds a blocked cell rather than the edge, and whether it is
      // the group's own (cell 0 stands in for the edge, its answer dropped).
      const int inside = static_cast<unsigned>(q) < static_cast<unsigned>(n);
      const int stop = q & -inside;
      const int own =
          inside & static_cast<int>(masks[g].test(across ? y * n + stop : stop * n + x));
      const int length = gap + ((n - gap) & -own);  // a stop at its own cell sets no limit
      const int diff = length - best[g];
      best[g] += diff & (diff >> 31);  // the smaller of the two
    }
  }

  // Open addressing with linear probing. Small keys live in the table itself, so that a probe
  // touches one cache line; large ones are confirmed against keys_ after a 32-bit tag matches.
  static constexpr bool INLINE_KEYS = W <= 4;
  struct InlineSlot {
    Bits<W> key;
    std::uint32_t index = 0;  // node + 1; 0 is empty
    std::uint32_t spot = 0;   // the low bits of the key's hash, to move it when the table grows
  };
  struct TagSlot {
    std::uint32_t index = 0;  // node + 1; 0 is empty
    std::uint32_t tag = 0;
  };
  using Slot = std::conditional_t<INLINE_KEYS, InlineSlot, TagSlot>;

  bool holds(const Slot& slot, const Bits<W>& key, std::uint64_t h) const {
    if constexpr (INLINE_KEYS) {
      (void)h;
      return slot.key == key;
    } else {
      return slot.tag == static_cast<std::uint32_t>(h >> 32) && keys_[slot.index - 1] == key;
    }
  }

  // The node whose board is `key`, or NONE with `empty` set to the free slot that ends its probe.
  std::uint32_t find(const Bits<W>& key, std::uint64_t h, std::size_t& empty) const {
    for (std::size_t slot = h & mask_;; slot = (slot + 1) & mask_) {
      const Slot& e = slots_[slot];
      if (e.index == 0) {
        empty = slot;
        return NONE;
      }
      if (holds(e, key, h))
        return e.index - 1;
    }
  }

  // Puts node `index` in `slot`, a free one.
  void insert(std::uint32_t index, std::uint64_t h, std::size_t slot) {
    Slot& e = slots_[slot];
    e.index = index + 1;
    if constexpr (INLINE_KEYS) {
      e.key = keys_[index];
      e.spot = static_cast<std::uint32_t>(h);
    } else {
      e.tag = static_cast<std::uint32_t>(h >> 32);
    }
  }

  std::size_t free_slot(std::uint64_t h) const {
    std::size_t slot = h & mask_;
    while (slots_[slot].index != 0)
      slot = (slot + 1) & mask_;
    return slot;
  }

  void table_changed() {
    slots_ = table_.data();
    mask_ = table_.size() - 1;
  }

  // Twice the slots, the boards so far put back: inline slots by the hash bits they keep, others by
  // their key's hash.
  void grow_table() {
    std::swap(table_, spare_);
    table_.assign(spare_.size() * 2, Slot{});
    table_changed();
    if constexpr (INLINE_KEYS) {
      for (const Slot& e : spare_) {
        if (e.index != 0)
          slots_[free_slot(e.spot)] = e;
      }
    } else {
      for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        const std::uint64_t h = keys_[i].hash();
        insert(i, h, free_slot(h));
      }
    }
  }

  // The large tables, kept by each thread from one search to the next: many small searches in a
  // row would otherwise map and fault in their memory afresh each time. A search that grew them
  // past KEPT_BYTES lets them go.
  // Tables of up to DENSE_SLOTS slots are kept at most half full, larger ones three quarters: a
  // short probe pays while the table is near the processor, less so once it is far out in memory.
  static constexpr std::size_t DENSE_SLOTS = std::size_t{1} << 20;
  static constexpr std::size_t RESERVED_BOARDS = std::size_t{1} << 15;
  static constexpr std::size_t KEPT_BYTES = std::size_t{64} << 20;
  struct Store {
    std::vector<Bits<W>> keys;
    std::vector<Offset> offsets;
    std::vector<std::uint8_t> keep;
    std::vector<Slot> table;
    std::vector<Slot> spare;  // the table before it last grew
  };
  static Store& store() {
    thread_local Store s;
    return s;
  }

  // Room for twice as many rows in offsets_ and keep_ (their sizes run ahead of the boards).
  void grow_rows() {
    offsets_.resize(offsets_.size() * 2);
    keep_.resize(keep_.size() * 2);
  }

  // Room in the graph for the boards of a search of the size the campaign builder runs by the
  // thousand, so that those never move their arrays; larger ones grow from there.
  void reserve_graph() {
    const std::size_t boards = std::min(limits_.max_states, RESERVED_BOARDS);
    g_.parent.reserve(boards);
    g_.via.reserve(boards);
    g_.depth.reserve(boards);
    g_.solved.reserve(boards);
    if (limits_.record_edges) {
      g_.edge_begin.reserve(boards + 1);
      g_.edge_to.reserve(4 * boards);
      g_.edge_move.reserve(4 * boards);
    }
  }

  // Adds the board `key`, whose rows in offsets_ and keep_ are already written, in the free table
  // slot `slot` (looked up anew if the table grows).
  [[gnu::always_inline]] std::uint32_t add_node(const Bits<W>& key, std::uint64_t h,
                                                std::size_t slot, std::uint32_t parent, Move via,
                                                std::uint32_t depth, bool solved) {
    const auto index = static_cast<std::uint32_t>(keys_.size());
    if (const std::size_t fill = keys_.size() + 1;
        table_.size() < DENSE_SLOTS ? fill * 2 > table_.size() : fill * 4 > table_.size() * 3) {
      grow_table();
      slot = free_slot(h);
    }
    keys_.push_back(key);
    g_.parent.push_back(parent);
    g_.via.push_back(via);
    g_.depth.push_back(depth);
    g_.solved.push_back(solved ? 1 : 0);
    if (solved && g_.first_solved < 0)
      g_.first_solved = index;
    insert(index, h, slot);
    return index;
  }

  Move move_of(int r, int d) const { return {id_[static_cast<std::size_t>(r)], dir_[d]}; }

  void record_edge(std::uint32_t to, Move move) {
    if (!limits_.record_edges)
      return;
    g_.edge_to.push_back(to);
    g_.edge_move.push_back(move);
  }

  void finish(bool complete, std::uint32_t expanded, std::uint64_t tried) {
    g_.moves_tried = tried;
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
  Bits<W> fixed_stop_[4];  // per direction, the cells on the edge ahead or with a barrier ahead
  BlockedLines barrier_lines_;
  BlockedLines lines_;  // of the loaded node
  Bits<W> start_;       // the movable cells of the start board
  std::vector<int> id_;
  // The pieces' cells at the start, and per direction those whose neighbour that way is not the
  // piece's own.
  struct PieceCell {
    std::int8_t x;
    std::int8_t y;
    std::uint8_t piece;
    std::int16_t at;  // y * n + x
  };
  std::vector<PieceCell> cells_;
  std::vector<PieceCell> leads_[4];
  Store& store_ = store();
  std::vector<Bits<W>>& keys_ = store_.keys;
  // Per board, each piece's offset from its start cells (see OFFSETS) and the representative of its
  // group.
  std::vector<Offset>& offsets_ = store_.offsets;
  std::vector<std::uint8_t>& keep_ = store_.keep;
  std::vector<Slot>& table_ = store_.table;
  std::vector<Slot>& spare_ = store_.spare;
  Slot* slots_ = nullptr;  // table_'s slots and their number less one, kept at hand
  std::size_t mask_ = 0;
  std::vector<int> rep_slots_;
  std::span<const int> reps_;  // the loaded node's representatives, in rep_slots_
  std::vector<Bits<W>> masks_;
  std::vector<int> slides_[4];  // per direction, each loaded group's slide length (not stepped)
  struct Candidate {
    Bits<W> key;  // the board after the move
    std::uint64_t hash;
    std::uint8_t rep;
    std::uint8_t dir;
    std::uint8_t steps;  // at most 63
  };
  std::vector<Candidate> moves_;
};

}  // namespace obb::puzzle

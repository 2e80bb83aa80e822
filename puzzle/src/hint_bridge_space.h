// The bridge search of hint_bridge.h for one word count W of the piece strings. Boards live one
// after another in flat arrays in the order they were found, which is also the queue order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bits.h"
#include "hint_masks.h"
#include "puzzle/hint_bridge.h"

namespace obb::puzzle {

struct BridgeNode {
  std::uint32_t first_piece = 0;  // index into the ids, and of the piece's string in the words
  std::uint32_t pieces = 0;
  int depth = 0;
  Move first_move;
  std::uint64_t hash = 0;
};

// The arrays of one search. Each thread keeps one per word count and reuses it, so that a search
// works in memory it already holds instead of fresh pages.
template <int W>
struct BridgeArena {
  std::vector<BridgeNode> nodes;
  std::vector<int> ids;
  std::vector<std::uint64_t> words;
  HintSlots visited;
  std::vector<Bits<W>> masks;
  std::vector<std::uint64_t> hashes;
  std::vector<char> gone;
  std::vector<std::size_t> absorbed;
};

template <int W>
class BridgeSpace {
 public:
  using Node = BridgeNode;

  BridgeSpace(const Board& start, const SolutionAtlas& atlas, BridgeArena<W>& arena)
      : n_(start.size),
        atlas_(atlas.grid_size() == start.size ? &atlas : nullptr),
        nodes_(arena.nodes),
        ids_(arena.ids),
        words_(arena.words),
        visited_(arena.visited),
        masks_(arena.masks),
        hashes_(arena.hashes),
        gone_(arena.gone),
        absorbed_(arena.absorbed) {
    nodes_.clear();
    ids_.clear();
    words_.clear();
    const int shifts[4] = {1, -1, n_, -n_};
    for (int d = 0; d < 4; ++d)
      shift_[d] = shifts[d];
    for (int i = 0; i < n_; ++i) {
      edge_[0].set(i * n_ + n_ - 1);
      edge_[1].set(i * n_);
      edge_[2].set((n_ - 1) * n_ + i);
      edge_[3].set(i);
    }
    for (Cell c : start.barriers) {
      if (c.x >= 0 && c.y >= 0 && c.x < n_ && c.y < n_)
        barrier_.set(c.y * n_ + c.x);
    }
    for (const Piece& p : start.pieces) {
      hint_masks::append_piece(p, n_, words_);
      ids_.push_back(p.id);
    }
    const std::size_t expected = 2 * BRIDGE_MAX_BOARDS;
    const std::uint64_t hash = hint_masks::board_hash(words_.data(), start.pieces.size(), W);
    nodes_.push_back({0, static_cast<std::uint32_t>(start.pieces.size()), 0, Move{}, hash});
    visited_.clear(expected);
    visited_.insert(hash, 0);
  }

  BridgeResult run() {
    BridgeResult result;
    int best_cost = 999999;
    std::size_t head = 0;
    while (head < nodes_.size() && result.boards_taken < BRIDGE_MAX_BOARDS) {
      const std::uint32_t u = static_cast<std::uint32_t>(head++);
      ++result.boards_taken;
      const Node node = nodes_[u];
      const std::optional<Move> first =
          u == 0 ? std::nullopt : std::optional<Move>(node.first_move);
      if (atlas_ != nullptr) {
        const AtlasEntry* entry =
            atlas_->find(node.hash, node.pieces, words_.data() + word_at(node));
        if (entry != nullptr && node.depth + entry->moves_to_win < best_cost) {
          best_cost = node.depth + entry->moves_to_win;
          result.first_move = first;
          if (node.depth <= 1)
            break;
        }
      }
      if (node.pieces == 1) {
        result.first_move = first;
        break;
      }
      if (node.depth >= BRIDGE_MAX_DEPTH)
        continue;
      expand(u);
    }
    return result;
  }

 private:
  static std::size_t word_at(const Node& node) {
    return static_cast<std::size_t>(node.first_piece) * W;
  }

  Bits<W> neighbours(const Bits<W>& m) const {
    return and_not(m, edge_[0]).shl(1) | and_not(m, edge_[1]).shr(1) |
           and_not(m, edge_[2]).shl(n_) | and_not(m, edge_[3]).shr(n_);
  }

  void expand(std::uint32_t u) {
    const Node node = nodes_[u];
    const std::size_t k = node.pieces;
    masks_.resize(k);
    hashes_.resize(k);
    gone_.assign(k, 0);
    Bits<W> occupied;
    for (std::size_t i = 0; i < k; ++i) {
      for (int w = 0; w < W; ++w)
        masks_[i].w[static_cast<std::size_t>(w)] = words_[word_at(node) + i * W + w];
      hashes_[i] = hint_masks::piece_hash(masks_[i].w.data(), W);
      occupied |= masks_[i];
    }
    occupied_ = occupied;
    const Bits<W> blocked = occupied | barrier_;
    for (std::size_t i = 0; i < k; ++i) {
      const Bits<W>& own = masks_[i];
      const Bits<W> others = and_not(blocked, own);
      for (int d = 0; d < 4; ++d) {
        Bits<W> m = own;
        bool moved = false;
        while (!m.intersects(edge_[d])) {
          const Bits<W> next = m.shift(shift_[d]);
          if (next.intersects(others))
            break;
          m = next;
          moved = true;
        }
        if (!moved)
          continue;
        const int id = ids_[node.first_piece + i];
        add_child(
            u, i, m,
            u == 0 ? Move{id, MOVE_DIRECTIONS[static_cast<std::size_t>(d)]} : node.first_move);
      }
    }
  }

  // Queues the board after piece i of node u slid to m and merged, unless its key was seen.
  void add_child(std::uint32_t u, std::size_t i, const Bits<W>& m, const Move& first) {
    const Node node = nodes_[u];
    const std::size_t k = node.pieces;
    const int* ids = ids_.data() + node.first_piece;
    // The merged piece: the moved one and every piece it touches, under the smallest id, in the
    // place of the piece that had it. Pieces it absorbs are marked in gone_ (the moved one too).
    Bits<W> merged = m;
    std::uint64_t hash = node.hash - hashes_[i];
    std::size_t keeper = i;
    absorbed_.clear();
    const Bits<W> around = neighbours(m);
    if (and_not(occupied_, masks_[i]).intersects(around)) {
      for (std::size_t j = 0; j < k; ++j) {
        if (j == i || !masks_[j].intersects(around))
          continue;
        absorbed_.push_back(j);
        gone_[j] = 1;
        merged |= masks_[j];
        hash -= hashes_[j];
        if (ids[j] < ids[keeper])
          keeper = j;
      }
    }
    hash += hint_masks::piece_hash(merged.w.data(), W);
    gone_[i] = 1;
    const std::size_t pieces = k - absorbed_.size();
    auto in_child = [&](const std::uint64_t* words) {
      Bits<W> x;
      for (int w = 0; w < W; ++w)
        x.w[static_cast<std::size_t>(w)] = words[w];
      if (x == merged)
        return true;
      for (std::size_t j = 0; j < k; ++j) {
        if (gone_[j] == 0 && masks_[j] == x)
          return true;
      }
      return false;
    };
    const std::uint32_t seen = visited_.find(hash, [&](std::uint32_t v) {
      const Node& other = nodes_[v];
      if (other.pieces != pieces)
        return false;
      const std::uint64_t* words = words_.data() + word_at(other);
      for (std::size_t p = 0; p < pieces; ++p) {
        if (!in_child(words + p * W))
          return false;
      }
      return true;
    });
    if (seen == HintSlots::NONE) {
      const auto index = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back({static_cast<std::uint32_t>(ids_.size()), static_cast<std::uint32_t>(pieces),
                        node.depth + 1, first, hash});
      for (std::size_t j = 0; j < k; ++j) {
        if (j != keeper && gone_[j] != 0)
          continue;
        ids_.push_back(ids[j]);
        const Bits<W>& mask = j == keeper ? merged : masks_[j];
        for (int w = 0; w < W; ++w)
          words_.push_back(mask.w[static_cast<std::size_t>(w)]);
        ids = ids_.data() + node.first_piece;  // the push may have moved the ids
      }
      visited_.insert(hash, index);
    }
    gone_[i] = 0;
    for (std::size_t j : absorbed_)
      gone_[j] = 0;
  }

  int n_;
  const SolutionAtlas* atlas_;
  int shift_[4] = {};
  Bits<W> edge_[4];
  Bits<W> barrier_;
  std::vector<Node>& nodes_;
  std::vector<int>& ids_;
  std::vector<std::uint64_t>& words_;
  HintSlots& visited_;
  // Scratch for the node being expanded and the child being built.
  std::vector<Bits<W>>& masks_;
  std::vector<std::uint64_t>& hashes_;
  Bits<W> occupied_;
  std::vector<char>& gone_;
  std::vector<std::size_t>& absorbed_;
};

}  // namespace obb::puzzle

// The solution atlas: every board that a level's solution files pass through, known without regard
// to piece ids, with the fewest moves any file still needed from it and the move that file played
// next. Next-move hints answer from it and search towards it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/hint_slots.h"

namespace obb::puzzle {

struct AtlasEntry {
  int moves_to_win = 0;
  std::optional<Move> next_move;  // board direction; none for a file's last board
  bool operator==(const AtlasEntry&) const = default;
};

class SolutionAtlas {
 public:
  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }
  int grid_size() const { return grid_size_; }

  // The entry of the board's key, or nullptr. Boards of another size are never in the atlas.
  const AtlasEntry* find(const Board& board) const;

  // The entry of a board given in the compact form of the searches: `pieces` piece strings of
  // words_per_piece() words each, any order, with the sum of their hashes.
  const AtlasEntry* find(std::uint64_t hash, std::size_t pieces, const std::uint64_t* words) const;
  int words_per_piece() const { return words_per_piece_; }

  // Writes the entry when the board's key is absent or holds a larger count. Boards of another
  // size, and boards the compact form cannot hold (cells off the board or shared), are left out:
  // play never reaches them.
  void offer(const Board& board, const AtlasEntry& entry);

  // An empty atlas for boards of n x n cells.
  SolutionAtlas() : SolutionAtlas(DEFAULT_GRID_SIZE) {}
  explicit SolutionAtlas(int n);

 private:
  struct Record {
    std::uint64_t hash = 0;
    std::size_t first_word = 0;
    std::size_t pieces = 0;
    AtlasEntry entry;
  };
  std::uint32_t lookup(std::uint64_t hash, std::size_t pieces, const std::uint64_t* words) const;

  int grid_size_;
  int words_per_piece_;
  std::vector<Record> records_;
  std::vector<std::uint64_t> words_;
  HintSlots slots_;
};

// The atlas of a level: each solution's moves (board directions) replayed from the initial board
// with an alias map of its own. A move whose id (after one alias lookup) is not on the board is
// skipped; a blocked move repeats the board with a count one smaller.
SolutionAtlas build_solution_atlas(const Board& initial,
                                   const std::vector<std::vector<Move>>& solutions);

}  // namespace obb::puzzle

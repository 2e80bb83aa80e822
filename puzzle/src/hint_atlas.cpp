/*
 * Keeps the boards met along known solutions, each with the fewest moves left and the move played
 * next, and finds them again by their set of pieces. The builder replays each solution and offers
 * every board it passes through; the lookups then answer from the stored records. The piece
 * strings of all records share one array, and a record holds the offset of its first string.
 */
#include "puzzle/hint_atlas.h"

#include "hint_masks.h"
#include "puzzle/rules.h"

namespace obb::puzzle {

SolutionAtlas::SolutionAtlas(int n) : grid_size_(n), words_per_piece_(hint_masks::words_for(n)) {
  slots_.clear();
}

// An equal hash does not prove an equal board, so the strings are compared too. The piece count is
// checked first because same_pieces reads that many strings from both sides.
std::uint32_t SolutionAtlas::lookup(std::uint64_t hash, std::size_t pieces,
                                    const std::uint64_t* words) const {
  return slots_.find(hash, [&](std::uint32_t r) {
    const Record& rec = records_[r];
    return rec.pieces == pieces &&
           hint_masks::same_pieces(words_.data() + rec.first_word, words, pieces, words_per_piece_);
  });
}

// The result points into records_, so a later offer that adds a record can invalidate it.
const AtlasEntry* SolutionAtlas::find(std::uint64_t hash, std::size_t pieces,
                                      const std::uint64_t* words) const {
  const std::uint32_t r = lookup(hash, pieces, words);
  return r == HintSlots::NONE ? nullptr : &records_[r].entry;
}

const AtlasEntry* SolutionAtlas::find(const Board& board) const {
  if (board.size != grid_size_ || !hint_masks::fits(board))
    return nullptr;
  std::vector<std::uint64_t> words;
  for (const Piece& p : board.pieces)
    hint_masks::append_piece(p, board.size, words);
  const std::uint64_t hash =
      hint_masks::board_hash(words.data(), board.pieces.size(), words_per_piece_);
  return find(hash, board.pieces.size(), words.data());
}

void SolutionAtlas::offer(const Board& board, const AtlasEntry& entry) {
  if (board.size != grid_size_ || !hint_masks::fits(board))
    return;
  // The strings go straight to the end of words_, where they stay if the board is new; a known
  // board is undone by cutting back to this offset. Pointers are taken only after the appends,
  // which may reallocate.
  const std::size_t first = words_.size();
  for (const Piece& p : board.pieces)
    hint_masks::append_piece(p, board.size, words_);
  const std::size_t pieces = board.pieces.size();
  const std::uint64_t hash =
      hint_masks::board_hash(words_.data() + first, pieces, words_per_piece_);
  const std::uint32_t r = lookup(hash, pieces, words_.data() + first);
  if (r != HintSlots::NONE) {
    words_.resize(first);
    if (entry.moves_to_win < records_[r].entry.moves_to_win)
      records_[r].entry = entry;
    return;
  }
  // The slot stores the index that the record gets from the push_back that follows.
  slots_.insert(hash, static_cast<std::uint32_t>(records_.size()));
  records_.push_back({hash, first, pieces, entry});
}

SolutionAtlas build_solution_atlas(const Board& initial,
                                   const std::vector<std::vector<Move>>& solutions) {
  SolutionAtlas atlas(initial.size);
  for (const std::vector<Move>& moves : solutions) {
    Board board = initial;
    AliasMap aliases;
    // The boards the file passes through, each with the move the file played next.
    std::vector<std::pair<Board, std::optional<Move>>> history;
    history.emplace_back(board, moves.empty() ? std::nullopt : std::optional<Move>(moves[0]));
    for (std::size_t i = 0; i < moves.size(); ++i) {
      // A move that cannot be applied adds no board, so it does not count towards the moves left.
      if (!apply_recorded_move(board, moves[i], aliases))
        continue;
      history.emplace_back(board,
                           i + 1 < moves.size() ? std::optional<Move>(moves[i + 1]) : std::nullopt);
    }
    const int count = static_cast<int>(history.size());
    for (int i = 0; i < count; ++i) {
      const auto& [seen, next] = history[static_cast<std::size_t>(i)];
      // With four boards in the history, the first gets 3 moves left and the last gets 0.
      atlas.offer(seen, {count - 1 - i, next});
    }
  }
  return atlas;
}

}  // namespace obb::puzzle

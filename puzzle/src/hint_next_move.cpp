/*
 * Chooses the hint for a board by trying sources in a fixed order: the solved check, the atlas,
 * then the bridge search. If none gives a move, it tells a blocked board from one that is merely
 * off route.
 */
#include "puzzle/hint_next_move.h"

#include "puzzle/hint_bridge.h"
#include "puzzle/rules.h"

namespace obb::puzzle {

// The atlas ignores ids, so the recorded id may not suit this board. Each piece is tried in the
// recorded direction until one reaches a board exactly one move nearer: from 5 moves left, one
// with 4. If none does, the recorded move is returned.
Move recorded_move_on_board(const Board& board, const AtlasEntry& entry,
                            const SolutionAtlas& atlas) {
  const Move recorded = entry.next_move.value_or(Move{});
  const int aim = entry.moves_to_win - 1;
  for (const Piece& p : board.pieces) {
    const Move candidate{p.id, recorded.dir};
    const AtlasEntry* next = atlas.find(apply_move(board, candidate));
    if (next != nullptr && next->moves_to_win == aim)
      return candidate;
  }
  return recorded;
}

NextMoveHint choose_next_move(const Board& board, const SolutionAtlas& atlas) {
  if (board.is_solved())
    return {NextMoveOutcome::SOLVED, {}};
  // An entry with no moves left or no next move falls through to the bridge search.
  if (const AtlasEntry* entry = atlas.find(board);
      entry != nullptr && entry->moves_to_win > 0 && entry->next_move) {
    return {NextMoveOutcome::ATLAS_MOVE, recorded_move_on_board(board, *entry, atlas)};
  }
  if (const BridgeResult bridge = bridge_search(board, atlas); bridge.first_move)
    return {NextMoveOutcome::BRIDGE_MOVE, *bridge.first_move};
  if (generate_valid_moves(board).empty())
    return {NextMoveOutcome::BLOCKED, {}};
  return {NextMoveOutcome::OFF_ROUTE, {}};
}

}  // namespace obb::puzzle

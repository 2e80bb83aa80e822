// The next-move and final-shape hints written as plainly as the game's description reads: text
// keys, maps, a queue of whole boards, the literal board rules. Slow on purpose; the tests and the
// benchmark hold the fast hint functions against it.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "puzzle/hint_next_move.h"
#include "puzzle/reference_rules.h"

namespace obb::puzzle::reference {

// One position on a recorded solution. The distance is the smallest that any solution gives from
// there, and the next move is empty at a solution's last position. The move's piece id is the one
// used in the recording.
struct HintAtlasEntry {
  int moves_to_win = 0;
  std::optional<Move> next_move_ref;
};
using HintAtlas = std::map<std::string, HintAtlasEntry>;

// One recorded move: one alias lookup, slide (its own cells when blocked), merge.
inline bool replay_move(Board& board, const Move& move, AliasMap& aliases) {
  int id = move.id;
  if (aliases.count(id) != 0)
    id = aliases[id];
  // A piece still missing after the alias lookup leaves the board untouched, and false tells the
  // atlas builder to record no position for the move.
  if (board.find(id) == nullptr)
    return false;
  board.find(id)->cells = reference::slide_destination(board, id, move.dir);
  reference::merge_with_aliases(board, id, aliases);
  // True even when the slide was blocked, so such a move still adds a position and counts towards
  // the distance.
  return true;
}

inline HintAtlas rebuild_solution_atlas(const Board& initial,
                                        const std::vector<std::vector<Move>>& solutions) {
  HintAtlas atlas;
  for (const std::vector<Move>& moves : solutions) {
    Board board = initial;
    AliasMap aliases;
    std::vector<std::pair<std::string, std::optional<Move>>> history;
    history.push_back({reference::canonical_key(board),
                       moves.empty() ? std::nullopt : std::optional<Move>(moves[0])});
    for (std::size_t i = 0; i < moves.size(); ++i) {
      if (replay_move(board, moves[i], aliases)) {
        history.push_back({reference::canonical_key(board), i + 1 < moves.size()
                                                                ? std::optional<Move>(moves[i + 1])
                                                                : std::nullopt});
      }
    }
    // Distances count back from the last position reached: three replayed moves give h = 4 and
    // distances 3, 2, 1, 0. They can be set only now, because skipped moves shorten the history.
    const int h = static_cast<int>(history.size());
    for (int i = 0; i < h; ++i) {
      const int to_win = h - 1 - i;
      auto it = atlas.find(history[static_cast<std::size_t>(i)].first);
      // A key met again, in this solution or another, keeps its shortest distance together with
      // the move that belongs to it; on a tie the earlier entry stays.
      if (it == atlas.end() || to_win < it->second.moves_to_win) {
        atlas[history[static_cast<std::size_t>(i)].first] = {
            to_win, history[static_cast<std::size_t>(i)].second};
      }
    }
  }
  return atlas;
}

// The move is empty when nothing was found, and also when the search stopped on the starting
// board, which no move led to. The count includes the board on which the search ended.
struct BridgeOutcome {
  std::optional<Move> best_first_move;
  std::size_t taken = 0;
};

// Breadth-first search for a way back onto the atlas, minimising moves made plus moves left. A hit
// two moves away with 3 left costs 5 and replaces one that costs 6.
inline BridgeOutcome bridge_search(const Board& current, const HintAtlas& atlas) {
  struct Entry {
    Board board;
    std::optional<Move> first_move;
    int depth;
  };
  BridgeOutcome out;
  std::deque<Entry> queue{{current, std::nullopt, 0}};
  std::set<std::string> visited{reference::canonical_key(current)};
  int best_cost = 999999;
  while (!queue.empty() && out.taken < 1500) {
    Entry e = queue.front();
    queue.pop_front();
    ++out.taken;
    auto it = atlas.find(reference::canonical_key(e.board));
    if (it != atlas.end()) {
      const int cost = e.depth + it->second.moves_to_win;
      if (cost < best_cost) {
        best_cost = cost;
        out.best_first_move = e.first_move;
        // A hit on the start or one move away ends the search whatever its cost; deeper hits let
        // it go on looking for a cheaper one.
        if (e.depth == 0 || e.depth == 1)
          break;
      }
    }
    // A solved board ends the search and overrides any atlas hit held so far.
    if (e.board.pieces.size() == 1) {
      out.best_first_move = e.first_move;
      break;
    }
    // Boards four moves away are still looked up above, but not expanded.
    if (e.depth == 4)
      continue;
    for (const Move& m : reference::generate_valid_moves(e.board)) {
      Board next = reference::apply_move(e.board, m);
      std::string key = reference::canonical_key(next);
      if (visited.count(key) == 0) {
        visited.insert(key);
        // Each board carries the first move of its path, set at depth 1 and inherited below, so no
        // path has to be rebuilt.
        queue.push_back({next, e.first_move ? e.first_move : std::optional<Move>(m), e.depth + 1});
      }
    }
  }
  return out;
}

inline NextMoveHint choose_next_move(const Board& current, const HintAtlas& atlas) {
  if (current.pieces.size() == 1)
    return {NextMoveOutcome::SOLVED, {}};
  auto it = atlas.find(reference::canonical_key(current));
  // An entry with no moves left or no next move falls through to the searches below.
  if (it != atlas.end() && it->second.moves_to_win > 0 && it->second.next_move_ref) {
    const Move stored = *it->second.next_move_ref;
    const int aim = it->second.moves_to_win - 1;
    // The recorded id need not fit this board, so each piece is tried in the stored direction
    // until one lands exactly one move nearer: from 5 moves left, on an entry with 4. Failing
    // that, the stored move is returned as recorded.
    for (const Piece& p : current.pieces) {
      auto next =
          atlas.find(reference::canonical_key(reference::apply_move(current, {p.id, stored.dir})));
      if (next != atlas.end() && next->second.moves_to_win == aim)
        return {NextMoveOutcome::ATLAS_MOVE, {p.id, stored.dir}};
    }
    return {NextMoveOutcome::ATLAS_MOVE, stored};
  }
  if (auto bridge = bridge_search(current, atlas); bridge.best_first_move)
    return {NextMoveOutcome::BRIDGE_MOVE, *bridge.best_first_move};
  if (reference::generate_valid_moves(current).empty())
    return {NextMoveOutcome::BLOCKED, {}};
  return {NextMoveOutcome::OFF_ROUTE, {}};
}

// Moves that cannot be replayed are skipped, and the cells come out piece by piece, unsorted,
// however many pieces remain.
inline std::vector<Cell> simulate_solution_to_get_final_shape(const Board& initial,
                                                              const std::vector<Move>& moves) {
  Board board = initial;
  AliasMap aliases;
  for (const Move& m : moves)
    replay_move(board, m, aliases);
  std::vector<Cell> cells;
  for (const Piece& p : board.pieces) {
    for (Cell c : p.cells)
      cells.push_back(c);
  }
  return cells;
}

}  // namespace obb::puzzle::reference

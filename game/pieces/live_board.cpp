/*
 * Keeps the pieces of a board under keys that stay valid while their places in the lists shift.
 * The puzzle functions work on board_, and movable_ and fixed_ add what it does not hold. An entry
 * of movable_ belongs to the piece at the same place in board_.pieces, so the two lists have to
 * change together. The barrier cells are a flat copy of the cells in fixed_, renewed when those
 * change. With an unknown key, queries give a neutral answer and changes do nothing.
 */
#include "pieces/live_board.h"

#include <algorithm>
#include <utility>

#include "puzzle/play_steps.h"

namespace obb {

// next_key_ is not reset, so a key from before the clear cannot match a later piece.
void LiveBoard::clear() {
  board_.pieces.clear();
  board_.barriers.clear();
  movable_.clear();
  fixed_.clear();
}

LiveBoard::Key LiveBoard::add(std::vector<Cell> cells, const puzzle::PieceType& type, int id,
                              Color color) {
  const Key key = next_key_++;
  if (type.is_movable()) {
    board_.pieces.push_back({id, std::move(cells)});
    movable_.push_back({key, color});
  } else {
    // The newest fixed piece is the last, so its cells are the last of the barriers.
    board_.barriers.insert(board_.barriers.end(), cells.begin(), cells.end());
    // Comes after the barrier insert, because the move empties the cells.
    fixed_.push_back({key, type, id, color, std::move(cells)});
  }
  return key;
}

// A movable piece leaves both parallel lists at the same place. The barriers have no link back to
// their piece, so removing a fixed one means building them anew.
void LiveBoard::remove(Key key) {
  if (std::optional<std::size_t> place = movable_place(key)) {
    board_.pieces.erase(board_.pieces.begin() + static_cast<std::ptrdiff_t>(*place));
    movable_.erase(movable_.begin() + static_cast<std::ptrdiff_t>(*place));
    return;
  }
  if (std::erase_if(fixed_, [key](const Fixed& f) { return f.key == key; }) != 0)
    rebuild_barriers();
}

bool LiveBoard::contains(Key key) const {
  return movable_place(key).has_value() || fixed(key) != nullptr;
}

// Returns a reference into the board, or to a shared empty list for an unknown key. It should not
// be kept across a change of the board.
const std::vector<Cell>& LiveBoard::cells(Key key) const {
  static const std::vector<Cell> none;
  if (std::optional<std::size_t> place = movable_place(key))
    return board_.pieces[*place].cells;
  const Fixed* f = fixed(key);
  return f != nullptr ? f->cells : none;
}

void LiveBoard::set_cells(Key key, std::vector<Cell> cells) {
  if (std::optional<std::size_t> place = movable_place(key)) {
    board_.pieces[*place].cells = std::move(cells);
  } else if (Fixed* f = fixed(key)) {
    f->cells = std::move(cells);
    rebuild_barriers();
  }
}

// An unknown key also answers movable; contains tells the two apart.
puzzle::PieceType LiveBoard::type(Key key) const {
  const Fixed* f = fixed(key);
  return f != nullptr ? f->type : puzzle::PieceType::movable();
}

int LiveBoard::id(Key key) const {
  if (std::optional<std::size_t> place = movable_place(key))
    return board_.pieces[*place].id;
  const Fixed* f = fixed(key);
  return f != nullptr ? f->id : -1;
}

Color LiveBoard::color(Key key) const {
  if (std::optional<std::size_t> place = movable_place(key))
    return movable_[*place].color;
  const Fixed* f = fixed(key);
  return f != nullptr ? f->color : Color{};
}

void LiveBoard::set_color(Key key, Color color) {
  if (std::optional<std::size_t> place = movable_place(key)) {
    movable_[*place].color = color;
  } else if (Fixed* f = fixed(key)) {
    f->color = color;
  }
}

bool LiveBoard::occupied_by_others(Key key, Cell cell) const {
  auto covers = [cell](const std::vector<Cell>& cells) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  };
  for (std::size_t i = 0; i < movable_.size(); ++i) {
    if (movable_[i].key != key && covers(board_.pieces[i].cells))
      return true;
  }
  return std::any_of(fixed_.begin(), fixed_.end(),
                     [&](const Fixed& f) { return f.key != key && covers(f.cells); });
}

// Takes the cells from the caller, so they need not be the piece's stored ones.
int LiveBoard::free_steps(Key key, const std::vector<Cell>& cells, Cell dir) const {
  if (std::optional<std::size_t> place = movable_place(key))
    return puzzle::free_steps(board_, *place, cells, dir);
  // A piece that is not movable is among the barrier cells: without its own cells it cannot block
  // itself.
  puzzle::Board others = board_;
  // Works on a copy, so the live barrier list stays complete.
  others.barriers.clear();
  for (const Fixed& f : fixed_) {
    if (f.key != key)
      others.barriers.insert(others.barriers.end(), f.cells.begin(), f.cells.end());
  }
  return puzzle::free_steps(others, puzzle::NO_PIECE, cells, dir);
}

// Moves without testing for room in the fixed case; free_steps is the query for that.
void LiveBoard::shift(Key key, Cell offset) {
  if (std::optional<std::size_t> place = movable_place(key)) {
    puzzle::shift_piece(board_, *place, offset);
  } else if (Fixed* f = fixed(key)) {
    for (Cell& c : f->cells)
      c = c + offset;
    rebuild_barriers();
  }
}

bool LiveBoard::touching(Key a, Key b) const {
  // Without the contains tests, an unknown key would be compared as a piece with no cells.
  return contains(a) && contains(b) && puzzle::cells_share_edge(cells(a), cells(b));
}

std::optional<std::pair<LiveBoard::Key, LiveBoard::Key>> LiveBoard::first_touching_pair(
    const std::vector<Key>& busy) const {
  // The search works with places, so busy keys become one flag per place, and the pair found is
  // turned back into keys.
  std::vector<bool> skip(movable_.size(), false);
  for (std::size_t i = 0; i < movable_.size(); ++i)
    skip[i] = std::find(busy.begin(), busy.end(), movable_[i].key) != busy.end();
  const std::optional<puzzle::PiecePair> pair = puzzle::first_touching_pair(board_, skip);
  if (!pair)
    return std::nullopt;
  return std::pair{movable_[pair->first].key, movable_[pair->second].key};
}

// Both pieces lose their keys and the result gets a new one. NO_KEY comes back when either is not
// movable or merge_pair refuses, and movable_ is then unchanged.
LiveBoard::Key LiveBoard::merge(Key first, Key second) {
  const std::optional<std::size_t> pa = movable_place(first);
  const std::optional<std::size_t> pb = movable_place(second);
  if (!pa || !pb)
    return NO_KEY;
  // Read before merge_pair changes the board, while both places are still valid.
  const Color colors[] = {movable_[*pa].color, movable_[*pb].color};
  const std::optional<puzzle::MergedFrom> from = puzzle::merge_pair(board_, {*pa, *pb});
  if (!from)
    return NO_KEY;
  // The higher place goes first: with places 1 and 3, erasing 1 first would move the other entry
  // to 2.
  movable_.erase(movable_.begin() + static_cast<std::ptrdiff_t>(std::max(*pa, *pb)));
  movable_.erase(movable_.begin() + static_cast<std::ptrdiff_t>(std::min(*pa, *pb)));
  const Key key = next_key_++;
  // Appended at the back, which keeps the list sorted by key. It matches board_.pieces only if the
  // merged piece is the last one there too.
  movable_.push_back({key, colors[*from == puzzle::MergedFrom::FIRST ? 0 : 1]});
  return key;
}

// Keys are given in increasing order and every new piece is appended, while removals keep the
// order: both lists are sorted by key, so a look-up is a binary search, not a walk of the board.
std::optional<std::size_t> LiveBoard::movable_place(Key key) const {
  const auto it = std::lower_bound(movable_.begin(), movable_.end(), key,
                                   [](const MovableExtra& m, Key k) { return m.key < k; });
  if (it == movable_.end() || it->key != key)
    return std::nullopt;
  return static_cast<std::size_t>(it - movable_.begin());
}

LiveBoard::Fixed* LiveBoard::fixed(Key key) {
  // Casting const away is allowed because this overload is called on a non-const board.
  return const_cast<Fixed*>(std::as_const(*this).fixed(key));
}

const LiveBoard::Fixed* LiveBoard::fixed(Key key) const {
  const auto it = std::lower_bound(fixed_.begin(), fixed_.end(), key,
                                   [](const Fixed& f, Key k) { return f.key < k; });
  return it != fixed_.end() && it->key == key ? &*it : nullptr;
}

// Has to follow each change to the cells of a fixed piece. Only add goes without it, since
// appending the newest piece gives the same order.
void LiveBoard::rebuild_barriers() {
  board_.barriers.clear();
  for (const Fixed& f : fixed_)
    board_.barriers.insert(board_.barriers.end(), f.cells.begin(), f.cells.end());
}

}  // namespace obb

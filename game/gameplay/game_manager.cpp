/*
 * Creates the views of the board's pieces, keeps them in one live list, orders them for drawing
 * and takes them off again. Each new piece has the end of its slides wired back to the controller,
 * which then looks for merges and tells the hint system of the move. A piece taken off the board
 * is freed only later, so a late callback has to pass is_live_piece first. The scene's systems are
 * optional, and their accessors may return null.
 */
#include "gameplay/game_manager.h"

#include <algorithm>
#include <utility>

#include "board/grid.h"
#include "board/masking_overlay.h"
#include "engine/scene_tree.h"
#include "gameplay/child_order.h"
#include "progress/level_manager.h"

namespace obb {

// scene_services must not be null, as it is dereferenced here for the input and the tutorial.
// Using the member after the move works because `services` is declared before both, and members
// are built in declaration order.
GameManager::GameManager(std::shared_ptr<Services> scene_services)
    : CanvasItem("GameManager"),
      services(std::move(scene_services)),
      input_(*this, *services, [this](Cell cell) { return get_polyomino_at_grid_pos(cell); }),
      tutorial_(*this, *services, [this] { is_level_completing = false; }),
      title_(*this),
      flow_(*this) {}

Polyomino* GameManager::create_polyomino(const std::vector<Cell>& tile_positions,
                                         const Color& color, const puzzle::PieceType& p_type,
                                         int id) {
  return add_piece_view(tile_positions, color, p_type, id, LiveBoard::NO_KEY);
}

Polyomino* GameManager::add_piece_view(const std::vector<Cell>& tile_positions, const Color& color,
                                       const puzzle::PieceType& p_type, int id,
                                       LiveBoard::Key key) {
  auto piece = std::make_unique<Polyomino>();
  piece->set_owner(this);
  piece->piece_color = color;
  piece->is_splash_piece = is_splash_screen;
  if (p_type.is_movable()) {
    piece->look.use_inset_rendering = enable_inset_rendering;
    piece->inset_distance = inset_distance;
  }
  Polyomino* p = add_child(std::move(piece));
  // The callback holds a handle and not the raw pointer, so a slide that ends after the piece is
  // gone finds an empty handle.
  p->slide_finished.connect(this,
                            [this, h = Handle<Polyomino>(p)] { _on_polyomino_slide_finished(h); });
  if (key != LiveBoard::NO_KEY)
    p->attach_to_board(&play_model_.board(), key);
  p->initialize(tile_positions, Cell{0, 0}, services->grid.get(), p_type, id);
  polyominoes.emplace_back(p);
  if (!building_level_)
    ensure_proper_z_order();
  return p;
}

// The order within each group is kept: children movable A, barrier B, overlay, grid, other node N
// come out as grid, N, B, A, overlay.
void GameManager::ensure_proper_z_order() {
  std::vector<Polyomino*> barriers;
  std::vector<Polyomino*> movables;
  Node* masking_overlay = masking_overlay_.get();
  for (Node* child : children()) {
    auto* piece = dynamic_cast<Polyomino*>(child);
    if (piece == nullptr)
      continue;
    (piece->is_barrier() ? barriers : movables).push_back(piece);
  }
  // The grid first, other nodes as they are, the barriers, the movable pieces, the overlay last.
  std::vector<Node*> wanted;
  wanted.reserve(child_count());
  Grid* g = services->grid.get();
  if (g != nullptr && g->parent() == this)
    wanted.push_back(g);
  for (Node* child : children()) {
    if (child != g && child != masking_overlay && dynamic_cast<Polyomino*>(child) == nullptr)
      wanted.push_back(child);
  }
  wanted.insert(wanted.end(), barriers.begin(), barriers.end());
  wanted.insert(wanted.end(), movables.begin(), movables.end());
  if (masking_overlay != nullptr)
    wanted.push_back(masking_overlay);
  reorder_children(*this, wanted);
}

// The first match in list order wins. Barriers are found too, so a caller that wants to move the
// result has to check it; a cell without a piece gives nullptr.
Polyomino* GameManager::get_polyomino_at_grid_pos(Cell cell) const {
  for (const Handle<Polyomino>& h : polyominoes) {
    Polyomino* p = h.get();
    if (p == nullptr)
      continue;
    const std::vector<Cell>& cells = p->get_absolute_tile_positions();
    if (std::find(cells.begin(), cells.end(), cell) != cells.end())
      return p;
  }
  return nullptr;
}

// A slide of a piece already taken off the board (a level change in its last frame) ends nothing.
void GameManager::_on_polyomino_slide_finished(Handle<Polyomino> piece) {
  if (!is_live_piece(piece))
    return;
  check_for_merges();
  if (HintSystemCalls* h = hints())
    h->on_player_move_made();
}

void GameManager::take_off_board(Handle<Polyomino> piece) {
  std::erase(polyominoes, piece);
  // The selection and the drag are dropped so that later input does not act on a piece that has
  // left the board.
  if (input_.selected() == piece)
    input_.clear_selection();
  if (input_.dragging() == piece)
    input_.clear_drag();
  if (Polyomino* p = piece.get()) {
    // The board model is cleared by the piece's key, which has to be read while the piece still
    // exists.
    play_model_.board().remove(p->board_key());
    p->queue_free();
  }
}

bool GameManager::is_live_piece(Handle<Polyomino> piece) const {
  const Polyomino* p = piece.get();
  return p != nullptr && !p->is_queued_for_deletion() &&
         std::find(polyominoes.begin(), polyominoes.end(), piece) != polyominoes.end();
}

void GameManager::play_piece_hit() {
  if (SoundCalls* s = sounds())
    s->play_piece_hit();
}

// Nothing is cached here or in the accessors below, so a system entered in the services during
// start-up is found from the next call on.
SoundCalls* GameManager::sounds() const {
  return services->sound_manager.get();
}

HudCalls* GameManager::hud() const {
  return services->ui.get();
}

MenuCalls* GameManager::menu() const {
  return services->menu_manager.get();
}

LevelSelectCalls* GameManager::level_select() const {
  return services->level_select_manager.get();
}

FeedCalls* GameManager::feed() const {
  return services->feed_manager.get();
}

FeedBrowserCalls* GameManager::feed_browser_calls() const {
  return services->feed_browser.get();
}

AnalyticsCalls* GameManager::analytics_calls() const {
  return services->analytics.get();
}

bool GameManager::unhandled_input(const InputEvent& event) {
  return input_.handle(event);
}

}  // namespace obb

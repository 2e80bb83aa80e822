// Turning a chosen hint into what the player sees, and the hint section of the automation dump.
#include <nlohmann/json.hpp>

#include "board/grid.h"
#include "engine/console.h"
#include "engine/dump.h"
#include "engine/scene_tree.h"
#include "hints/hint_manager.h"
#include "pieces/polyomino.h"
#include "puzzle/hint_final_shape.h"
#include "puzzle/hint_next_move.h"

namespace obb {

namespace {
BoardPlacement placement(const Grid& grid) {
  return {grid.cell_size, grid.grid_offset};
}
}  // namespace

void HintManager::set_hint_overlay_parent(Node* parent) {
  visuals.set_hint_overlay_parent(parent);
}

// Below the HUD's top bar (240 px when the HUD has none), half-way to the board.
Label* HintManager::create_hint_label(const std::string& text) {
  const Grid* board = grid();
  if (board == nullptr)
    return visuals.create_hint_label(text, nullptr);
  // services_ is not null here: grid() gives null without it, and the function has then already
  // returned.
  const HudCalls* hud = services_->ui.get();
  const std::optional<double> edge = hud != nullptr ? hud->top_bar_edge() : std::nullopt;
  const double top_bar_bottom = edge.value_or(LabelPlacement::DEFAULT_TOP_BAR_BOTTOM);
  // This node may be outside a tree, so the current scene tree stands in for its own, and a fixed
  // width serves when there is neither.
  const SceneTree* t = tree() != nullptr ? tree() : SceneTree::current();
  const double screen_width = t != nullptr ? t->screen_size().x : Grid::FALLBACK_SCREEN_W;
  const Rect2 rect = hint_label_rect(top_bar_bottom, board->grid_offset.y, screen_width);
  return visuals.create_hint_label(text, &rect);
}

void HintManager::show_move_arrow(Polyomino* piece, Cell dir) {
  const Grid* board = grid();
  if (piece == nullptr || board == nullptr)
    return;
  visuals.show_move_arrow(piece->poly_id, piece->get_absolute_tile_positions(), dir,
                          placement(*board));
}

void HintManager::create_final_shape_outline(const std::vector<Cell>& cells) {
  if (const Grid* board = grid())
    visuals.create_final_shape_outline(cells, placement(*board));
}

Polyomino* HintManager::find_piece_by_id(int piece_id) const {
  const HintHost* h = host();
  if (h == nullptr)
    return nullptr;
  for (const Handle<Polyomino>& p : h->get_all_polyominoes()) {
    Polyomino* piece = p.get();
    // Immovable pieces are passed over even when their id matches, and a handle whose piece is
    // gone reads as null.
    if (piece != nullptr && piece->is_movable() && piece->poly_id == piece_id)
      return piece;
  }
  return nullptr;
}

void HintManager::_visualize_hint_move(int piece_id, Cell dir) {
  Polyomino* piece = find_piece_by_id(piece_id);
  // Without the piece there is no arrow, so the text about the indicated direction is left out
  // too.
  if (piece == nullptr)
    return;
  show_move_arrow(piece, dir);
  create_hint_label(MOVE_TEXT);
}

// Tests the finished board first, then lets choose_next_move judge the live board against the
// atlas. The result tells give_next_move_hint whether to count the hint.
bool HintManager::_show_on_the_fly_next_move_hint() {
  if (is_puzzle_complete()) {
    create_hint_label(DONE_TEXT);
    return true;
  }
  // An empty atlas is built here on demand for the current level, before the chooser needs it.
  if (solution_atlas.empty()) {
    if (const LevelManager* lm = level_manager())
      rebuild_solution_atlas(lm->get_current_level());
  }
  const puzzle::NextMoveHint hint =
      puzzle::choose_next_move(get_current_game_state(), solution_atlas);
  switch (hint.outcome) {
    case puzzle::NextMoveOutcome::SOLVED:
      create_hint_label(DONE_TEXT);
      return true;
    // A move from the atlas and one that leads back onto it look the same to the player: an arrow
    // and the same text.
    case puzzle::NextMoveOutcome::ATLAS_MOVE:
    case puzzle::NextMoveOutcome::BRIDGE_MOVE:
      _visualize_hint_move(hint.move.id, hint.move.dir);
      return true;
    case puzzle::NextMoveOutcome::BLOCKED:
      create_hint_label(BLOCKED_TEXT);
      return false;
    case puzzle::NextMoveOutcome::OFF_ROUTE:
      // Leaves the switch for the text below it, which also serves an outcome that no case names.
      break;
  }
  create_hint_label(OFF_ROUTE_TEXT);
  return false;
}

// Replays the loaded moves on the level's initial board, not the live one, so the player's own
// slides do not change the outline. No solution, no host or no initial pieces gives an empty list,
// which show_solution_state_hint takes as the sign to show its fallback text.
std::vector<Cell> HintManager::simulate_solution_to_get_final_shape() const {
  const SolutionLoader* loader = solution_loader.get();
  if (loader == nullptr || !loader->has_solution() || host() == nullptr)
    return {};
  const puzzle::Board initial = load_initial_level_state();
  if (initial.pieces.empty()) {
    console::print("HintManager: Could not load initial level state");
    return {};
  }
  return puzzle::final_shape_cells(initial, loader->get_solution_moves());
}

void HintManager::show_solution_state_hint() {
  const std::vector<Cell> cells = simulate_solution_to_get_final_shape();
  if (cells.empty()) {
    create_hint_label(NO_FINAL_SHAPE_TEXT);
    return;
  }
  create_final_shape_outline(cells);
  create_hint_label(FINAL_SHAPE_TEXT);
}

void HintManager::register_dump_section() {
  // The callback reads the visuals when it is called, so it reports the hints shown at that time.
  // An arrow on piece 3 pointing along x becomes {"piece_id": 3, "dir": [1, 0]}, and each outline
  // cell a pair [x, y].
  DumpRegistry::add_section(this, "hint", [this] {
    nlohmann::json arrows = nlohmann::json::array();
    for (const HintArrow* a : visuals.arrows())
      arrows.push_back(
          {{"piece_id", a->piece_id()}, {"dir", {a->direction().x, a->direction().y}}});
    nlohmann::json outline = nlohmann::json::array();
    for (const Cell& c : visuals.outline_cells())
      outline.push_back({c.x, c.y});
    return nlohmann::json{
        {"labels", visuals.label_texts()}, {"arrows", arrows}, {"outline", outline}};
  });
}

}  // namespace obb

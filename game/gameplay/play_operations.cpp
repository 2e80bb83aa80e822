// The controller's operations of merging, completion and undo, by their names: the play model
// (play_model.h) does the work. The HUD's undo and reset buttons follow the history here.
#include <utility>

#include "gameplay/game_manager.h"

namespace obb {

void GameManager::check_for_merges() {
  play_model_.check_for_merges();
}

bool GameManager::are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const {
  return play_model_.are_polyominoes_adjacent(poly1, poly2);
}

void GameManager::merge_polyominoes(Polyomino* poly1, Polyomino* poly2) {
  play_model_.merge_polyominoes(poly1, poly2);
}

void GameManager::_complete_merge(Polyomino* poly1, Polyomino* poly2) {
  play_model_.complete_merge(poly1, poly2);
}

void GameManager::_complete_merge_final(Polyomino* merged_poly) {
  play_model_.complete_merge_final(merged_poly);
}

void GameManager::merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) {
  play_model_.merge_all_adjacent_pieces(std::move(done));
}

void GameManager::check_win_condition() {
  play_model_.check_win_condition();
}

void GameManager::save_game_state() {
  play_model_.save_game_state();
}

void GameManager::undo_last_move() {
  play_model_.undo_last_move();
}

void GameManager::update_undo_button_visibility() {
  if (HudCalls* h = hud())
    h->update_undo_button_visibility(!move_history.empty());
}

void GameManager::update_reset_button_visibility() {
  if (HudCalls* h = hud())
    h->update_reset_button_visibility(!move_history.empty());
}

void GameManager::stop_next_button_pulse() {
  if (HudCalls* h = hud())
    h->stop_next_button_pulse();
}

}  // namespace obb

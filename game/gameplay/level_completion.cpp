// The win and its celebration. The win check runs only after a completed merge; a solve starts a
// timeline: applause and confetti at once, at 0.5 s the celebration effect from the rotation, the
// solved text and the completion record, at 3.7 s the rating row, then the next-button pulse.
// Every step first checks that the board is still the one that was solved and that the final piece
// is still on it (a level change frees the old pieces only at the end of the frame); an undo before
// 0.5 s clears `is_level_completing` and so cancels the effect and the record. The confetti bursts
// run on regardless.
#include "board/grid.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "pieces/celebration_rotation.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb {

namespace {
constexpr double HALF_SECOND_STEP_S = 0.5;
constexpr double RATING_ROW_DELAY_S = 3.2;  // after the 0.5 s step
constexpr double PULSE_DELAY_S = 4.0;       // after the 0.5 s step
constexpr double FLICKER_PULSE_DELAY_S = 2.5;
}  // namespace

void GameManager::check_win_condition() {
  int count = 0;
  Polyomino* final_piece = nullptr;
  for (const Handle<Polyomino>& h : polyominoes) {
    Polyomino* p = h.get();
    if (p != nullptr && p->is_movable()) {
      ++count;
      final_piece = p;
    }
  }
  if (count != 1)
    return;
  is_level_completing = true;
  if (is_tutorial_mode()) {
    // No confetti, rotation, record or rating row: the tutorial's own ending takes over.
    if (SoundCalls* s = sounds())
      s->play_level_complete();
    final_piece->animate_level_completion(0);
    complete_tutorial();  // tutorial.cpp
    return;
  }
  if (SoundCalls* s = sounds())
    s->play_level_complete();
  trigger_confetti_explosions();
  // A sequence left behind by an undo must not end a newer one: its steps check the generation.
  const int generation = ++completion_generation_;
  const Handle<Polyomino> final_handle = final_piece;
  const int serial = level_serial_;
  start_timer(HALF_SECOND_STEP_S, [this, final_handle, generation, serial] {
    if (generation == completion_generation_)
      run_completion_half_second_step(final_handle, serial);
  });
}

void GameManager::run_completion_half_second_step(Handle<Polyomino> final_piece, int serial) {
  if (!still_in_play(serial, final_piece) || !is_level_completing) {
    finish_completion();
    return;
  }
  const int index = services->save_manager.alive()
                        ? services->save_manager->next_celebration_index(CELEBRATION_COUNT)
                        : 0;
  const CelebrationEntry entry = celebration_for_index(index);
  final_piece->animate_level_completion_modular(entry.effect, entry.mode);
  if (HudCalls* h = hud()) {
    h->show_solved_text();
    call_deferred([this] {
      if (HudCalls* later = hud())
        later->update_level_completion_status();
    });
    const std::string level_id = current_level_id();
    rating_row_timer_ = start_timer(RATING_ROW_DELAY_S, [this, level_id, serial] {
      HudCalls* row_hud = hud();
      if (row_hud == nullptr || level_id.empty() || level_id != current_level_id() ||
          is_tutorial_mode() || serial != level_serial_) {
        return;
      }
      const int rating = services->save_manager.alive()
                             ? services->save_manager->get_difficulty_rating(level_id)
                             : 0;
      row_hud->show_rating_row(level_id, rating);
    });
  }
  if (Grid* g = services->grid.get())
    g->animate_to_solved_colors();
  if (LevelManager* lm = services->level_manager.get())
    lm->complete_level();
  refresh_buttons();
  const bool flicker = entry.effect == Polyomino::EffectType::COLOR_FLICKER;
  schedule_next_button_pulse(final_piece, serial, flicker ? FLICKER_PULSE_DELAY_S : PULSE_DELAY_S);
}

void GameManager::schedule_next_button_pulse(Handle<Polyomino> final_piece, int serial,
                                             double delay) {
  const int generation = completion_generation_;
  completion_pulse_timer_ = start_timer(delay, [this, final_piece, generation, serial] {
    if (generation != completion_generation_)
      return;
    if (is_level_completing && still_in_play(serial, final_piece)) {
      if (HudCalls* h = hud())
        h->animate_next_button_pulse();
    }
    finish_completion();
  });
}

void GameManager::finish_completion() {
  is_level_completing = false;
}

void GameManager::stop_next_button_pulse() {
  if (HudCalls* h = hud())
    h->stop_next_button_pulse();
}

void GameManager::stop_celebrations() {
  for (const Handle<Polyomino>& handle : polyominoes) {
    Polyomino* p = handle.get();
    if (p == nullptr)
      continue;
    if (p->celebration.is_celebrating) {
      p->reset_celebration_effects();
      p->celebration.is_celebrating = false;
      p->piece_color = p->celebration.original_color;
    }
    p->queue_redraw();
  }
}

}  // namespace obb

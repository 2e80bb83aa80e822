// The win and its celebration. The win check (the board model is solved) runs only after a
// completed merge; a solve starts a timeline: applause and confetti at once, at 0.5 s the
// celebration effect from the rotation, the solved text and the completion record, at 3.7 s the
// rating row, then the next-button pulse. Every step first checks that the board is still the one
// that was solved and that the final piece is still on it (a level change frees the old pieces only
// at the end of the frame); an undo before 0.5 s clears `is_level_completing` and so cancels the
// effect and the record. The confetti bursts run on regardless.
#include "board/grid.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "gameplay/play_model.h"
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

void PlayModel::check_win_condition() {
  if (!board_.is_solved())
    return;
  Polyomino* final_piece = view_of(board_.key_at(0));
  if (final_piece == nullptr)
    return;
  gm_.is_level_completing = true;
  if (gm_.is_tutorial_mode()) {
    // No confetti, rotation, record or rating row: the tutorial's own ending takes over.
    if (SoundCalls* s = gm_.sounds())
      s->play_level_complete();
    final_piece->animate_level_completion(0);
    gm_.complete_tutorial();  // tutorial.cpp
    return;
  }
  if (SoundCalls* s = gm_.sounds())
    s->play_level_complete();
  gm_.trigger_confetti_explosions();
  // A sequence left behind by an undo must not end a newer one: its steps check the generation.
  const int generation = ++completion_generation_;
  const Handle<Polyomino> final_handle = final_piece;
  const int serial = gm_.level_serial();
  gm_.start_timer(HALF_SECOND_STEP_S, [this, final_handle, generation, serial] {
    if (generation == completion_generation_)
      run_completion_half_second_step(final_handle, serial);
  });
}

void PlayModel::run_completion_half_second_step(Handle<Polyomino> final_piece, int serial) {
  if (!still_in_play(serial, final_piece) || !gm_.is_level_completing) {
    finish_completion();
    return;
  }
  const int index = gm_.services->save_manager.alive()
                        ? gm_.services->save_manager->next_celebration_index(CELEBRATION_COUNT)
                        : 0;
  const CelebrationEntry entry = celebration_for_index(index);
  final_piece->animate_level_completion_modular(entry.effect, entry.mode);
  if (HudCalls* h = gm_.hud()) {
    h->show_solved_text();
    gm_.call_deferred([this] {
      if (HudCalls* later = gm_.hud())
        later->update_level_completion_status();
    });
    const std::string level_id = gm_.current_level_id();
    rating_row_timer_ = gm_.start_timer(RATING_ROW_DELAY_S, [this, level_id, serial] {
      HudCalls* row_hud = gm_.hud();
      if (row_hud == nullptr || level_id.empty() || level_id != gm_.current_level_id() ||
          gm_.is_tutorial_mode() || serial != gm_.level_serial()) {
        return;
      }
      const int rating = gm_.services->save_manager.alive()
                             ? gm_.services->save_manager->get_difficulty_rating(level_id)
                             : 0;
      row_hud->show_rating_row(level_id, rating);
    });
  }
  if (Grid* g = gm_.services->grid.get())
    g->animate_to_solved_colors();
  if (LevelManager* lm = gm_.services->level_manager.get())
    lm->complete_level();
  gm_.refresh_buttons();
  const bool flicker = entry.effect == Polyomino::EffectType::COLOR_FLICKER;
  schedule_next_button_pulse(final_piece, serial, flicker ? FLICKER_PULSE_DELAY_S : PULSE_DELAY_S);
}

void PlayModel::schedule_next_button_pulse(Handle<Polyomino> final_piece, int serial,
                                           double delay) {
  const int generation = completion_generation_;
  completion_pulse_timer_ = gm_.start_timer(delay, [this, final_piece, generation, serial] {
    if (generation != completion_generation_)
      return;
    if (gm_.is_level_completing && still_in_play(serial, final_piece)) {
      if (HudCalls* h = gm_.hud())
        h->animate_next_button_pulse();
    }
    finish_completion();
  });
}

void PlayModel::finish_completion() {
  gm_.is_level_completing = false;
}

void PlayModel::stop_celebrations() {
  for (const Handle<Polyomino>& handle : gm_.polyominoes) {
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

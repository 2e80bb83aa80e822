// The difficulty rating row: a prompt over five toggle buttons from "Trivial" to "Brutal", centred
// in the gap between the top bar and the board. The chosen rating is filled in its colour; the
// others show a faint wash of theirs. A press stores the rating through the controller.
#include "screens/rating_row.h"

#include "board/grid.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "screens/hud.h"

namespace obb {

namespace {
// The height takes part in the centring in show as well as in the row's size, so changing it also
// moves the row.
constexpr double ROW_HEIGHT = 96.0;
constexpr double ROW_MARGIN = 16.0;
// Used for the row's top when the top bar or the board is not there to measure from.
constexpr double FALLBACK_Y = 110.0;
constexpr double RATING_ROW_FADE_IN_S = 0.4;
constexpr Color DARK_TEXT{0.1, 0.1, 0.1, 1.0};
}  // namespace

// Assembles the row while it is still unattached and hidden, then gives it to the HUD. Called by
// show only when no live row exists, so a row that was freed is built anew.
void RatingRow::create() {
  auto row = std::make_unique<VBoxContainer>("RatingRow");
  row->set_separation(6);
  row->hide();
  auto* background = row->emplace_child<ColorRect>(Color{0.0, 0.0, 0.0, 0.75}, "Background");
  // Taken out of the container's layout, the background stretches over the whole row; otherwise it
  // would be stacked above the prompt as an item of its own.
  background->set_placed_by_container(false);
  background->set_anchors_preset(LayoutPreset::FullRect);
  background->set_offsets(0.0, 0.0, 0.0, 0.0);
  background->set_pointer_filter(PointerFilter::Ignore);
  auto* prompt = row->emplace_child<Label>("How hard was that?", "Prompt");
  prompt->set_h_align(HAlign::Center);
  prompt->set_font_size(22);
  prompt->set_font_color(WHITE);
  prompt_ = prompt;
  auto* buttons = row->emplace_child<HBoxContainer>("Buttons");
  buttons->set_separation(8);
  // Handles from an earlier row must go, because entry k has to be the button for rating k + 1.
  rating_buttons_.clear();
  for (int i = 1; i <= RATING_COUNT; ++i) {
    auto* b = buttons->emplace_child<Button>(RATING_LABELS[static_cast<std::size_t>(i - 1)],
                                             std::string("RatingButton") + std::to_string(i));
    b->set_toggle_mode(true);
    b->set_focus_mode(FocusMode::None);
    b->set_custom_minimum_size({0.0, 52.0});
    b->set_h_size_flags(SIZE_EXPAND_FILL);
    b->set_font_size(19);
    // The connection is tied to the HUD node, while the handler it calls is this object's.
    b->pressed.connect(&hud_, [this, i] { _on_rating_pressed(i); });
    rating_buttons_.emplace_back(b);
  }
  VBoxContainer* added = hud_.add_child(std::move(row));
  added->set_z_index(Hud::WIDGET_LAYER_ORDER);
  rating_row_ = added;
  // No button matches 0, so the row starts with nothing chosen.
  _style_rating_buttons(0);
}

// Expects a rating from 1 up to the number of buttons, or 0 for none. Each button is restyled on
// each call, so the previous choice loses its fill without being remembered.
void RatingRow::_style_rating_buttons(int chosen) {
  for (std::size_t k = 0; k < rating_buttons_.size(); ++k) {
    Button* b = rating_buttons_[k].get();
    if (b == nullptr)
      continue;
    // Index to rating: with chosen = 3 the button at k = 2 is filled, and the others get their own
    // colour at an alpha of 0.12.
    const bool is_chosen = static_cast<int>(k) + 1 == chosen;
    const Color c = RATING_COLORS[k];
    const FlatStyle look{.bg_color = is_chosen ? c : Color{c.r, c.g, c.b, 0.12},
                         .border_color = c,
                         .border_width = 2.0,
                         .corner_radius = 10.0};
    for (ButtonState s :
         {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Focus})
      b->set_style(s, look);
    // Dark text is for the solid fill; over the faint wash the text stays white.
    for (ButtonState s : {ButtonState::Normal, ButtonState::Pressed, ButtonState::Hover})
      b->set_font_color(s, is_chosen ? DARK_TEXT : WHITE);
    // Brings the toggle state in line with the look without emitting a signal, so styling does not
    // set off another press. chosen() reads this state back.
    b->set_pressed_no_signal(is_chosen);
  }
}

// Can be called again while the row is visible: it takes the new level and rating, is placed
// afresh and fades in from the start. A rating of 0 means not yet rated and selects the question
// as the prompt.
void RatingRow::show(const std::string& level_id, int rating) {
  if (!rating_row_.alive())
    create();
  // Kept for the press that may follow, which submits its rating under this id.
  rating_level_id_ = level_id;
  if (Label* prompt = prompt_.get())
    prompt->set_text(rating == 0 ? "How hard was that?" : "Your rating (tap to change)");
  _style_rating_buttons(rating);

  const SceneTree* tree = hud_.tree();
  const double width = tree != nullptr ? tree->screen_size().x : Hud::DEFAULT_SCREEN_WIDTH;
  double y = FALLBACK_Y;
  const ControllerCalls* gm = hud_.game_manager;
  const Grid* board = gm != nullptr ? gm->board() : nullptr;
  if (hud_.top_nav_container() != nullptr && board != nullptr) {
    const double nav = hud_.top_bar_bottom();
    // Splits the space left between bar and board evenly. With the bar ending at 100 and the board
    // starting at 300, y = 100 + (300 - 100 - 96) / 2 = 152, which leaves 52 above and below the
    // row.
    y = nav + (board->grid_offset.y - nav - ROW_HEIGHT) / 2.0;
  }
  VBoxContainer* row = rating_row_.get();
  row->set_position({ROW_MARGIN, y});
  row->set_size({width - 2.0 * ROW_MARGIN, ROW_HEIGHT});
  // Made transparent before it is shown, so the row does not flash at full opacity ahead of the
  // fade.
  row->set_opacity(0.0);
  row->show();
  row->create_tween()->tween_property<double>([row](double a) { row->set_opacity(a); }, 0.0, 1.0,
                                              RATING_ROW_FADE_IN_S);
  // Moves the row to the end of the HUD's children, so it is drawn after siblings of the same z
  // order.
  hud_.move_child(row, -1);
}

// The row is hidden and not freed, so the next show reuses it with its buttons.
void RatingRow::hide() {
  if (Control* row = rating_row_.get())
    row->hide();
  rating_level_id_ = "";
}

// The look and the thanks come first and do not wait for the controller; without one, the press
// changes only the display. The row stays open, so another rating can be chosen and is submitted
// again for the same level.
void RatingRow::_on_rating_pressed(int rating) {
  _style_rating_buttons(rating);
  if (Label* prompt = prompt_.get())
    prompt->set_text("Thanks!");
  if (ControllerCalls* gm = hud_.game_manager)
    gm->submit_difficulty_rating(rating_level_id_, rating);
}

VBoxContainer* RatingRow::row() const {
  return rating_row_.get();
}

bool RatingRow::is_shown() const {
  const Control* row = rating_row_.get();
  return row != nullptr && row->is_visible();
}

// Reads the answer from the buttons' toggle state, so there is no separate copy to keep in step.
// It returns 0 when none is pressed or no row has been built, the same value show takes for
// unrated.
int RatingRow::chosen() const {
  for (std::size_t k = 0; k < rating_buttons_.size(); ++k) {
    if (const Button* b = rating_buttons_[k].get(); b != nullptr && b->is_pressed())
      return static_cast<int>(k) + 1;
  }
  return 0;
}

std::string RatingRow::prompt() const {
  const Label* prompt = prompt_.get();
  return prompt != nullptr ? prompt->text() : "";
}

}  // namespace obb

// The calendar's controls, built once when the screen enters the scene: a dimming backdrop over
// the whole screen and, centred on it, a column with the title, the status line, the month
// navigation, the weekday header, the day grid, the selected day's title and puzzle buttons, and
// CLOSE at the bottom.
#include <cmath>

#include "engine/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/spacer.h"
#include "feed/feed_browser.h"
#include "feed/feed_styles.h"

namespace obb {

namespace {

constexpr Color STATUS_GREY{0.7, 0.7, 0.7, 1.0};

Label* add_label(Control& parent, const std::string& text, int size, Color color,
                 const std::string& name) {
  auto* label = parent.add_child(std::make_unique<Label>(text, name));
  label->set_font_size(size);
  label->set_font_color(color);
  label->set_centered();
  return label;
}

}  // namespace

// Builds the frame with empty texts and an empty grid, which the rebuild methods fill later. It
// also sets cell_size, which the day and puzzle buttons are sized from, so it has to run before
// show_feed().
void FeedBrowser::build_layout() {
  Node* host = parent() != nullptr ? parent()->find_child(LAYER_NAME) : nullptr;
  // Without the layer the controls become children of this node; exit_tree() tells the two cases
  // apart by the root's parent.
  if (host == nullptr)
    host = this;
  const Vec2 screen = tree() != nullptr ? tree()->screen_size() : Vec2{720.0, 1280.0};

  auto* backdrop =
      host->add_child(std::make_unique<ColorRect>(Color{0, 0, 0, 0.8}, "FeedCalendar"));
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // Showing, hiding and is_open() all go through this one control, so its visibility is that of
  // the whole screen.
  root_ = backdrop;

  const double width = std::floor(screen.x * 0.85);
  const double height = screen.y * 0.85;
  auto* box = backdrop->add_child(std::make_unique<VBoxContainer>("Content"));
  box->set_anchors_preset(LayoutPreset::Center);
  // The offsets count from the screen's centre. The right and bottom sides take what the rounded
  // halves leave, so an odd width is kept exactly: 459 becomes -229 and 230.
  box->set_offsets(-std::floor(width / 2.0), -std::floor(height / 2.0),
                   width - std::floor(width / 2.0), height - std::floor(height / 2.0));
  box->set_separation(12.0);

  // Seven columns have six gaps between them. A screen 720 wide gives a width of 612, less 36 for
  // the gaps is 576, and a seventh rounded down is 82, with a height of 72. Rounding down keeps
  // the grid within the column.
  const double cell_w = std::floor((width - 6.0 * GRID_SEPARATION) / 7.0);
  cell_size = {cell_w, std::floor(cell_w * 0.88)};

  add_label(*box, "PUZZLE FEED", 36, WHITE, "Title");
  Label* status = add_label(*box, "", 20, STATUS_GREY, "Status");
  status->set_word_wrap(true);
  status_label_ = status;

  auto* nav = box->add_child(std::make_unique<HBoxContainer>("Navigation"));
  nav->set_separation(6.0);
  // The slots run year back, month back, month on, year on; rebuild_calendar() disables them by
  // the same positions.
  nav_buttons_[0] = add_nav_button(*nav, "\u00ab", -12);
  nav_buttons_[1] = add_nav_button(*nav, "\u2039", -1);
  Label* month = add_label(*nav, "", 28, WHITE, "MonthLabel");
  // The label takes the spare width, so the forward buttons stay at the right edge however long
  // the month's name is.
  month->set_h_size_flags(SIZE_EXPAND_FILL);
  month_label_ = month;
  nav_buttons_[2] = add_nav_button(*nav, "\u203a", 1);
  nav_buttons_[3] = add_nav_button(*nav, "\u00bb", 12);

  auto* header = box->add_child(std::make_unique<HBoxContainer>("WeekdayHeader"));
  header->set_separation(GRID_SEPARATION);
  for (const char* letter : WEEKDAY_LETTERS) {
    Label* l = add_label(*header, letter, 18, STATUS_GREY, "Weekday");
    // The same width and gap as the grid's cells, so each letter stands above its column.
    l->set_custom_minimum_size({cell_size.x, 0.0});
  }

  auto* grid = box->add_child(std::make_unique<GridContainer>("DayGrid"));
  grid->set_columns(7);
  grid->set_h_separation(GRID_SEPARATION);
  grid->set_v_separation(GRID_SEPARATION);
  day_grid_ = grid;

  day_title_ = add_label(*box, "", 24, WHITE, "DayTitle");
  auto* row = box->add_child(std::make_unique<HBoxContainer>("DayRow"));
  row->set_separation(14.0);
  row->set_alignment(BoxAlignment::Center);
  day_row_ = row;

  // Takes up whatever height the day row leaves, which holds the close button at the bottom.
  box->add_child(Spacer::expanding("Filler"));

  auto* close = box->add_child(std::make_unique<Button>("CLOSE", "CloseButton"));
  close->set_custom_minimum_size({0.0, 72.0});
  close->set_font_size(30);
  close->set_font_color(ButtonState::Normal, WHITE);
  feed::style_row_button(*close);
  close->pressed.connect(this, [this] {
    play_click();
    hide_feed();
  });

  // is_open() reads the visibility, so a backdrop left visible would count as an open calendar
  // before show_feed() was called.
  backdrop->hide();
}

Button* FeedBrowser::add_nav_button(HBoxContainer& row, const std::string& text, int months) {
  auto* button = row.add_child(std::make_unique<Button>(text, "NavButton"));
  button->set_custom_minimum_size({64.0, 64.0});
  button->set_font_size(32);
  button->set_font_color(ButtonState::Normal, WHITE);
  // Marks a step that would leave the range of months, for which rebuild_calendar() disables the
  // button.
  button->set_font_color(ButtonState::Disabled, COLOR_DIM_TEXT);
  feed::style_row_button(*button);
  button->pressed.connect(this, [this, months] { shift_view(months); });
  return button;
}

}  // namespace obb

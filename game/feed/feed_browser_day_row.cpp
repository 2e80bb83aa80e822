// The selected day below the calendar: its title and one large button per puzzle (at most
// MAX_PER_DAY), each with its band mark and a state label ("↓" to download, "..." downloading).
#include <cmath>

#include "feed/band_color.h"
#include "feed/calendar_dates.h"
#include "feed/feed_browser.h"
#include "feed/feed_manager.h"
#include "feed/feed_manifest.h"
#include "feed/feed_styles.h"

namespace obb {

// Shows the selected day even when the grid has been paged to another month, since it reads
// selected_date and not the view.
void FeedBrowser::rebuild_day_panel() {
  HBoxContainer* row = day_row_.get();
  Label* title = day_title_.get();
  if (row == nullptr || title == nullptr)
    return;
  for (Node* child : row->children())
    child->queue_free();
  puzzle_buttons.clear();

  const auto found = levels_by_date.find(selected_date);
  if (found == levels_by_date.end()) {
    title->set_text(levels_by_date.empty() ? "No puzzles yet" : "Pick a day");
    return;
  }
  const std::string& date = selected_date;
  const int year = feed::date_year(date);
  const int month = feed::date_month(date);
  const int day = feed::date_day(date);
  // "2024-03-01" has weekday 5 and gives "Friday, March 1", or "Today - Friday, March 1" on the
  // day itself.
  std::string text = std::string(WEEKDAY_NAMES[feed::weekday_of(year, month, day)]) + ", " +
                     MONTH_NAMES[month - 1] + " " + std::to_string(day);
  if (date == feed::today_iso())
    text = "Today - " + text;
  title->set_text(text);

  const std::vector<Json>& puzzles = found->second;
  for (std::size_t k = 0; k < puzzles.size() && k < static_cast<std::size_t>(MAX_PER_DAY); ++k) {
    const std::string id = feed::entry_id(puzzles[k]);
    // The button must be in the map first, because update_puzzle_state() looks it up there by id.
    puzzle_buttons[id] = create_puzzle_button(puzzles[k]);
    update_puzzle_state(id);
  }
}

Button* FeedBrowser::create_puzzle_button(const Json& entry) {
  const std::string id = feed::entry_id(entry);
  auto* button = day_row_->add_child(std::make_unique<Button>("", "PuzzleButton"));
  // Sized from the calendar's cell, so it scales with the screen: a cell of 82 by 72 gives a
  // button of 131 by 90.
  button->set_custom_minimum_size({std::floor(cell_size.x * 1.6), std::floor(cell_size.y * 1.25)});
  button->set_focus_mode(FocusMode::None);
  feed::style_row_button(*button);

  auto* column = button->add_child(std::make_unique<VBoxContainer>("PuzzleContent"));
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  column->set_alignment(BoxAlignment::Center);
  column->set_separation(4.0);
  column->set_pointer_filter(PointerFilter::Ignore);
  auto* marks = column->add_child(std::make_unique<HBoxContainer>("MarkRow"));
  marks->set_alignment(BoxAlignment::Center);
  marks->set_pointer_filter(PointerFilter::Ignore);
  marks->add_child(
      feed::create_mark(band_color_for(feed::entry_text(entry, "band")), is_solved(id), 26.0, 40));
  auto* state = column->add_child(std::make_unique<Label>("", "StateLabel"));
  state->set_font_size(18);
  state->set_font_color({0.65, 0.65, 0.65, 1.0});
  state->set_centered();

  // The id is captured by value because the entry belongs to the index, which a manifest refresh
  // replaces while the button may still exist.
  button->pressed.connect(this, [this, id] {
    play_click();
    play_feed_level(id);
    // The press may have made this puzzle pending or have been ignored, so the label is read from
    // the state afresh.
    update_puzzle_state(id);
  });
  return button;
}

// Does nothing for a puzzle that has no button in the row, so the download events can pass on
// whatever id they carry.
void FeedBrowser::update_puzzle_state(const std::string& feed_id) {
  const auto found = puzzle_buttons.find(feed_id);
  if (found == puzzle_buttons.end())
    return;
  Button* button = found->second.get();
  // The path repeats the node names given in create_puzzle_button(); renaming one there would
  // leave the label unfound and never updated.
  Label* state =
      button != nullptr ? button->get_node_as<Label>("PuzzleContent/StateLabel") : nullptr;
  if (state == nullptr)
    return;
  const FeedManager* fm = feed_manager.get();
  // Tested first, since a pending puzzle is usually not downloaded yet and would otherwise show
  // the arrow.
  if (feed_id == pending_play_id) {
    state->set_text("...");
  } else if (fm == nullptr || !fm->is_level_downloaded(feed_id)) {
    state->set_text("\u2193");
  } else {
    state->set_text("");
  }
}

}  // namespace obb

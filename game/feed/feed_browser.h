// "FeedBrowser": the screen on which the player picks a feed puzzle. A month calendar marks every
// day with puzzles with one dot per puzzle in its band's colour (a check mark once solved); below
// it, a row of large buttons for the puzzles of the selected day. It shows the cached manifest at
// once and refreshes it in the background; a puzzle without a current cached copy is downloaded
// before it is played. It draws on the controller's layer "FeedBrowserLayer" and is hidden until
// show_feed().
//   feed_browser.cpp           opening, closing, playing, the client's events, the dump section
//   feed_browser_layout.cpp    the screen's controls, built once
//   feed_browser_calendar.cpp  the index, the initial view, the month grid and its navigation
//   feed_browser_day_row.cpp   the selected day's title and puzzle buttons
//   feed_browser_styles.cpp    the flat styles and the marks
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calls/feed_calls.h"
#include "calls/services.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"

namespace obb {

class FeedManager;
class SaveManager;

class FeedBrowser : public Node, public FeedBrowserCalls {
 public:
  static constexpr const char* MONTH_NAMES[12] = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
  static constexpr const char* WEEKDAY_NAMES[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
  static constexpr const char* WEEKDAY_LETTERS[7] = {"S", "M", "T", "W", "T", "F", "S"};
  static constexpr int MAX_PER_DAY = 3;
  static constexpr double GRID_SEPARATION = 6.0;
  static constexpr Color COLOR_TODAY_BORDER{1.0, 0.85, 0.35, 1.0};
  static constexpr Color COLOR_DIM_TEXT{0.45, 0.45, 0.45, 1.0};
  static constexpr const char* LAYER_NAME = "FeedBrowserLayer";

  // The scene's services give the feed client, the save manager and the sound manager; without
  // them the calendar has none of the three.
  explicit FeedBrowser(std::shared_ptr<const Services> services = nullptr);

  Handle<FeedManager> feed_manager;
  std::map<std::string, std::vector<Json>> levels_by_date;
  int view_year = 1970;
  int view_month = 1;
  std::string selected_date;
  std::string pending_play_id;
  std::map<std::string, Handle<Button>> puzzle_buttons;
  std::map<std::string, Handle<Button>> day_buttons;
  Vec2 cell_size;

  void initialize() override;
  void show_feed() override;
  void hide_feed();
  void play_feed_level(const std::string& feed_id) override;
  bool is_open() const;
  // The calendar as an overlay of the play area: Escape closes it as its back button does.
  std::vector<std::string> open_overlays() const override;
  bool close_top_overlay() override;

  void rebuild_index();
  void choose_initial_view();
  void rebuild_calendar();
  void rebuild_day_panel();
  void shift_view(int months);
  void update_puzzle_state(const std::string& feed_id);
  void _on_day_pressed(const std::string& date);

  // The status line and the day title as shown.
  std::string status_text() const;
  std::string day_title_text() const;

  void enter_tree() override;
  void exit_tree() override;

 private:
  std::shared_ptr<const Services> services_;

  // Layout (feed_browser_layout.cpp).
  void build_layout();
  Button* add_nav_button(HBoxContainer& row, const std::string& text, int months);
  // Calendar (feed_browser_calendar.cpp).
  Button* create_day_button(const std::string& date, int day);
  void style_day_button(Button& button, const std::string& date) const;
  int lower_month_bound() const;
  int upper_month_bound() const;
  // Day row (feed_browser_day_row.cpp).
  Button* create_puzzle_button(const Json& entry);
  // Events (feed_browser.cpp).
  void _on_manifest_updated();
  void _on_manifest_failed(const std::string& reason);
  void _on_level_downloaded(const std::string& feed_id);
  void _on_download_failed(const std::string& feed_id, const std::string& reason);
  void set_status(const std::string& text);
  void play_click();
  SaveManager* save_manager() const;
  bool is_solved(const std::string& feed_id) const;
  Json dump_section() const;

  Handle<Control> root_;
  Handle<Label> status_label_;
  Handle<Label> month_label_;
  Handle<Label> day_title_;
  Handle<GridContainer> day_grid_;
  Handle<HBoxContainer> day_row_;
  Handle<Button> nav_buttons_[4];  // «, ‹, ›, »
};

}  // namespace obb

// The calendar: the index of puzzles by day, the month first shown, the month grid with its marks,
// and the navigation between months, bounded by today's month and the months that have puzzles.
#include <algorithm>
#include <tuple>

#include "engine/ui/spacer.h"
#include "feed/band_color.h"
#include "feed/calendar_dates.h"
#include "feed/feed_browser.h"
#include "feed/feed_manager.h"
#include "feed/feed_manifest.h"
#include "feed/feed_styles.h"

namespace obb {

namespace {

constexpr Color TRANSPARENT{0.0, 0.0, 0.0, 0.0};

// Moves each channel the given share of its way to 1.0 and keeps alpha: 0.3 by 0.15 becomes 0.3 +
// 0.7 * 0.15 = 0.405.
Color toward_white(Color c, double amount) {
  return {c.r + (1.0 - c.r) * amount, c.g + (1.0 - c.g) * amount, c.b + (1.0 - c.b) * amount, c.a};
}

// A day's order: band rank, then id as text. Keys compare as a strict weak ordering, so a stable
// sort by them keeps entries with equal keys (a repeated id) in manifest order.
struct DayKey {
  int rank;
  std::string id;
  // Points into the manifest's array, so a key is good only while that array is unchanged;
  // rebuild_index() copies the entries before it returns.
  const Json* entry;
};

bool key_before(const DayKey& a, const DayKey& b) {
  return std::tie(a.rank, a.id) < std::tie(b.rank, b.id);
}

}  // namespace

// Sorts light keys first and copies the entries afterwards. The index owns its copies, so it stays
// usable when the manifest changes, until the next call.
void FeedBrowser::rebuild_index() {
  levels_by_date.clear();
  const FeedManager* fm = feed_manager.get();
  if (fm == nullptr || !fm->manifest_levels.is_array())
    return;
  std::map<std::string, std::vector<DayKey>> days;
  for (const Json& entry : fm->manifest_levels) {
    std::string id = feed::entry_id(entry);
    std::string date = feed::entry_date(entry);
    // Without an id an entry could not be played, and without a date it has no cell in the
    // calendar.
    if (id.empty() || date.empty())
      continue;
    days[std::move(date)].push_back(
        {feed::band_rank(feed::entry_text(entry, "band")), std::move(id), &entry});
  }
  for (auto& [date, keys] : days) {
    std::stable_sort(keys.begin(), keys.end(), key_before);
    // The days come in ascending order, so each new key belongs at the end and the hint spares the
    // search.
    std::vector<Json>& day =
        levels_by_date.emplace_hint(levels_by_date.end(), date, std::vector<Json>())->second;
    day.reserve(keys.size());
    for (const DayKey& key : keys)
      day.push_back(*key.entry);
  }
}

void FeedBrowser::choose_initial_view() {
  const std::string today = feed::today_iso();
  selected_date.clear();
  if (levels_by_date.count(today) > 0) {
    selected_date = today;
  } else if (!levels_by_date.empty()) {
    // The latest day not after today, else the latest of all (which lies in the future).
    auto after = levels_by_date.upper_bound(today);
    // With puzzles on the 1st and the 9th and today the 5th, upper_bound gives the 9th and the
    // step back the 1st. With the 9th and the 20th alone it gives begin(), so the 20th is taken.
    selected_date =
        after != levels_by_date.begin() ? std::prev(after)->first : levels_by_date.rbegin()->first;
  }
  // With an empty index nothing is selected and today's month is shown.
  const std::string& shown = selected_date.empty() ? today : selected_date;
  view_year = feed::date_year(shown);
  view_month = feed::date_month(shown);
}

// Today's month counts even if it has no puzzles. Dates sort by time as text, so the first key is
// the earliest day.
int FeedBrowser::lower_month_bound() const {
  const std::string today = feed::today_iso();
  int bound = feed::month_index(feed::date_year(today), feed::date_month(today));
  if (!levels_by_date.empty()) {
    const std::string& first = levels_by_date.begin()->first;
    bound = std::min(bound, feed::month_index(feed::date_year(first), feed::date_month(first)));
  }
  return bound;
}

// Puzzles dated after today widen the range, so the player can page ahead to them.
int FeedBrowser::upper_month_bound() const {
  const std::string today = feed::today_iso();
  int bound = feed::month_index(feed::date_year(today), feed::date_month(today));
  if (!levels_by_date.empty()) {
    const std::string& last = levels_by_date.rbegin()->first;
    bound = std::max(bound, feed::month_index(feed::date_year(last), feed::date_month(last)));
  }
  return bound;
}

void FeedBrowser::rebuild_calendar() {
  GridContainer* grid = day_grid_.get();
  if (grid == nullptr)
    return;
  for (Node* child : grid->children())
    child->queue_free();
  day_buttons.clear();

  if (Label* month = month_label_.get())
    month->set_text(std::string(MONTH_NAMES[view_month - 1]) + " " + std::to_string(view_year));
  const int i = feed::month_index(view_year, view_month);
  const int lower = lower_month_bound();
  const int upper = upper_month_bound();
  // In the order of nav_buttons_. A step is offered only if it lands within the bounds: in May
  // 2024, with January 2024 as the lower bound, a month back is open and a year back is not.
  const bool disabled[4] = {i - 12 < lower, i - 1 < lower, i + 1 > upper, i + 12 > upper};
  for (int b = 0; b < 4; ++b) {
    if (Button* button = nav_buttons_[b].get())
      button->set_disabled(disabled[b]);
  }

  // Weeks start on Sunday, so the weekday number of the 1st is also the number of empty cells
  // before it: 3 for a Wednesday.
  const int lead = feed::weekday_of(view_year, view_month, 1);
  for (int k = 0; k < lead; ++k)
    grid->add_child(std::make_unique<Spacer>(cell_size, "EmptyCell"));
  const int days = feed::days_in_month(view_year, view_month);
  for (int day = 1; day <= days; ++day) {
    const std::string date = feed::iso_date(view_year, view_month, day);
    day_buttons[date] = create_day_button(date, day);
  }
}

// Uses day_grid_ unchecked; rebuild_calendar() calls this only after it has found the grid.
Button* FeedBrowser::create_day_button(const std::string& date, int day) {
  auto* button = day_grid_->add_child(std::make_unique<Button>("", "DayButton"));
  button->set_custom_minimum_size(cell_size);
  button->set_focus_mode(FocusMode::None);
  const auto found = levels_by_date.find(date);
  const bool has_puzzles = found != levels_by_date.end();
  button->set_disabled(!has_puzzles);

  auto* column = button->add_child(std::make_unique<VBoxContainer>("DayContent"));
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  column->set_alignment(BoxAlignment::Center);
  column->set_separation(5.0);
  // The column covers the whole button, so it must let the pointer through for the button to be
  // pressed.
  column->set_pointer_filter(PointerFilter::Ignore);
  auto* number = column->add_child(std::make_unique<Label>(std::to_string(day), "DayNumber"));
  number->set_font_size(22);
  number->set_centered();
  auto* marks = column->add_child(std::make_unique<HBoxContainer>("MarkRow"));
  marks->set_alignment(BoxAlignment::Center);
  marks->set_separation(5.0);
  // Reserves the height of the marks on days without any, so the day numbers stay level across a
  // week.
  marks->set_custom_minimum_size({0.0, 14.0});
  marks->set_pointer_filter(PointerFilter::Ignore);
  if (has_puzzles) {
    const std::vector<Json>& puzzles = found->second;
    // Puzzles beyond the limit get no mark; the index order, band rank first, decides which ones
    // are seen.
    for (std::size_t k = 0; k < puzzles.size() && k < static_cast<std::size_t>(MAX_PER_DAY); ++k) {
      const Color color = band_color_for(feed::entry_text(puzzles[k], "band"));
      marks->add_child(feed::create_mark(color, is_solved(feed::entry_id(puzzles[k])), 11.0, 14));
    }
  }
  style_day_button(*button, date);
  button->pressed.connect(this, [this, date] { _on_day_pressed(date); });
  return button;
}

// The background tells the selection and the border tells today, so a day can show both; it then
// also gets the wider border.
void FeedBrowser::style_day_button(Button& button, const std::string& date) const {
  const bool has_puzzles = levels_by_date.count(date) > 0;
  const bool selected = date == selected_date;
  const bool today = date == feed::today_iso();
  Color background = has_puzzles ? Color{0.3, 0.3, 0.3, 0.8} : TRANSPARENT;
  if (selected)
    background = {0.5, 0.5, 0.5, 0.95};
  Color border = has_puzzles ? WHITE : TRANSPARENT;
  if (today)
    border = COLOR_TODAY_BORDER;
  const double width = today && selected ? 3.0 : 2.0;
  const FlatStyle normal = feed::flat_style(background, border, width);
  button.set_style(ButtonState::Normal, normal);
  // Days without puzzles are disabled, so this style is the one that shows today's border on such
  // a day.
  button.set_style(ButtonState::Disabled, normal);
  button.set_style(
      ButtonState::Hover,
      feed::flat_style(has_puzzles ? toward_white(background, 0.15) : background, border, width));
  button.set_style(ButtonState::Pressed, feed::flat_style({0.2, 0.2, 0.2, 0.9}, border, width));
  if (auto* number = button.get_node_as<Label>("DayContent/DayNumber")) {
    Color color = has_puzzles ? WHITE : COLOR_DIM_TEXT;
    if (today && !has_puzzles)
      color = COLOR_TODAY_BORDER;
    number->set_font_color(color);
  }
}

// Changes only the month in view; the selected day and its puzzle row stay.
void FeedBrowser::shift_view(int months) {
  play_click();
  int index = feed::month_index(view_year, view_month) + months;
  // The bounds are worked out anew on each press, and a step past one stops at the bound itself.
  index = std::max(lower_month_bound(), std::min(upper_month_bound(), index));
  // Undoes month_index(): 24299 / 12 is 2024 and 24299 % 12 + 1 is 12, so December 2024.
  view_year = index / 12;
  view_month = index % 12 + 1;
  rebuild_calendar();
}

void FeedBrowser::_on_day_pressed(const std::string& date) {
  play_click();
  const auto found = levels_by_date.find(date);
  // A lone puzzle leaves nothing to choose, so its day plays it directly.
  if (found != levels_by_date.end() && found->second.size() == 1) {
    selected_date = date;
    play_feed_level(feed::entry_id(found->second.front()));
    return;
  }
  const std::string previous = std::exchange(selected_date, date);
  // Only these two cells change their look. selected_date already holds the new day, which
  // style_day_button() compares against. The previous day may be empty or in another month; it
  // then has no button here and is skipped.
  for (const std::string& d : {previous, date}) {
    const auto b = day_buttons.find(d);
    if (b != day_buttons.end()) {
      if (Button* button = b->second.get())
        style_day_button(*button, d);
    }
  }
  rebuild_day_panel();
}

}  // namespace obb

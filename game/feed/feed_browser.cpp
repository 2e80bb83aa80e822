/*
 * Opens and closes the puzzle screen, starts puzzles and reacts to the feed client. initialize()
 * connects to the client's signals; show_feed() draws from the manifest held at that moment and
 * then asks for a refresh, whose signal runs the rebuilds again. A play request either emits
 * feed_level_chosen at once or waits in pending_play_id until the download signal for the same id
 * arrives. Controls and client are reached through handles that are tested on use, so the screen
 * also works without a client.
 */
#include "feed/feed_browser.h"

#include <utility>

#include "engine/console.h"
#include "engine/dump.h"
#include "feed/calendar_dates.h"
#include "feed/feed_manager.h"
#include "feed/feed_manifest.h"
#include "progress/save_manager.h"

namespace obb {

FeedBrowser::FeedBrowser(std::shared_ptr<const Services> services)
    : Node("FeedBrowser"), services_(std::move(services)) {}

void FeedBrowser::enter_tree() {
  if (!root_.alive())
    build_layout();
}

void FeedBrowser::exit_tree() {
  // The controls live on the controller's layer, beside this node.
  if (Control* root = root_.get(); root != nullptr && root->parent() != this)
    root->queue_free();
  root_.reset();
}

void FeedBrowser::initialize() {
  FeedManager* fm = services_ != nullptr ? services_->feed_client.get() : nullptr;
  feed_manager = fm;
  if (fm == nullptr) {
    console::print("ERROR: FeedBrowser has no feed manager");
    return;
  }
  fm->manifest_updated.connect(this, [this] { _on_manifest_updated(); });
  fm->manifest_failed.connect(this, [this](const std::string& r) { _on_manifest_failed(r); });
  fm->level_downloaded.connect(this, [this](const std::string& id) { _on_level_downloaded(id); });
  fm->download_failed.connect(this, [this](const std::string& id, const std::string& reason) {
    _on_download_failed(id, reason);
  });
}

bool FeedBrowser::is_open() const {
  const Control* root = root_.get();
  return root != nullptr && root->is_visible();
}

void FeedBrowser::show_feed() {
  if (Control* root = root_.get())
    root->show();
  // A choice left from an earlier visit must not start a level by itself when its download ends.
  pending_play_id.clear();
  // The order matters: the view is chosen from the index, and the calendar and the day row are
  // drawn from the view and the selected day.
  rebuild_index();
  choose_initial_view();
  rebuild_calendar();
  rebuild_day_panel();
  DumpRegistry::add_section(this, "calendar", [this] { return dump_section(); });
  // Set before the refresh, so that a result reported during that call replaces this text and not
  // the other way round.
  set_status("Checking for new puzzles...");
  if (FeedManager* fm = feed_manager.get())
    fm->refresh_manifest();
}

void FeedBrowser::hide_feed() {
  if (Control* root = root_.get())
    root->hide();
  // Nothing is cancelled here: if the download still completes, _on_level_downloaded() finds no
  // pending play and the level does not start.
  pending_play_id.clear();
  DumpRegistry::add_section(this, "calendar", {});
}

std::vector<std::string> FeedBrowser::open_overlays() const {
  if (is_open())
    return {"feed_calendar"};
  return {};
}

bool FeedBrowser::close_top_overlay() {
  if (!is_open())
    return false;
  hide_feed();
  return true;
}

// Only one download can be pending for play. Until it ends, presses on other puzzles that need a
// download are ignored, while a puzzle already downloaded still starts at once.
void FeedBrowser::play_feed_level(const std::string& feed_id) {
  FeedManager* fm = feed_manager.get();
  if (fm == nullptr)
    return;
  if (fm->is_level_downloaded(feed_id)) {
    feed_level_chosen.emit(feed_id);
    hide_feed();
    return;
  }
  if (!pending_play_id.empty())
    return;
  // Set before the next calls: update_puzzle_state() shows "..." for the pending id, and a signal
  // emitted inside download_level() must already find it.
  pending_play_id = feed_id;
  set_status("Downloading...");
  update_puzzle_state(feed_id);
  fm->download_level(feed_id);
}

void FeedBrowser::_on_manifest_updated() {
  rebuild_index();
  // The player's selection survives a refresh as long as its day still has puzzles; otherwise day
  // and month are chosen afresh.
  if (selected_date.empty() || levels_by_date.count(selected_date) == 0)
    choose_initial_view();
  rebuild_calendar();
  rebuild_day_panel();
  const FeedManager* fm = feed_manager.get();
  const std::size_t count = fm != nullptr ? fm->manifest_levels.size() : 0;
  if (count == 0) {
    set_status("No puzzles published yet - check back soon!");
  } else {
    set_status("Up to date - " + std::to_string(count) + " puzzle" + (count == 1 ? "" : "s"));
  }
}

// The index and the calendar stay as they are; only the status line changes.
void FeedBrowser::_on_manifest_failed(const std::string& /*reason*/) {
  const FeedManager* fm = feed_manager.get();
  const bool has_entries = fm != nullptr && !fm->manifest_levels.empty();
  set_status(has_entries ? "Offline - showing previously seen puzzles"
                         : "Can't reach the feed - try again later");
}

void FeedBrowser::_on_level_downloaded(const std::string& feed_id) {
  if (!pending_play_id.empty() && feed_id == pending_play_id) {
    pending_play_id.clear();
    feed_level_chosen.emit(feed_id);
    hide_feed();
    return;
  }
  update_puzzle_state(feed_id);
}

void FeedBrowser::_on_download_failed(const std::string& feed_id, const std::string& reason) {
  // Cleared before the label is updated, which would otherwise stay at "...". The failure of
  // another puzzle leaves the pending one waiting.
  if (feed_id == pending_play_id)
    pending_play_id.clear();
  set_status(reason);
  update_puzzle_state(feed_id);
}

void FeedBrowser::set_status(const std::string& text) {
  if (Label* status = status_label_.get())
    status->set_text(text);
}

std::string FeedBrowser::status_text() const {
  const Label* status = status_label_.get();
  return status != nullptr ? status->text() : "";
}

std::string FeedBrowser::day_title_text() const {
  const Label* title = day_title_.get();
  return title != nullptr ? title->text() : "";
}

void FeedBrowser::play_click() {
  if (SoundCalls* sounds = services_ != nullptr ? services_->sound_manager.get() : nullptr)
    sounds->play_button_click();
}

SaveManager* FeedBrowser::save_manager() const {
  return services_ != nullptr ? services_->save_manager.get() : nullptr;
}

bool FeedBrowser::is_solved(const std::string& feed_id) const {
  const SaveManager* save = save_manager();
  return save != nullptr && save->is_feed_level_completed(feed_id);
}

// Covers only the month in view. "ids" lists all puzzles of a day, while "marked" and "completed"
// stop at MAX_PER_DAY like the marks in the grid: a day of five gives five ids and three of each
// of the others.
Json FeedBrowser::dump_section() const {
  Json days = Json::array();
  for (const auto& [date, puzzles] : levels_by_date) {
    if (feed::date_year(date) != view_year || feed::date_month(date) != view_month)
      continue;
    Json ids = Json::array();
    Json marked = Json::array();
    Json completed = Json::array();
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
      const std::string id = feed::entry_id(puzzles[k]);
      ids.push_back(id);
      if (k < static_cast<std::size_t>(MAX_PER_DAY)) {
        marked.push_back(feed::entry_text(puzzles[k], "band"));
        completed.push_back(is_solved(id));
      }
    }
    days.push_back(Json{
        {"day", feed::date_day(date)}, {"ids", ids}, {"marked", marked}, {"completed", completed}});
  }
  return Json{
      {"year", view_year}, {"month", view_month}, {"status", status_text()}, {"days", days}};
}

}  // namespace obb

// The feed's manifest as the client reads it from the network or its cache: the levels list, the
// ids in calendar order, and each usable entry's title and texts; plus the revision of a level.
// Each manifest that parses is then cached and opened as the game opens it: the feed client reads
// the cache at start, and the calendar builds its index, lays out and draws its month and the
// selected day's row, headless (fonts from the packaged data folder), and steps through the months.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "../support/fuzz_roots.h"
#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/label.h"
#include "feed/calendar_dates.h"
#include "feed/feed_browser.h"
#include "feed/feed_manager.h"
#include "feed/feed_manifest.h"
#include "obb/feed_id.h"

using namespace obb;

namespace {

constexpr const char* TODAY = "2025-06-11";
constexpr double FRAME = 1.0 / 60.0;

// The month shown is a real month, and its label names it.
void check_month(const FeedBrowser& browser, const Node& calendar) {
  if (browser.view_month < 1 || browser.view_month > 12)
    std::abort();
  const auto* label =
      dynamic_cast<const Label*>(calendar.get_node("Content/Navigation/MonthLabel"));
  if (label == nullptr ||
      label->text() != std::string(FeedBrowser::MONTH_NAMES[browser.view_month - 1]) + " " +
                           std::to_string(browser.view_year))
    std::abort();
}

void open_calendar(const uint8_t* data, size_t size) {
  fuzz::clear_user_dir();
  std::filesystem::create_directories(fuzz::roots_folder() / "user" / "levels");
  fuzz::put_file("user", "levels/manifest.json", data, size);

  SceneTree tree;
  Node* gm = tree.root()->add_child(std::make_unique<Node>("GameManager"));
  auto* fm = gm->add_child(std::make_unique<FeedManager>());
  gm->add_child(std::make_unique<CanvasLayer>(FeedBrowser::LAYER_NAME, 100));
  auto services = std::make_shared<Services>();
  services->feed_client = fm;
  auto* browser = gm->add_child(std::make_unique<FeedBrowser>(services));
  browser->initialize();
  tree.frame(FRAME);
  auto* calendar = dynamic_cast<CanvasItem*>(gm->get_node("FeedBrowserLayer/FeedCalendar"));
  if (calendar == nullptr)
    std::abort();

  // What show_feed does, without asking the network for a fresh manifest.
  calendar->show();
  browser->rebuild_index();
  for (const auto& [date, puzzles] : browser->levels_by_date) {
    if (!feed::is_iso_date(date) || puzzles.empty())
      std::abort();
  }
  browser->choose_initial_view();
  browser->rebuild_calendar();
  browser->rebuild_day_panel();
  tree.frame(FRAME);
  check_month(*browser, *calendar);

  // The row of every day with puzzles in the month shown, then the months around it.
  for (const auto& [date, puzzles] : browser->day_buttons) {
    if (browser->levels_by_date.count(date) == 0)
      continue;
    browser->selected_date = date;
    browser->rebuild_day_panel();
    tree.frame(FRAME);
  }
  for (int months : {-12, -1, 1, 12, 1200, -1200}) {
    browser->shift_view(months);
    tree.frame(FRAME);
    check_month(*browser, *calendar);
  }
  std::vector<RenderItem> items;
  tree.collect_render_items(items);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_roots();
  files::set_data_root(OBB_FUZZ_DATA_DIR);
  feed::set_today(TODAY);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  feed::level_revision(text);
  const std::optional<Json> levels = feed::parse_manifest(text);
  if (!levels)
    return 0;
  for (const std::string& id : feed::ordered_ids(*levels)) {
    if (!is_valid_feed_id(id))
      std::abort();
  }
  for (const Json& entry : *levels) {
    const std::string id = feed::entry_id(entry);
    if (id.empty())
      continue;
    feed::level_title(entry, id);
    feed::band_rank(feed::entry_text(entry, "band"));
    feed::entry_text(entry, "rev");
  }
  open_calendar(data, size);
  return 0;
}

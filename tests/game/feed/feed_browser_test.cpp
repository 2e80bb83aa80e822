// The feed calendar with a real feed client whose server is down (so it shows the cached
// manifest), today pinned as --today pins it.
#include <gtest/gtest.h>

#include "engine/canvas_layer.h"
#include "feed/calendar_dates.h"
#include "feed/feed_browser.h"
#include "feed_fixture.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

using nlohmann::json;

// Drives the calendar from a manifest in the user folder and compares the state it shows: chosen
// day, visible month, navigation and puzzle buttons, marks and status line. open() works in a
// fixed order: it pins today, writes the manifest and feed.cfg, adds the nodes under one parent,
// shows the calendar and waits until the refresh has failed. The pointers it stores belong to the
// tree and hold until that parent is freed, so a test that calls open() again must free the parent
// first.
class FeedBrowserTest : public FeedTest {
 protected:
  // The day is pinned through a free function, not on an object of this fixture, so it would
  // otherwise carry over into later tests of the same process.
  ~FeedBrowserTest() override { feed::set_today(""); }

  // A controller with the save manager, the feed client and the calendar on its layer.
  void open(const std::vector<json>& cached, const std::string& today) {
    feed::set_today(today);
    json manifest = json::object();
    manifest["levels"] = cached;
    roots.write_user("levels/manifest.json", manifest.dump());
    // Has to be written before the client starts and reads it. dead_url() starts a real server and
    // stops it again, so every open() costs one server start.
    roots.write_user("feed.cfg", "[feed]\nurl=\"" + dead_url() + "\"\n");
    Node* gm = tree.root()->add_child(std::make_unique<Node>("GameManager"));
    save = gm->add_child(std::make_unique<SaveManager>());
    save->load_game();
    fm = gm->add_child(std::make_unique<FeedManager>());
    gm->add_child(std::make_unique<CanvasLayer>(FeedBrowser::LAYER_NAME, 100));
    auto services = std::make_shared<Services>();
    services->save_manager = save;
    // One client fills both service slots, so the calendar sees the same manifest and the same
    // signals through either.
    services->feed_client = fm;
    services->feed_manager = fm;
    browser = gm->add_child(std::make_unique<FeedBrowser>(services));
    browser->initialize();
    tree.frame(1.0 / 60.0);
    browser->show_feed();
    // ASSERT_TRUE returns from the enclosing function without a value, so open() has to stay void.
    ASSERT_TRUE(settle());
    tree.frame(1.0 / 60.0);
  }
  // One flag per button of the navigation row, in child order; children that are no buttons are
  // skipped. The first two lead back in time and the last two forward.
  std::vector<bool> nav_disabled() const {
    std::vector<bool> out;
    for (Node* n : tree.root()
                       ->get_node("GameManager/FeedBrowserLayer/FeedCalendar/Content/Navigation")
                       ->children()) {
      if (auto* b = dynamic_cast<Button*>(n))
        out.push_back(b->is_disabled());
    }
    return out;
  }
  // Counts the marks under a day. The date has to be in the visible month, since at() throws for a
  // day without a button.
  std::size_t marks_on(const std::string& date) const {
    Button* b = browser->day_buttons.at(date).get();
    return b->get_node("DayContent/MarkRow")->children().size();
  }

  SaveManager* save = nullptr;
  FeedManager* fm = nullptr;
  FeedBrowser* browser = nullptr;
};

TEST_F(FeedBrowserTest, TheInitialViewSelectsTodayElseTheLatestPastDayElseTheLatestDay) {
  struct Case {
    std::vector<std::string> dates;
    const char* today;
    const char* selected;
    int year, month;
    const char* title;
  };
  // Second case: June 15 has no puzzle, so May 20 wins over July 1 although the latter is later,
  // and the view moves to May. Third case: both days lie ahead, so the later one, August 2, is
  // taken. With no puzzles the view stays on the month of today.
  const Case cases[] = {
      {{"2025-06-01", "2025-06-15"},
       "2025-06-15",
       "2025-06-15",
       2025,
       6,
       "Today - Sunday, June 15"},
      {{"2025-05-20", "2025-07-01"}, "2025-06-15", "2025-05-20", 2025, 5, "Tuesday, May 20"},
      {{"2025-07-01", "2025-08-02"}, "2025-06-15", "2025-08-02", 2025, 8, "Saturday, August 2"},
      {{}, "2024-02-29", "", 2024, 2, "No puzzles yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today + std::string(" ") + c.selected);
    std::vector<json> entries;
    for (const std::string& d : c.dates)
      entries.push_back(entry(d + "-easy", d, "easy"));
    open(entries, c.today);
    EXPECT_EQ(browser->selected_date, c.selected);
    EXPECT_EQ(browser->view_year, c.year);
    EXPECT_EQ(browser->view_month, c.month);
    EXPECT_EQ(browser->day_title_text(), c.title);
    // queue_free() takes effect in the frame that follows. Without both lines the next open()
    // would add a second GameManager, and lookups by path could find the nodes of the case before.
    tree.root()->get_node("GameManager")->queue_free();
    tree.frame(1.0 / 60.0);
  }
}

TEST_F(FeedBrowserTest, WithNoPuzzlesEveryButtonIsDisabledAndTheStatusSaysSo) {
  open({}, "2025-06-15");
  EXPECT_EQ(nav_disabled(), (std::vector<bool>{true, true, true, true}));
  // June has 30 days and each gets a button, puzzle or not.
  EXPECT_EQ(browser->day_buttons.size(), 30u);
  for (const auto& [date, button] : browser->day_buttons)
    EXPECT_TRUE(button->is_disabled()) << date;
  EXPECT_EQ(browser->status_text(), "Can't reach the feed - try again later");
}

TEST_F(FeedBrowserTest, NavigationIsBoundedByTodayAndThePuzzleMonths) {
  open({entry("a", "2024-03-10", "easy"), entry("b", "2025-07-01", "hard")}, "2025-06-15");
  EXPECT_EQ(browser->status_text(), "Offline - showing previously seen puzzles");
  // The latest day not after today is in March 2024, the earliest month.
  EXPECT_EQ(browser->view_year * 100 + browser->view_month, 202403);
  // Twelve months on from March 2024 is March 2025, still before July 2025, so both forward
  // buttons work.
  EXPECT_EQ(nav_disabled(), (std::vector<bool>{true, true, false, false}));
  browser->shift_view(12);
  EXPECT_EQ(browser->view_year * 100 + browser->view_month, 202503);
  // Twelve back is exactly the earliest month; twelve on is past July 2025.
  EXPECT_EQ(nav_disabled(), (std::vector<bool>{false, false, false, true}));
  browser->shift_view(100);  // clamped to the latest month
  EXPECT_EQ(browser->view_year * 100 + browser->view_month, 202507);
  // Twelve back from July 2025 is July 2024, which is after March 2024, so both back buttons work
  // at the upper end.
  EXPECT_EQ(nav_disabled(), (std::vector<bool>{false, false, true, true}));
  browser->shift_view(-1);
  EXPECT_EQ(browser->view_year * 100 + browser->view_month, 202506);
  EXPECT_EQ(browser->selected_date, "2024-03-10") << "the day row is left as it was";
}

TEST_F(FeedBrowserTest, ADayWithFourPuzzlesShowsThreeMarksAndThreeButtonsInBandOrder) {
  const std::string day = "2025-06-10";
  // The entries are listed out of band order, so the order has to come from sorting. "bonus" is no
  // known band and ranks behind hard, which makes "extra" the one left out of three places.
  open(
      {entry("z-hard", day, "hard"), entry("extra", day, "bonus"), entry("m-medium", day, "medium"),
       entry("e-easy", day, "easy"), entry("solo", "2025-06-11", "medium")},
      "2025-06-15");
  // A completed puzzle keeps its place: it is still among the three marks and buttons below.
  save->complete_feed_level("m-medium");
  // The calendar opened on June 11, the latest day up to today, so the press really changes the
  // selection.
  browser->_on_day_pressed(day);
  tree.frame(1.0 / 60.0);
  EXPECT_EQ(marks_on(day), 3u);
  EXPECT_EQ(marks_on("2025-06-11"), 1u);
  // The index holds all four; the cut to three is made when the day is drawn.
  ASSERT_EQ(browser->levels_by_date.at(day).size(), 4u);
  EXPECT_EQ(browser->puzzle_buttons.size(), 3u);
  EXPECT_EQ(browser->puzzle_buttons.count("extra"), 0u);
  EXPECT_EQ(browser->day_title_text(), "Tuesday, June 10");
  // Nothing is cached yet: every state label offers the download.
  auto* state =
      browser->puzzle_buttons.at("e-easy")->get_node_as<Label>("PuzzleContent/StateLabel");
  EXPECT_EQ(state->text(), "\u2193");
}

TEST_F(FeedBrowserTest, ACurrentCachedPuzzlePlaysAtOnceAndAFailedDownloadSaysWhy) {
  open({entry("cached", "2025-06-10", "easy"), entry("remote", "2025-06-11", "hard")},
       "2025-06-15");
  // Neither the manifest entry nor this copy has a revision, so the copy counts as current.
  roots.write_user("levels/cached.json", level_text(""));
  std::vector<std::string> chosen;
  browser->feed_level_chosen.connect([&](const std::string& id) { chosen.push_back(id); });
  browser->play_feed_level("cached");
  // No frame runs between the call and this check: the signal is emitted inside play_feed_level().
  EXPECT_EQ(chosen, std::vector<std::string>{"cached"});
  EXPECT_FALSE(browser->is_open());

  browser->show_feed();
  ASSERT_TRUE(settle());
  browser->play_feed_level("remote");
  // The id is remembered while the download runs and cleared once it has ended, here by failure.
  EXPECT_EQ(browser->pending_play_id, "remote");
  ASSERT_TRUE(settle());
  tree.frame(1.0 / 60.0);
  EXPECT_EQ(browser->pending_play_id, "");
  EXPECT_EQ(browser->status_text(), "Download failed (result 2, HTTP 0)");
  // Still the one id from before: a failed download emits no choice and leaves the calendar open.
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_TRUE(browser->is_open());
}

}  // namespace
}  // namespace obb::test

// Posting the queue of difficulty ratings: a copy of the queue taken when the flush starts, one
// entry at a time, each removed from the save's queue once the server took it. The first failure
// ends the flush and leaves that entry and all after it queued for the next one. A post follows
// no redirect: one re-sent elsewhere (as a GET, without its body) would count as delivered.
#include <fmt/format.h>

#include "engine/console.h"
#include "engine/os.h"
#include "feed/feed_manager.h"
#include "progress/save_manager.h"

namespace obb {

void FeedManager::flush_pending_ratings(SaveManager& save) {
  if (is_flushing_ratings)
    return;
  Json queue = save.get_pending_ratings();
  if (!queue.is_array() || queue.empty())
    return;
  is_flushing_ratings = true;
  post_rating(Handle<SaveManager>(&save), std::move(queue), 0);
}

void FeedManager::post_rating(Handle<SaveManager> save, Json queue, std::size_t index) {
  SaveManager* s = save.get();
  if (s == nullptr || index >= queue.size()) {
    is_flushing_ratings = false;
    return;
  }
  const Json& entry = queue[index];
  const Json body{{"device", s->get_device_id()},
                  {"level", json::get_string(entry, "level")},
                  {"rating", json::get_int(entry, "rating")},
                  {"ts", json::get_int64(entry, "ts")},
                  {"platform", os::platform_name()},
                  {"app", os::version()}};
  HttpRequestSpec spec;
  spec.method = HttpMethod::Post;
  spec.url = base_url + std::string(RATE_PATH);
  spec.headers = {"Content-Type: application/json"};
  spec.body = json::dump_compact(body);
  spec.max_body_bytes = max_file_bytes;
  spec.follow_redirects = false;
  send(std::move(spec),
       [this, save, queue = std::move(queue), index](const HttpResponse& response) mutable {
         if (response.result != HttpResult::Success || response.status != 200) {
           console::print(fmt::format(
               "FeedManager: rating not delivered (result {}, HTTP {}); {} left queued",
               static_cast<int>(response.result), response.status, queue.size() - index));
           is_flushing_ratings = false;
           return;
         }
         const Json entry = queue[index];
         if (SaveManager* s = save.get())
           s->mark_rating_delivered(entry);
         rating_delivered.emit(json::get_string(entry, "level"));
         post_rating(save, std::move(queue), index + 1);
       });
}

}  // namespace obb

// The routes of the feed server: the feed's files, POST /rate, GET /stats/ID and CORS for the web
// build. Every answer carries "Access-Control-Allow-Origin: *" and makes one log line.
#pragma once

#include <functional>
#include <string>

#include "commit_queue.h"
#include "feed_files.h"
#include "rating_store.h"

namespace httplib {
class Server;
}

namespace obb::feed {

struct FeedServices {
  FeedFiles& files;
  CommitQueue& commits;
  RatingStore& store;
  std::function<void(const std::string&)> log;  // one line, without its end
};

void install_routes(httplib::Server& server, FeedServices services);

}  // namespace obb::feed

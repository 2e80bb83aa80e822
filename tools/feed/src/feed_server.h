// The routes of the feed server: the feed's files, POST /rate, GET /stats/ID and CORS for the web
// build; with a web site beside it, the site at "/" and all of the feed under "/feed/". Every
// answer carries "Access-Control-Allow-Origin: *" and makes one log line.
#pragma once

#include <functional>
#include <string>

#include "commit_queue.h"
#include "feed_files.h"
#include "rating_store.h"
#include "site_files.h"

namespace httplib {
class Server;
}

namespace obb::feed {

struct FeedServices {
  FeedFiles& files;
  CommitQueue& commits;
  RatingStore& store;
  std::function<void(const std::string&)> log;  // one line, without its end
  SiteFiles* site = nullptr;                    // the web site served beside the feed, if any
};

void install_routes(httplib::Server& server, FeedServices services);

}  // namespace obb::feed

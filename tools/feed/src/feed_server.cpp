#include "feed_server.h"

#include <httplib.h>

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "obb/feed_id.h"

namespace obb::feed {
namespace {

using nlohmann::json;

constexpr const char* JSON = "application/json";

std::string dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void answer_error(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(dump(json{{"error", why}}), JSON);
}

// A feed file with its validator: clients that hold the same bytes get 304 without a body. The
// manifest and the levels change with every republish, so caches always ask again.
void answer_file(const httplib::Request& req, httplib::Response& res,
                 const std::shared_ptr<const FeedFile>& file) {
  if (!file) {
    answer_error(res, 404, "not found");
    return;
  }
  res.set_header("ETag", file->etag);
  res.set_header("Cache-Control", "no-cache");
  res.set_header("Vary", "Accept-Encoding");
  if (req.get_header_value("If-None-Match") == file->etag) {
    res.status = 304;
    return;
  }
  res.set_content(file->body, JSON);
}

std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The request path as a log line may show it: control bytes (a decoded %0A would forge a line)
// become "?", and very long paths are cut.
std::string printable(const std::string& text) {
  std::string out = text.substr(0, 200);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      c = '?';
  }
  return out;
}

}  // namespace

// A site file as it is on disk, precompressed or not.
void answer_site_file(const httplib::Request& req, httplib::Response& res, const SiteFile& site) {
  res.set_header("ETag", site.file->etag);
  res.set_header("Cache-Control", site.cache_control);
  res.set_header("Vary", "Accept-Encoding");
  if (!site.encoding.empty())
    res.set_header("Content-Encoding", site.encoding);
  if (req.get_header_value("If-None-Match") == site.file->etag) {
    res.status = 304;
    return;
  }
  res.set_content(site.file->body, site.content_type);
}

void install_routes(httplib::Server& server, FeedServices services) {
  // Beside a web site the feed lives under /feed/, and only there.
  const std::string feed = services.site ? "/feed" : "";
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server.set_payload_max_length(MAX_RATING_BODY);

  server.Options(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
  });

  server.Get(feed + "/manifest.json",
             [services](const httplib::Request& req, httplib::Response& res) {
               answer_file(req, res, services.files.manifest());
             });
  server.Get(feed + R"(/levels/([^/]+)\.json)",
             [services](const httplib::Request& req, httplib::Response& res) {
               answer_file(req, res, services.files.level(req.matches[1].str()));
             });

  server.Post(feed + "/rate", [services](const httplib::Request& req, httplib::Response& res) {
    std::string error;
    const std::optional<Rating> rating = parse_rating(req.body, error);
    if (!rating) {
      answer_error(res, 400, error);
      return;
    }
    // Ratings of ids the manifest does not hold (the tutorial, a puzzle a later publish dropped)
    // are kept and flagged: refusing them would stall the client's queue for good.
    const StoredRating stored{*rating, services.files.manifest_lists(rating->level)};
    if (!services.commits.commit(stored, error)) {
      services.log("obb-feed: rating not stored: " + error);
      answer_error(res, 503, "the rating could not be stored; try again later");
      return;
    }
    res.set_content(dump(json{{"ok", true}}), JSON);
  });

  server.Get(feed + R"(/stats/([^/]+))", [services](const httplib::Request& req,
                                                    httplib::Response& res) {
    const std::string id = req.matches[1].str();
    if (!is_valid_feed_id(id)) {
      answer_error(res, 400, "not a feed id");
      return;
    }
    std::string error;
    const std::optional<LevelStats> stats = services.store.stats(id, error);
    if (!stats) {
      services.log("obb-feed: statistics failed: " + error);
      answer_error(res, 503, "statistics are unavailable; try again later");
      return;
    }
    res.set_content(dump(json{{"id", id}, {"count", stats->count}, {"mean", stats->mean}}), JSON);
  });

  if (SiteFiles* site = services.site) {
    server.Get(".*", [site](const httplib::Request& req, httplib::Response& res) {
      if (const std::optional<SiteFile> file =
              site->find(req.path, req.get_header_value("Accept-Encoding"))) {
        answer_site_file(req, res, *file);
      } else {
        answer_error(res, 404, "not found");
      }
    });
  }

  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty())
      return;
    if (res.status == 413) {
      answer_error(res, 413, "the body is over 4 KiB");
    } else if (res.status == 404) {
      answer_error(res, 404, "not found");
    }
  });

  server.set_logger(
      [log = services.log](const httplib::Request& req, const httplib::Response& res) {
        log(utc_now() + " " + req.remote_addr + " " + req.method + " " + printable(req.path) + " " +
            std::to_string(res.status) + " " + std::to_string(res.body.size()));
      });
}

}  // namespace obb::feed

// Load on the feed server: wrk on loopback against a real `obb-feed serve`, manifest GETs and
// durable rating POSTs, with a SQLite file and with a PostgreSQL server started for the run. Prints
// each figure beside its goal, and appends it as a row of the benchmarks' table to $OBB_BENCH_ROWS
// when that is set (bench/CMakeLists.txt), a figure it cannot measure with the reason; measures,
// never fails the build.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "bench_row.h"
#include "feed_commands.h"
#include "pg_cluster.h"
#include "server_process.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using obb::bench::row;

constexpr double MANIFEST_GOAL = 20000;  // requests per second
constexpr double RATING_GOAL = 2000;     // durable posts per second
constexpr double P99_GOAL_MS = 10;

// What one wrk run reported, with the latency already brought to milliseconds.
struct Load {
  double per_second = 0;
  double p99_ms = 0;
  long long errors = 0;  // non-2xx answers and socket errors
};

// Runs the command through the shell and collects its standard output until the pipe closes,
// blocking until then. A pipe that cannot be opened gives the same empty text as a command that
// prints nothing, and the exit status is dropped, so callers judge by the text alone.
std::string run_text(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
    text.append(buf, n);
  ::pclose(pipe);
  return text;
}

// Brings wrk's latency units to milliseconds: 812us becomes 0.812, 1.20s becomes 1200, and ms
// passes unchanged.
double millis(const std::string& number, const std::string& unit) {
  const double v = std::stod(number);
  if (unit == "us")
    return v / 1000;
  if (unit == "s")
    return v * 1000;
  return v;
}

// Drives one path for five seconds and reads the figures back out of wrk's printed report. Empty
// when no request rate is found there, which covers both a wrk that could not be started and one
// that stopped with an error message.
std::optional<Load> wrk(int port, const std::string& path, const std::string& script) {
  std::string command = "wrk -t2 -c32 -d5s --latency";
  if (!script.empty())
    command += " -s '" + script + "'";
  // 2>&1 puts wrk's error text into the searched string instead of on the console.
  command += " http://127.0.0.1:" + std::to_string(port) + path + " 2>&1";
  const std::string out = run_text(command);
  std::smatch m;
  Load load;
  if (!std::regex_search(out, m, std::regex(R"(Requests/sec:\s+([0-9.]+))")))
    return std::nullopt;
  load.per_second = std::stod(m[1].str());
  if (std::regex_search(out, m, std::regex(R"(99%\s+([0-9.]+)(us|ms|s))")))
    load.p99_ms = millis(m[1].str(), m[2].str());
  // wrk prints this line and the socket error counts only when there is something to count, so no
  // match leaves errors at 0.
  if (std::regex_search(out, m, std::regex(R"(Non-2xx or 3xx responses:\s+([0-9]+))")))
    load.errors += std::stoll(m[1].str());
  // The four counts share one line: "Socket errors: connect 0, read 3, write 0, timeout 2" adds 5.
  for (const char* kind : {"connect", "read", "write", "timeout"}) {
    if (std::regex_search(out, m, std::regex(std::string(kind) + R"( ([0-9]+))")))
      load.errors += std::stoll(m[1].str());
  }
  return load;
}

// A whole number with its thousands spaced: 20 000.
std::string spaced(double v) {
  // Adding a half before the cast rounds values from 0 up to the nearest whole number: 2345.6
  // gives 2346.
  const std::string digits = std::to_string(static_cast<long long>(v + 0.5));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the digits still to come, this one included, are a multiple of three:
    // of the five in 20000 only i = 2 qualifies. i > 0 keeps 200000 from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ' ';
    out += digits[i];
  }
  return out;
}

// The figures of one load: its rate and its 99th percentile.
struct Figures {
  std::string rate;
  std::string rate_goal;
  std::string p99;
  std::string p99_goal;
};

// Builds the row texts in one place, so that a figure has the same name and goal whether it was
// measured or not. A goal of 20000 with the unit req/s reads "≥ 20 000 req/s".
Figures figures(const std::string& what, const std::string& store, double goal, const char* unit) {
  return {"feed: " + what + "/s, " + store + " (wrk, 32 connections)",
          "≥ " + spaced(goal) + " " + unit, "feed: " + what + " p99, " + store,
          "< " + spaced(P99_GOAL_MS) + " ms"};
}

// Both rows are still written, so a load that did not run appears in the table with its reason.
void not_measured(const Figures& f, const std::string& why) {
  row(f.rate, f.rate_goal, "not run: " + why, "-");
  row(f.p99, f.p99_goal, "not run: " + why, "-");
}

void report(const std::string& what, const std::optional<Load>& load, double goal, const char* unit,
            const Figures& f) {
  if (!load) {
    std::cout << what << ": wrk gave no figures\n";
    not_measured(f, "wrk gave no figures");
    return;
  }
  // One failed request is enough to miss the rate goal: 25000 req/s with 3 errors is MISSED, and
  // the result text names the 3. The p99 verdict does not look at errors.
  const bool rate_met = load->per_second >= goal && load->errors == 0;
  std::string rate = spaced(load->per_second) + " " + unit;
  if (load->errors > 0)
    rate += ", " + std::to_string(load->errors) + " failed requests";
  row(f.rate, f.rate_goal, rate, rate_met ? "met" : "MISSED");
  char p99[32];
  std::snprintf(p99, sizeof p99, "%.2f ms", load->p99_ms);
  // The text is rounded but the verdict takes the raw value: 9.996 prints as 10.00 ms and still
  // meets the goal.
  row(f.p99, f.p99_goal, p99, load->p99_ms < P99_GOAL_MS ? "met" : "MISSED");
  std::printf("%-34s %9.0f %s (goal >= %.0f): %s\n", what.c_str(), load->per_second, unit, goal,
              rate_met ? "met" : "MISSED");
  std::printf("%-34s %9.2f ms p99 (goal < %.0f ms): %s\n", "", load->p99_ms, P99_GOAL_MS,
              load->p99_ms < P99_GOAL_MS ? "met" : "MISSED");
  if (load->errors > 0)
    std::printf("%-34s %9lld failed requests\n", "", load->errors);
}

Figures manifest_figures(const std::string& store) {
  return figures("manifest GETs", store, MANIFEST_GOAL, "req/s");
}
Figures rating_figures(const std::string& store) {
  return figures("durable rating POSTs", store, RATING_GOAL, "posts/s");
}

// Both loads of one store, not measured.
void skipped(const std::string& store, const std::string& why) {
  not_measured(manifest_figures(store), why);
  not_measured(rating_figures(store), why);
}

// Starts a server of its own for the store and runs both loads against it, manifest first; the
// server object lives until the function returns, so it outlasts both.
void measure(const std::string& store, const std::vector<std::string>& store_args,
             const fs::path& feed, const fs::path& log) {
  // Port 0 lets the system pick a free port; the real one is read back from server.port(), where 0
  // means that the server did not start.
  std::vector<std::string> args{"--dir", feed.string(), "--port", "0"};
  args.insert(args.end(), store_args.begin(), store_args.end());
  obb::test::ServerProcess server(OBB_FEED_BINARY, args, log);
  if (server.port() == 0) {
    std::cout << "feed server (" << store << ") did not start:\n" << server.output();
    skipped(store, "the feed server did not start");
    return;
  }
  report("manifest GET (" + store + ")", wrk(server.port(), "/manifest.json", ""), MANIFEST_GOAL,
         "req/s", manifest_figures(store));
  report("rating POST (" + store + ")", wrk(server.port(), "/rate", OBB_RATE_SCRIPT), RATING_GOAL,
         "posts/s", rating_figures(store));
}

}  // namespace

int main() {
  // The shell's command -v prints where wrk is found and nothing when it is missing, so empty text
  // means not installed.
  if (run_text("command -v wrk").empty()) {
    std::cout << "feed load: skipped, wrk is not installed (scripts/install-deps)\n";
    skipped("SQLite", "wrk is not installed (wrk)");
    skipped("PostgreSQL", "wrk is not installed (wrk)");
    return 0;
  }
  // Declared before the cluster and outside measure(), so the published feed, the SQLite file and
  // the logs outlast everything that uses them.
  obb::test::TempDir dir;
  std::ostringstream quiet;
  // Publishing writes into quiet, which is shown only when it fails.
  obb::levels::Output io{quiet, quiet, false};
  obb::feed::PublishOptions publish;
  publish.from = "2025-06-01";
  publish.days = 7;
  publish.out_dir = dir.path() / "feed";
  if (obb::feed::publish_command(publish, io) != obb::feed::EXIT_OK) {
    std::cout << "feed load: publishing failed\n" << quiet.str();
    skipped("SQLite", "publishing the feed failed");
    skipped("PostgreSQL", "publishing the feed failed");
    return 1;
  }
  std::cout << "Feed server load (wrk, 2 threads, 32 connections, 5 s each, loopback)\n";
  measure("SQLite", {"--db", (dir.path() / "ratings.sqlite3").string()}, publish.out_dir,
          dir.path() / "sqlite.log");
  obb::test::PgCluster cluster;
  if (!cluster.problem().empty()) {
    std::cout << "feed load: PostgreSQL skipped: " << cluster.problem() << '\n';
    // A row is one line of the table, so only the problem's first line goes in; without a line
    // break, find gives npos and substr keeps the whole text.
    const std::string why = cluster.problem().substr(0, cluster.problem().find('\n'));
    skipped("PostgreSQL", why);
    return 0;
  }
  measure("PostgreSQL", {"--postgres", cluster.url()}, publish.out_dir,
          dir.path() / "postgres.log");
  return 0;
}

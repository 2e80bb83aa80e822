// The server's log: request threads hand over whole lines and go on; one thread writes them to
// the stream, many at a time. A slow stream (a log file on a busy disk) then delays the log, never
// an answer.
#pragma once

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace obb::feed {

class LineLog {
 public:
  explicit LineLog(std::ostream& out);
  // Writes the lines still held, then stops the writer.
  ~LineLog();
  LineLog(const LineLog&) = delete;
  LineLog& operator=(const LineLog&) = delete;

  // Safe from any thread; `line` comes without its end.
  void write(const std::string& line);

 private:
  void run();

  std::ostream& out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;  // whole lines, each with its end
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace obb::feed

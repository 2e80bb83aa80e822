// Where one HTTP/1.1 request ends in the bytes a connection has sent so far: the head up to its
// empty line, then a body of Content-Length bytes or of chunks. The server's front collects a whole
// request before a worker answers it, so that a client that sends slowly never holds a worker.
#pragma once

#include <cstddef>
#include <string_view>

namespace obb::feed {

// Heads longer than this are refused; bodies longer than this are not collected (the routes take
// at most 4 KiB and answer a longer one with 413). Together they bound what a connection holds.
inline constexpr std::size_t MAX_REQUEST_HEAD = 16 * 1024;
inline constexpr std::size_t MAX_COLLECTED_BODY = 16 * 1024;

struct RequestFrame {
  std::size_t head = 0;    // the head's length with its empty line; 0 while it is incomplete
  std::size_t length = 0;  // the whole request's length once it is complete, else 0
  // The body is not collected (longer than the limit, or its framing unreadable): the request is
  // answered from its head alone and the connection ends after the answer.
  bool close_after = false;
  bool refused = false;  // no head within MAX_REQUEST_HEAD bytes
};

// `searched` bytes at the start of `bytes` are known to hold no head end (a hint for a head that
// arrives a little at a time; 0 is always right).
RequestFrame frame_request(std::string_view bytes, std::size_t searched = 0);

}  // namespace obb::feed

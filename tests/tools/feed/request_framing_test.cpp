// Where a request ends in what a connection has sent so far.
#include "request_framing.h"

#include <gtest/gtest.h>

#include <string>

namespace obb::feed {
namespace {

// Hands frame_request the bytes a connection might have received and checks the length it finds,
// whether the connection closes afterwards and whether the request is refused. A length of 0 asks
// for more bytes, unless the request is refused. The second test grows one request byte by byte
// and passes back how far it has been searched.
TEST(RequestFraming, FindsTheEndOfEachKindOfRequest) {
  const std::string get = "GET /manifest.json HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string post = "POST /rate HTTP/1.1\r\ncontent-length: 5\r\n\r\n";
  const std::string chunked = "POST /rate HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string big = std::string(MAX_REQUEST_HEAD, 'x');
  struct Case {
    std::string name;
    std::string bytes;
    std::size_t length;  // 0: not whole yet
    bool close_after = false;
    bool refused = false;
  };
  // Where a body is malformed or too long, the expected length stops at the head and the
  // connection closes. The chunks with 3;x=y add 7 + 5 + 5 = 17 bytes, line ends included; the
  // trailer case adds 3 + 3 + 3 + 6 + 2, also 17.
  const std::vector<Case> cases{
      {"half a head", get.substr(0, 20), 0},
      {"a head without a body", get, get.size()},
      {"a pipelined second request is not part of the first", get + get, get.size()},
      {"a body still arriving", post + "ab", 0},
      {"a body whole", post + "abcde", post.size() + 5},
      {"chunks still arriving", chunked + "3\r\nabc\r\n", 0},
      {"chunks whole", chunked + "3;x=y\r\nabc\r\n0\r\n\r\n", chunked.size() + 17},
      {"chunks with a trailer", chunked + "1\r\na\r\n0\r\nT: v\r\n\r\n", chunked.size() + 17},
      {"a malformed chunk size", chunked + "zz\r\n", chunked.size(), true},
      {"a chunk without its line end", chunked + "1\r\nab\r\n", chunked.size(), true},
      {"a body over the limit is left to the answer",
       "POST /rate HTTP/1.1\r\nContent-Length: 100000\r\n\r\n", 47, true},
      {"an unreadable length", "POST /rate HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", 43, true},
      {"two lengths that differ",
       "POST /rate HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 61, true},
      {"a head over the limit", "GET /" + big, 0, false, true},
  };
  for (const Case& c : cases) {
    const RequestFrame frame = frame_request(c.bytes);
    EXPECT_EQ(frame.length, c.length) << c.name;
    EXPECT_EQ(frame.close_after, c.close_after) << c.name;
    EXPECT_EQ(frame.refused, c.refused) << c.name;
  }
}

// The hint of bytes already searched finds a head end that straddles it.
TEST(RequestFraming, FindsAHeadEndThatArrivesAByteAtATime) {
  const std::string get = "GET / HTTP/1.1\r\n\r\n";
  std::size_t searched = 0;
  for (std::size_t n = 1; n < get.size(); ++n) {
    EXPECT_EQ(frame_request(get.substr(0, n), searched).head, 0u) << n;
    // At the end 17 of the 18 bytes have been searched, including three of the four that end the
    // head from offset 14; a search starting right at the hint would miss them.
    searched = n;
  }
  EXPECT_EQ(frame_request(get, searched).length, get.size());
}

}  // namespace
}  // namespace obb::feed

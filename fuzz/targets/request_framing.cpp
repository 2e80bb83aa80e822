// What a client sends before the feed server's workers see it: where its first request ends. The
// answer must lie within the bytes, and a head found with a search hint must be the one found
// without it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "request_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const obb::feed::RequestFrame frame = obb::feed::frame_request(bytes);
  if (frame.length > size || frame.head > size || (frame.length > 0 && frame.length < frame.head))
    std::abort();
  if (frame.refused && (frame.length > 0 || size < obb::feed::MAX_REQUEST_HEAD))
    std::abort();
  // The bytes as they might have arrived: first half, then the rest with the hint.
  const std::size_t half = frame.head > 0 ? std::min(size / 2, frame.head - 1) : size / 2;
  if (obb::feed::frame_request(bytes.substr(0, half)).head == 0 &&
      obb::feed::frame_request(bytes, half).head != frame.head)
    std::abort();
  return 0;
}

/*
 * Lets SDL_image write a PNG into a string by giving it a custom SDL stream. The callbacks find
 * their Buffer through the stream's user pointer; the buffer lives on encode_png's stack and
 * outlasts the stream, which is closed before the bytes are handed out.
 */
#include "png_bytes.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace obb {
namespace {

// An SDL stream over a growing buffer: writes land at the position and extend it as needed.
struct Buffer {
  std::string bytes;
  std::size_t at = 0;
};

Buffer& buffer_of(SDL_RWops* rw) {
  return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL buffer_size(SDL_RWops* rw) {
  return static_cast<Sint64>(buffer_of(rw).bytes.size());
}

Sint64 SDLCALL buffer_seek(SDL_RWops* rw, Sint64 offset, int whence) {
  Buffer& b = buffer_of(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR)
    base = static_cast<Sint64>(b.at);
  else if (whence == RW_SEEK_END)
    base = static_cast<Sint64>(b.bytes.size());
  const Sint64 to = base + offset;
  if (to < 0)
    return SDL_SetError("seek before the start");
  // May lie past the end: a read there gives nothing, and a write first fills the gap with zero
  // bytes.
  b.at = static_cast<std::size_t>(to);
  return to;
}

size_t SDLCALL buffer_read(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
  Buffer& b = buffer_of(rw);
  if (size == 0 || b.at >= b.bytes.size())
    return 0;
  // Only whole items are read: with 10 bytes left and items of 4, at most 2 are copied and the
  // position moves by 8.
  const size_t whole = std::min(count, (b.bytes.size() - b.at) / size);
  std::memcpy(ptr, b.bytes.data() + b.at, whole * size);
  b.at += whole * size;
  return whole;
}

size_t SDLCALL buffer_write(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
  Buffer& b = buffer_of(rw);
  const size_t length = size * count;
  // Grows only when the write passes the end, so going back to overwrite earlier bytes keeps what
  // follows them.
  if (b.bytes.size() < b.at + length)
    b.bytes.resize(b.at + length);
  std::memcpy(b.bytes.data() + b.at, ptr, length);
  b.at += length;
  return count;
}

int SDLCALL buffer_close(SDL_RWops* rw) {
  // Frees only the stream; the bytes belong to encode_png.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::string> encode_png(SDL_Surface* surface, std::string& error) {
  Buffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    error = std::string("cannot encode the image: ") + SDL_GetError();
    return std::nullopt;
  }
  rw->size = buffer_size;
  rw->seek = buffer_seek;
  rw->read = buffer_read;
  rw->write = buffer_write;
  rw->close = buffer_close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  // The last argument has SDL_image close the stream itself, on failure too, so neither path below
  // frees it.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = std::string("cannot encode the image: ") + IMG_GetError();
    return std::nullopt;
  }
  return std::move(buffer.bytes);
}

}  // namespace obb

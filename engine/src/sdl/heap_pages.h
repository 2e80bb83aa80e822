// engine/src/sdl: the desktop game's heap on large pages. A big board's first frame writes some
// hundred megabytes of fresh heap (pieces, draw lists, triangles, the GL driver's buffers); taken
// a 4 KiB page at a time, the page faults are the largest part of its start-up time.
#pragma once

namespace obb::heap_pages {

// Reserves an address range at the heap's top that the kernel may back with transparent huge
// pages, and keeps the heap from being trimmed out of it; whether the kernel took the advice.
// Does nothing where it cannot (not Linux with glibc's allocator). Called once, at the start of a
// windowed run.
bool use_large_pages();

}  // namespace obb::heap_pages

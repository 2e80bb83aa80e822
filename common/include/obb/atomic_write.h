// Files replaced whole: the bytes go to a new temporary file beside the target ("name.tmp" and six
// more characters), are flushed to disk and renamed over it, and the folder is synced. A reader, a
// crash or a full disk sees the old file or the new one, never a torn one. The save, the game's
// screenshots and dumps and every file the tools write go through here.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace obb {

// The length of the random part of a temporary file's name, after "name.tmp".
inline constexpr std::size_t TEMP_SUFFIX_LENGTH = 6;

// Replaces `path` with `bytes`. On any failure (creating, writing, syncing or closing the
// temporary file, or the rename) the temporary file is removed, the old file is left as it was and
// the reason is returned; an empty code on success. A new file gets `mode` less the umask.
std::error_code write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                      unsigned mode = 0666);

// Makes a rename into `folder` durable; folders that cannot be synced are passed over.
void sync_folder(const std::filesystem::path& folder);

}  // namespace obb

// For targets that read through the game's files module: the packaged data root and the user
// directory point at two folders of one temporary folder made at start, and console lines are
// dropped (a fuzzer prints nothing per input).
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/console.h"
#include "engine/files.h"

namespace obb::fuzz {

inline const std::filesystem::path& roots_folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "obb-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("obb-fuzz: mkdtemp");
      std::abort();
    }
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void remove_roots() {
  std::error_code ignored;
  std::filesystem::remove_all(roots_folder(), ignored);
}

// Call from LLVMFuzzerInitialize.
inline void set_up_roots() {
  const std::filesystem::path& folder = roots_folder();
  std::filesystem::create_directories(folder / "data" / "puzzles");
  std::filesystem::create_directories(folder / "user");
  files::set_data_root((folder / "data").string());
  files::set_user_dir((folder / "user").string());
  console::set_sink([](std::string_view) {});
  std::atexit(remove_roots);
}

// Removes everything from the user directory, so each input starts from a first run.
inline void clear_user_dir() {
  const std::filesystem::path user = roots_folder() / "user";
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(user, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

// Writes `text` to the file at `relative` below the folder `root` ("data" or "user").
inline void put_file(const char* root, const std::string& relative, const uint8_t* data,
                     size_t size) {
  const std::filesystem::path path = roots_folder() / root / relative;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size)) {
    std::perror("obb-fuzz: writing an input file");
    std::abort();
  }
  std::fclose(f);
}

}  // namespace obb::fuzz

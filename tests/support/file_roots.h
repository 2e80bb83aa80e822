// Points the game's packaged data root and user directory at two folders of a fresh temporary
// folder for the life of the object ("data/" and "user/"), and restores the previous roots.
#pragma once

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "temp_dir.h"

namespace obb::test {

class FileRoots {
 public:
  FileRoots() : old_data_(files::data_root()), old_user_(files::user_dir()) {
    std::filesystem::create_directories(dir_.path() / "data");
    std::filesystem::create_directories(dir_.path() / "user");
    files::set_data_root((dir_.path() / "data").string());
    files::set_user_dir((dir_.path() / "user").string());
  }
  ~FileRoots() {
    files::set_data_root(old_data_);
    files::set_user_dir(old_user_);
  }
  FileRoots(const FileRoots&) = delete;
  FileRoots& operator=(const FileRoots&) = delete;

  // Files below the data root and the user directory.
  void write_data(const std::string& relative, const std::string& text) const {
    dir_.write("data/" + relative, text);
  }
  void write_user(const std::string& relative, const std::string& text) const {
    dir_.write("user/" + relative, text);
  }
  std::string read_user(const std::string& relative) const { return dir_.read("user/" + relative); }
  bool user_has(const std::string& relative) const { return dir_.exists("user/" + relative); }
  std::filesystem::path user_dir() const { return dir_.path() / "user"; }
  std::filesystem::path data_dir() const { return dir_.path() / "data"; }

 private:
  TempDir dir_;
  std::string old_data_;
  std::string old_user_;
};

}  // namespace obb::test

// Writes a JSON object's keys one per line, in the order they are added, into a text that the
// caller fills with each key's value.
#pragma once

#include <string>

namespace obb::puzzle {

class JsonObjectText {
 public:
  explicit JsonObjectText(std::string& out) : out_(out) { out_ += "{"; }
  // Starts the next key: `"name": ` on a line of its own, after a comma from the second key on.
  void key(const char* name) {
    out_ += separator_;
    out_ += "  \"";
    out_ += name;
    out_ += "\": ";
    separator_ = ",\n";
  }

 private:
  std::string& out_;
  const char* separator_ = "\n";
};

}  // namespace obb::puzzle

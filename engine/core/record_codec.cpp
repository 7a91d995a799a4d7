#include "engine/core/record_codec.h"

namespace engine::record_codec {

std::string ConfigText(const LoadError& error) {
  std::string text;
  const std::string& field = error.field;
  std::size_t at = 0;
  while (at < field.size()) {
    if (field[at] == '.') {
      ++at;
      continue;
    }
    if (field[at] == '[') {
      const std::size_t end = field.find(']', at);
      const std::size_t stop = end == std::string::npos ? field.size() : end + 1;
      text += field.substr(at, stop - at) + ": ";
      at = stop;
      continue;
    }
    const std::size_t end = field.find_first_of(".[", at);
    const std::size_t stop = end == std::string::npos ? field.size() : end;
    text += "'" + field.substr(at, stop - at) + "': ";
    at = stop;
  }
  return text + error.reason;
}

}  // namespace engine::record_codec

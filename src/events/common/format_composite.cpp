/*
 * Fills the placeholders one argument at a time, leaving those without an argument as they are.
 */
#include "events/common/format_composite.h"

namespace events {

std::string FormatComposite(std::string format, const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string token = "{" + std::to_string(i) + "}";
    // Searching on past the inserted text keeps an argument holding its own token from looping
    // forever.
    for (auto at = format.find(token); at != std::string::npos; at = format.find(token, at + arguments[i].size()))
      format.replace(at, token.size(), arguments[i]);
  }
  return format;
}

}  // namespace events

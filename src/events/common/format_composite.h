#pragma once
// A translated text with numbered placeholders, as the money box's and the chain's windows
// fill them.

#include <string>
#include <vector>

namespace events {

// "{0}", "{1}" ... of `format` replaced by the arguments in turn.
std::string FormatComposite(std::string format, const std::vector<std::string>& arguments);

}  // namespace events

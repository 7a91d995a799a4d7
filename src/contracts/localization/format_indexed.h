#pragma once
// Translated formats with several numbered placeholders ("{0} points with the {1}").

#include <initializer_list>
#include <string>
#include <string_view>

namespace contracts {

// Every "{i}" replaced by the i-th of `values`; a placeholder without a value keeps its
// text, and a value is never searched for placeholders itself.
inline std::string FormatIndexed(const std::string& format, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const auto close = format.find('}', i + 1);
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        const std::string digits = format.substr(i + 1, close - i - 1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
          const std::size_t index = static_cast<std::size_t>(std::stoi(digits));
          if (index < values.size()) {
            out += *(values.begin() + index);
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace contracts

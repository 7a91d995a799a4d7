#pragma once
// What the game asks of the device outside its own window: opening the application's
// store page or a web page, and putting a text on the clipboard.

#include <string>

namespace contracts {

class IApplicationLinks {
 public:
  virtual ~IApplicationLinks() = default;
  // The page of this application in the platform's store (rating, updates).
  virtual void OpenStorePage() = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
};

}  // namespace contracts

#pragma once
// What the game asks of the device outside its own window: opening the application's
// store page or a web page, and putting a text on the clipboard. On the desktop build
// these only write a log line.

#include <string>

#include "engine/core/log.h"

namespace services {

class IApplicationLinks {
 public:
  virtual ~IApplicationLinks() = default;
  // The page of this application in the platform's store (rating, updates).
  virtual void OpenStorePage() = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
};

// The desktop stand-in: the game has no store page here and opens no browser; each
// request is logged so a tester sees it happened.
class LoggedApplicationLinks : public IApplicationLinks {
 public:
  void OpenStorePage() override { engine::Log::Info("ApplicationLinks: open the store page"); }
  void OpenUrl(const std::string& url) override { engine::Log::Info("ApplicationLinks: open " + url); }
  void CopyToClipboard(const std::string& text) override {
    engine::Log::Info("ApplicationLinks: copy '" + text + "' to the clipboard");
  }
};

}  // namespace services

#pragma once
// The desktop's side of the application links (contracts/links): this build has no
// store page and opens no browser.

#include <string>

#include "contracts/links/application_links.h"
#include "engine/core/log.h"

namespace services {

// The desktop stand-in: the game has no store page here and opens no browser; each
// request is logged so a tester sees it happened.
class LoggedApplicationLinks : public contracts::IApplicationLinks {
 public:
  void OpenStorePage() override { engine::Log::Info("ApplicationLinks: open the store page"); }
  void OpenUrl(const std::string& url) override { engine::Log::Info("ApplicationLinks: open " + url); }
  void CopyToClipboard(const std::string& text) override {
    engine::Log::Info("ApplicationLinks: copy '" + text + "' to the clipboard");
  }
};

}  // namespace services

#pragma once
// The desktop's side of the application links (contracts/links): addresses and the
// store's details page open in the platform's browser.

#include <string>

#include "contracts/links/application_links.h"

namespace engine {
class IPlatform;
}

namespace services {

// The store page is the store's details page of the game's package identifier. Where
// no browser opens the address (a run without a window, a scripted one, a machine with
// none), the request is logged so a tester sees it happened.
class PlatformApplicationLinks : public contracts::IApplicationLinks {
 public:
  static constexpr const char* StoreDetailsPath = "/store/apps/details";

  // No platform: no browser.
  PlatformApplicationLinks(engine::IPlatform* platform, std::string storeUrl, std::string applicationId);

  void OpenStorePage() override;
  void OpenUrl(const std::string& url) override;
  void CopyToClipboard(const std::string& text) override;

  // The details page: the store's host, the details path and the package identifier.
  std::string StorePageUrl() const;

 private:
  engine::IPlatform* _platform;
  std::string _storeUrl;
  std::string _applicationId;
};

}  // namespace services

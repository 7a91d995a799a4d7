/*
 * Checks how the store page's address is built and how an address reaches the platform's browser.
 * Each case goes through the links object to a fake platform that records what it opened. Where
 * the browser or the whole platform is absent, the log is the only trace of the request.
 */
#include "services/application_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "fakes/log_capture.h"

namespace {

// A platform whose browser opens what it is given, or is missing.
struct BrowserPlatform : engine::HeadlessPlatform {
  bool hasBrowser = true;
  std::vector<std::string> opened;
  // False means that nothing was opened, and the address is then not recorded either.
  bool OpenUrl(const std::string& url) override {
    if (!hasBrowser) return false;
    opened.push_back(url);
    return true;
  }
};

TEST(PlatformApplicationLinks, TheStorePageIsTheStoresDetailsPageOfThePackage) {
  // The first two rows differ only in the slash at the end of the store's address and must give
  // the same page, without a double slash. In the last row the space, the ampersand and the equals
  // sign become %20, %26 and %3D, so the whole text stays one id.
  const struct {
    const char* storeUrl;
    const char* applicationId;
    const char* page;
  } cases[] = {
      {"https://play.google.com", "com.dinergames.diner",
       "https://play.google.com/store/apps/details?id=com.dinergames.diner"},
      {"https://play.google.com/", "com.dinergames.diner",
       "https://play.google.com/store/apps/details?id=com.dinergames.diner"},
      // A setting cannot add a parameter of its own to the address.
      {"https://store.test", "a b&x=1", "https://store.test/store/apps/details?id=a%20b%26x%3D1"},
  };
  for (const auto& c : cases) {
    BrowserPlatform platform;
    services::PlatformApplicationLinks links(&platform, c.storeUrl, c.applicationId);
    links.OpenStorePage();
    EXPECT_EQ(platform.opened, (std::vector<std::string>{c.page})) << c.storeUrl << " " << c.applicationId;
  }
}

TEST(PlatformApplicationLinks, AnAddressOpensInTheBrowserAndWithoutOneIsLogged) {
  BrowserPlatform platform;
  services::PlatformApplicationLinks links(&platform, "https://play.google.com", "com.dinergames.diner");
  fakes::LogCapture log(engine::LogLevel::Info);
  links.OpenUrl("https://diner.test/terms-of-use/");
  EXPECT_EQ(platform.opened, (std::vector<std::string>{"https://diner.test/terms-of-use/"}));
  // Checked before the browser is taken away, because the log keeps its lines and a later check
  // could not tell the two calls apart.
  EXPECT_FALSE(log.Contains("no browser"));

  platform.hasBrowser = false;
  links.OpenUrl("https://diner.test/privacy-policy/");
  EXPECT_TRUE(log.Contains("ApplicationLinks: no browser to open https://diner.test/privacy-policy/"));
  // A null platform is accepted and handled like a missing browser: the full page address is still
  // built and logged.
  services::PlatformApplicationLinks headless(nullptr, "https://play.google.com", "com.dinergames.diner");
  headless.OpenStorePage();
  EXPECT_TRUE(log.Contains("no browser to open https://play.google.com/store/apps/details?id=com.dinergames.diner"));
}

}  // namespace

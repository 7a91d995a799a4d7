/*
 * Builds the address of the store page and passes addresses to the platform's browser. The store
 * page goes through the same opening method as any other address, so both share its fallback to
 * the log.
 */
#include "services/application_links.h"

#include <utility>

#include "engine/app/platform.h"
#include "engine/core/log.h"

namespace services {

namespace {

// A query value as a URL carries it: letters, digits and "-._~" as they stand, every
// other byte percent-encoded, so a setting cannot add a parameter to the address.
std::string QueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Plain char may be signed; a byte above 127 would then be negative and the shift below would
    // index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High half first, then low: a space, 0x20, becomes "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

PlatformApplicationLinks::PlatformApplicationLinks(engine::IPlatform* platform, std::string storeUrl,
                                                   std::string applicationId)
    : _platform(platform), _storeUrl(std::move(storeUrl)), _applicationId(std::move(applicationId)) {
  while (!_storeUrl.empty() && _storeUrl.back() == '/') _storeUrl.pop_back();
}

std::string PlatformApplicationLinks::StorePageUrl() const {
  // The constructor removed trailing slashes from the base, so the path's leading slash isn't
  // doubled. Just the identifier is encoded; the base is used as given.
  return _storeUrl + StoreDetailsPath + "?id=" + QueryValue(_applicationId);
}

void PlatformApplicationLinks::OpenStorePage() { OpenUrl(StorePageUrl()); }

void PlatformApplicationLinks::OpenUrl(const std::string& url) {
  // A null platform and a platform that reports failure both end in the log line.
  if (_platform && _platform->OpenUrl(url)) return;
  engine::Log::Info("ApplicationLinks: no browser to open " + url);
}

void PlatformApplicationLinks::CopyToClipboard(const std::string& text) {
  engine::Log::Info("ApplicationLinks: copy '" + text + "' to the clipboard");
}

}  // namespace services

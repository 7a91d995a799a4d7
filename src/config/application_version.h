#pragma once
// The running application's version, and version numbers that compare part by part.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// Two to four dot-separated whole numbers (major, minor, build, revision). A missing
// part ranks below any present one, so 1.2 comes before 1.2.0.
class VersionNumber {
 public:
  // Nothing for any other text ("2", "2.x", "1.2.3.4.5", "-1.0", "").
  static std::optional<VersionNumber> Parse(std::string_view text);
  // The parts joined by points, without leading zeros ("2.05.0" reads back as "2.5.0").
  std::string ToString() const;
  const std::vector<std::int32_t>& Parts() const { return _parts; }

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return _parts == other._parts; }

 private:
  std::vector<std::int32_t> _parts;
};

// The running application's version number, as the remote keys, the content limit and
// the settings window read it.
class IApplicationVersionProvider {
 public:
  virtual ~IApplicationVersionProvider() = default;
  // Dotted, two to four parts ("2.0.45").
  virtual const std::string& Version() const = 0;
  // The debug console may overwrite it.
  virtual void SetVersion(std::string version) = 0;
};

class ApplicationVersionProvider : public IApplicationVersionProvider {
 public:
  explicit ApplicationVersionProvider(std::string version) : _version(std::move(version)) {}
  const std::string& Version() const override { return _version; }
  void SetVersion(std::string version) override { _version = std::move(version); }

  // The "_applicationVersion" text of the content file (content/config/application_version.json);
  // a missing or unreadable file is logged and gives `fallback`.
  static std::string ReadVersionFile(const std::string& path, const std::string& fallback);

 private:
  std::string _version;
};

}  // namespace config

#pragma once
// The running application's version number, as the remote keys and the content limit
// read it.

#include <string>

namespace startup {

class IApplicationVersionProvider {
 public:
  virtual ~IApplicationVersionProvider() = default;
  // Dotted, two to four parts ("2.0.45").
  virtual const std::string& Version() const = 0;
  // The debug console may overwrite it.
  virtual void SetVersion(std::string version) = 0;
};

}  // namespace startup

#pragma once
// The remote content packs the preloader has downloaded.

#include <string>

namespace startup {

class ICommonFetchablesController {
 public:
  virtual ~ICommonFetchablesController() = default;
  // The label is among the downloaded ones (exact text); reads only.
  virtual bool IsLabelLoaded(const std::string& label) const = 0;
};

}  // namespace startup

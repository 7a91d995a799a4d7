#pragma once
// The player's owned decor items, as far as the buildings need them: each owned item
// reveals the clutter object of its id. The profile's decor store answers it; a scene
// without one owns nothing.

#include <string>
#include <vector>

namespace meta {

class IDecorStorage {
 public:
  virtual ~IDecorStorage() = default;
  // The clutter ids of the owned decor items.
  virtual const std::vector<std::string>& AllDecors() const = 0;
  virtual bool IsBuyingDecor(const std::string& decorId) const = 0;
};

}  // namespace meta

#pragma once
// The player's owned decor items: each owned item reveals the clutter object of its id.
// The collectibles' decor store (meta/collectibles) answers it; a scene without one
// owns nothing.

#include <string>
#include <vector>

namespace meta {

class IDecorStorage {
 public:
  virtual ~IDecorStorage() = default;
  // The clutter ids of the owned decor items.
  virtual const std::vector<std::string>& AllDecors() const = 0;
  virtual bool IsBuyingDecor(const std::string& decorId) const = 0;
  // Records a clutter id as owned.
  virtual void AddDecor(const std::string& decorId) = 0;
  virtual void DebugRemoveDecor(const std::string& decorId) = 0;
};

}  // namespace meta

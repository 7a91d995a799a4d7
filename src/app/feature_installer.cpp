#include "app/feature_installer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace app {

void StorageList::Add(const std::string& place, Binder bind) { _binders.emplace_back(place, std::move(bind)); }

void StorageList::BindInOrder(const std::vector<std::string>& order, engine::di::Scope& scope) const {
  for (const auto& place : order)
    for (const auto& [name, bind] : _binders)
      if (name == place) bind(scope);
  for (const auto& [name, bind] : _binders) {
    if (std::find(order.begin(), order.end(), name) != order.end()) continue;
    engine::Log::Error("StorageList: the storage '" + name + "' has no place in the save layer's list; bound last");
    bind(scope);
  }
}

}  // namespace app

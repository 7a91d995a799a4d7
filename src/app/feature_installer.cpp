/*
 * Keeps the binders in one flat list, in the order they were added, and replays them on a scope by
 * a caller's order table or for a single place.
 */
#include "app/feature_installer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace app {

void StorageList::Add(const std::string& place, Binder bind) { _binders.push_back({place, std::move(bind), false}); }

void StorageList::AddBoundByInstaller(const std::string& place, Binder bind) {
  _binders.push_back({place, std::move(bind), true});
}

void StorageList::BindInOrder(const std::vector<std::string>& order, engine::di::Scope& scope,
                              bool withInstallerBound) const {
  // Places drive the outer loop: with A1, B1, A2 added and the order B, A, the calls run B1, A1,
  // A2.
  for (const auto& place : order)
    for (const auto& entry : _binders)
      if (entry.place == place && (withInstallerBound || !entry.boundByInstaller)) entry.bind(scope);
  for (const auto& entry : _binders) {
    if (std::find(order.begin(), order.end(), entry.place) != order.end()) continue;
    engine::Log::Error("StorageList: the storage '" + entry.place +
                       "' has no place in the save layer's list; bound last");
    if (withInstallerBound || !entry.boundByInstaller) entry.bind(scope);
  }
}

// Ignores the boundByInstaller mark; a place nobody added binds nothing and logs nothing.
void StorageList::BindPlace(const std::string& place, engine::di::Scope& scope) const {
  for (const auto& entry : _binders)
    if (entry.place == place) entry.bind(scope);
}

}  // namespace app

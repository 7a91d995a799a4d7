/*
 * Turns an object's designer file into pool records and binds them in a scope. LoadObjectPools
 * reads and parses the file, throwing on failure, and InstallObjectPools takes such a result by
 * value and gives it to the scope. Each catalogue section is optional, but an error in one that is
 * there fails the whole parse.
 */
#include "board/objects/presentation/object_pools.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"

namespace board {

engine::Result<WichPoolsAssetObjectInstaller> ParseObjectPools(const std::string& text, const std::string& source,
                                                               engine::TemplateLibrary& templates) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  if (doc.is_discarded() || !doc.is_object()) return engine::LoadError{source, {}, "not a JSON object"};
  WichPoolsAssetObjectInstaller out;
  if (doc.contains("BlockViewDatabaseAsset")) {
    // The text goes in whole, since the reader expects the section under its own name.
    auto views = ParseBlockViewDatabase(text, source, templates);
    if (!views) return std::move(views.Error());
    out._blockViewBlueprintData = std::move(views->_blockViews);
  }
  if (doc.contains("VisualEffectDatabaseAsset")) {
    auto effects = ParseVisualEffectDatabase(text, source, templates);
    if (!effects) return std::move(effects.Error());
    out._visualEffectData = std::move(effects->_effects);
  }
  // With neither section present the result is empty and still a success.
  return out;
}

std::vector<app::IPoolConfig*> InstallObjectPools(engine::di::Scope& scope, WichPoolsAssetObjectInstaller pools) {
  // The records move to the heap before binding, so their address stays the same when ownership
  // passes to the scope and what the pools borrow does not move.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  std::vector<app::IPoolConfig*> configs = owned->InstallPoolsBindings(scope);
  scope.BindInstance(std::move(owned));
  return configs;
}

WichPoolsAssetObjectInstaller LoadObjectPools(const char* installer, const std::string& path,
                                              engine::TemplateLibrary& templates) {
  auto pools = engine::LoadFile(path, [&](const std::string& text) { return ParseObjectPools(text, path, templates); });
  // A level scene cannot show its objects without their views: the scene's build stops, named.
  if (!pools) throw std::runtime_error(std::string(installer) + ": " + pools.Error().Text());
  return std::move(*pools);
}

}  // namespace board

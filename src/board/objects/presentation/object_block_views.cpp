/*
 * Reads a board object's own block views by reusing the shared catalogue's reader, then checks
 * that each one belongs to the object. The designer section is copied, its other lists are
 * emptied, and the result goes back to text for ParseBlockViewDatabase. The first view of a type
 * outside the given list fails the whole read.
 */
#include "board/objects/presentation/object_block_views.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/model/block_model_factory.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/core/record_codec.h"

namespace board {

engine::Result<WichPoolsAssetObjectInstaller> ParseObjectBlockViews(const std::string& text, const std::string& source,
                                                                    engine::TemplateLibrary& templates,
                                                                    const std::vector<EBlockType>& types) {
  WichPoolsAssetObjectInstaller pools;
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& root = *kept;
  // Text whose root is no object counts as bringing no views, not as an error.
  if (!root.is_object() || !root.contains("BlockViewDatabaseAsset")) return pools;
  // Only block views here: the catalogue's reader asks for its chip and special lists too.
  nlohmann::json section = root["BlockViewDatabaseAsset"];
  // A section that is no object is passed on untouched, leaving the verdict to the reader.
  if (section.is_object()) {
    section["_chipViews"] = nlohmann::json::array();
    section["_bombViews"] = nlohmann::json::array();
  }
  auto views = ParseBlockViewDatabase(nlohmann::json{{"BlockViewDatabaseAsset", section}}.dump(), source, templates);
  if (!views) return std::move(views.Error());
  for (std::size_t i = 0; i < views->_blockViews.size(); ++i) {
    const EBlockType type = views->_blockViews[i]->BlockType();
    if (std::find(types.begin(), types.end(), type) == types.end()) {
      std::string names;
      for (const EBlockType t : types) names += (names.empty() ? "" : ", ") + std::string(BlockTypeName(t));
      // The index counts from zero: a stray third view is reported at _blockViews[2]._blockType.
      return engine::LoadError{
          source, "BlockViewDatabaseAsset._blockViews[" + std::to_string(i) + "]._blockType",
          std::string(BlockTypeName(type)) + " is not one of the views these pools hold (" + names + ")"};
    }
    pools._blockViewBlueprintData.push_back(views->_blockViews[i]);
  }
  return pools;
}

}  // namespace board

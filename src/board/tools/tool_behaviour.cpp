/*
 * Answers what belongs to a tool type, be it a behaviour, a settings record or a currency, and
 * reads the tools' designer data from JSON. The lookups are plain searches over data filled in at
 * construction. ParseToolsDatabaseAsset goes through the document field by field, with ReadList
 * handling the lists of rows keyed by tool and ReadTool and ReadText the single values. The first
 * error ends the parse: the inner readers give it the path of the field, and the parser adds the
 * source name on the way out.
 */
#include "board/tools/tool_behaviour.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "board/model/content_kinds.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/record_codec.h"

namespace board {

// ---- behaviours, settings, currencies ----

ToolBehaviourDatabase::ToolBehaviourDatabase(const std::vector<IToolBehaviour*>& behaviours) {
  // Null entries are left out here, which lets Dispose call every stored pointer unchecked. The
  // map only borrows the behaviours: Dispose calls them but does not delete them.
  for (IToolBehaviour* behaviour : behaviours)
    if (behaviour) _behaviours[behaviour->ToolType()] = behaviour;
}

IToolBehaviour* ToolBehaviourDatabase::GetToolBehaviour(EToolType tool) const {
  const auto it = _behaviours.find(tool);
  return it == _behaviours.end() ? nullptr : it->second;
}

void ToolBehaviourDatabase::Dispose() {
  for (auto& [tool, behaviour] : _behaviours) behaviour->Dispose();
}

const ToolSettingsData* ToolSettingsDatabase::Get(EToolType tool) const {
  // The first record of the tool wins. The pointer leads into _settings, so it must not be used
  // after this database is gone.
  for (const auto& settings : _settings)
    if (settings.Tool() == tool) return &settings;
  return nullptr;
}

ToolCurrencyConverter::ToolCurrencyConverter() {
  using economy::ECurrencyType;
  _toCurrency = {{EToolType::SHOVEL, ECurrencyType::Tool1},
                 {EToolType::TONGS, ECurrencyType::Tool2},
                 {EToolType::HAMMER, ECurrencyType::Tool3}};
  // The reverse map is derived from the forward one, so a new tool is added in one place. Each
  // tool needs a currency of its own, or a later entry would overwrite an earlier one here.
  for (const auto& [tool, currency] : _toCurrency) _toTool[currency] = tool;
}

economy::ECurrencyType ToolCurrencyConverter::Convert(EToolType tool) const {
  const auto it = _toCurrency.find(tool);
  // NONE and SHOVEL both give Tool1, so converting the result back yields SHOVEL for either.
  return it == _toCurrency.end() ? economy::ECurrencyType::Tool1 : it->second;
}

EToolType ToolCurrencyConverter::Convert(economy::ECurrencyType currency) const {
  EToolType tool = EToolType::NONE;
  // The returned bool can be ignored, since a miss has already written NONE into tool.
  TryConvert(currency, tool);
  return tool;
}

bool ToolCurrencyConverter::TryConvert(economy::ECurrencyType currency, EToolType& tool) const {
  const auto it = _toTool.find(currency);
  if (it == _toTool.end()) {
    tool = EToolType::NONE;
    return false;
  }
  tool = it->second;
  return true;
}

// ---- designer data ----

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

Result<EToolType> ReadTool(const json& entry, const std::string& what) {
  const auto it = entry.find("_tool");
  if (it == entry.end() || !it->is_number_integer()) return LoadError::At(what + "._tool", "needs a tool number");
  // The number is read at 64 bits and checked before the cast, so a large value cannot wrap into a
  // valid tool. The upper bound relies on HAMMER having the highest value of the enum.
  const auto n = it->get<std::int64_t>();
  if (n < 0 || n > static_cast<std::int64_t>(EToolType::HAMMER))
    return LoadError::At(what + "._tool", std::to_string(n) + " names no tool");
  return static_cast<EToolType>(n);
}

// A text that must not be empty.
Result<std::string> ReadText(const json& entry, const char* key, const std::string& what) {
  auto text = codec::fields::Text(entry, key);
  if (!text) return std::move(text.Error()).Under(what);
  // Top-level fields come with an empty path and are named by the key alone; nested ones get a
  // dot, as in "_toolVisualEffectsFactoryData._hammer".
  if (text->empty()) return LoadError::At(what + (what.empty() ? "" : ".") + key, "must not be empty");
  return text;
}

// Row needs a _tool member, and readRow gets the entry with its path, such as "_toolSettings[1]",
// for its own errors. An absent list is an error, while an empty one gives no rows.
template <typename Row, typename ReadRow>
Result<std::vector<Row>> ReadList(const json& root, const char* key, ReadRow&& readRow) {
  std::vector<Row> rows;
  const auto list = root.find(key);
  if (list == root.end() || !list->is_array()) return LoadError::At(key, "needs a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string what = std::string(key) + "[" + std::to_string(i) + "]";
    if (!(*list)[i].is_object()) return LoadError::At(what, "not an object");
    auto row = readRow((*list)[i], what);
    if (!row) return row.Error();
    // Each new row is compared with those already accepted: tools 1, 2, 1 stop at index 2 with
    // "tool 1 twice".
    for (const Row& earlier : rows)
      if (earlier._tool == row->_tool)
        return LoadError::At(what + "._tool", "tool " + std::to_string(static_cast<int>(row->_tool)) + " twice");
    rows.push_back(std::move(*row));
  }
  return rows;
}

Result<std::vector<ToolIconData>> ReadIcons(const json& root, const char* key) {
  return ReadList<ToolIconData>(root, key, [](const json& entry, const std::string& what) -> Result<ToolIconData> {
    auto tool = ReadTool(entry, what);
    if (!tool) return tool.Error();
    const auto found = entry.find("_sprite");
    if (found == entry.end()) return LoadError::At(what + "._sprite", "missing");
    auto sprite = contracts::ReadAssetReferenceAtlasedSprite(*found);
    if (!sprite) return std::move(sprite.Error()).Under(what + "._sprite");
    return ToolIconData{*tool, std::move(*sprite)};
  });
}

}  // namespace

Result<ToolsDatabaseAsset> ParseToolsDatabaseAsset(const std::string& text, const std::string& source) {
  const auto kept = engine::record_codec::ParseContentText(text);
  // root refers into kept, which therefore has to live until the parse ends.
  const auto& root = *kept;
  if (root.is_discarded() || !root.is_object()) return LoadError{source, {}, "not a JSON object"};
  ToolsDatabaseAsset asset;
  auto panel = ReadText(root, "_coreToolPanelView", "");
  if (!panel) return std::move(panel.Error()).InFile(source);
  asset._coreToolPanelView = std::move(*panel);
  auto normal = ReadIcons(root, "_toolNormalIcons");
  if (!normal) return std::move(normal.Error()).InFile(source);
  auto disabled = ReadIcons(root, "_toolDisabledIcons");
  if (!disabled) return std::move(disabled.Error()).InFile(source);
  asset._toolSpritesAsset = {std::move(*normal), std::move(*disabled)};
  auto settings = ReadList<ToolSettingsData>(
      root, "_toolSettings", [](const json& entry, const std::string& what) -> Result<ToolSettingsData> {
        auto tool = ReadTool(entry, what);
        if (!tool) return tool.Error();
        ToolSettingsData data{*tool, {}};
        const auto list = entry.find("_blacklist");
        // Without a blacklist the tool refuses no block kind; a list that is present must hold
        // known kinds throughout.
        if (list == entry.end()) return data;
        if (!list->is_array()) return LoadError::At(what + "._blacklist", "needs a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
          auto kind = codec::KindValue((*list)[i], BlockKinds());
          if (!kind) return std::move(kind.Error()).Under(what + "._blacklist[" + std::to_string(i) + "]");
          data._blacklist.push_back(*kind);
        }
        return data;
      });
  if (!settings) return std::move(settings.Error()).InFile(source);
  asset._toolSettings = std::move(*settings);
  const auto effects = root.find("_toolVisualEffectsFactoryData");
  if (effects == root.end() || !effects->is_object())
    return LoadError{source, "_toolVisualEffectsFactoryData", "needs an object"};
  ToolVisualEffectsFactoryData& figures = asset._toolVisualEffectsFactoryData;
  // Pairing each key with its destination puts the three names through the same check: all are
  // required and none may be empty.
  for (auto [key, into] : {std::pair{"_hammer", &figures._hammer}, std::pair{"_tongs", &figures._tongs},
                           std::pair{"_shovel", &figures._shovel}}) {
    auto name = ReadText(*effects, key, "_toolVisualEffectsFactoryData");
    if (!name) return std::move(name.Error()).InFile(source);
    *into = std::move(*name);
  }
  // This field is optional: when it is absent, the struct's initial "Default" stays.
  if (const auto layer = root.find("_effectSortingLayer"); layer != root.end()) {
    if (!layer->is_string()) return LoadError{source, "_effectSortingLayer", "needs a text"};
    asset._effectSortingLayer = layer->get<std::string>();
  }
  return asset;
}

}  // namespace board

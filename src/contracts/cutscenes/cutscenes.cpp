#include "contracts/cutscenes/cutscenes.h"

#include <nlohmann/json.hpp>
#include <set>

namespace contracts {

std::shared_ptr<ICutsceneData> CutsceneData::Clone() const {
  CutsceneSteps steps;
  steps.reserve(_steps.size());
  for (const CutsceneStepPtr& step : _steps) steps.push_back(step ? CutsceneStepPtr(step->Clone()) : nullptr);
  return std::make_shared<CutsceneData>(_name, std::move(steps));
}

AnimateCharacterInfo* CutsceneInfo::FindAnimateCharacter(ECharacterId id) {
  for (auto& entry : AnimateCharacters)
    if (entry.Id == id) return &entry;
  return nullptr;
}

void CutsceneInfo::SetAnimateCharacter(const AnimateCharacterInfo& info) {
  if (AnimateCharacterInfo* entry = FindAnimateCharacter(info.Id)) {
    *entry = info;
    return;
  }
  AnimateCharacters.push_back(info);
}

engine::Result<CutsceneGraphDatabaseAsset> ReadCutsceneGraphDatabaseAsset(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return engine::LoadError::At("", "expected an object");
  CutsceneGraphDatabaseAsset asset;
  const auto list = root.find("_cutsceneReferences");
  if (list == root.end() || list->is_null()) return asset;
  if (!list->is_array()) return engine::LoadError::At("_cutsceneReferences", "expected an array");
  std::set<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& line = (*list)[i];
    const std::string at = "_cutsceneReferences[" + std::to_string(i) + "]";
    if (!line.is_object()) return engine::LoadError::At(at, "expected an object");
    CutsceneAssetData data;
    for (auto [key, field] :
         {std::pair{"_name", &data._name}, std::pair{"_cutsceneReference", &data._cutsceneReference}}) {
      const auto it = line.find(key);
      if (it == line.end() || !it->is_string()) return engine::LoadError::At(at + "." + key, "expected a text");
      *field = it->get<std::string>();
    }
    if (data._name.empty()) return engine::LoadError::At(at + "._name", "empty name");
    if (!names.insert(data._name).second)
      return engine::LoadError::At(at + "._name", "'" + data._name + "' is listed twice");
    asset._cutsceneReferences.push_back(std::move(data));
  }
  return asset;
}

std::map<std::string, std::string> CutsceneReferences(const CutsceneGraphDatabaseAsset& asset) {
  std::map<std::string, std::string> references;
  for (const CutsceneAssetData& data : asset._cutsceneReferences)
    references.emplace(data._name, data._cutsceneReference);
  return references;
}

}  // namespace contracts

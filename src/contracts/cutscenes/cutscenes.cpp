/*
 * Copies cutscenes, tracks the characters a run animates, and turns designer text into a map from
 * cutscene name to graph reference. Reading checks the shape through a codec first, then that
 * names are unique. The map builder relies on that second check, because by itself it would
 * silently keep the first of two equal names.
 */
#include "contracts/cutscenes/cutscenes.h"

#include <set>

#include "engine/core/record_codec.h"

namespace contracts {

std::shared_ptr<ICutsceneData> CutsceneData::Clone() const {
  CutsceneSteps steps;
  steps.reserve(_steps.size());
  // A null step stays null in its place, so step indexes agree between copy and source.
  for (const CutsceneStepPtr& step : _steps) steps.push_back(step ? CutsceneStepPtr(step->Clone()) : nullptr);
  return std::make_shared<CutsceneData>(_name, std::move(steps));
}

// The pointer leads into the vector, so adding another character may invalidate it.
AnimateCharacterInfo* CutsceneInfo::FindAnimateCharacter(ECharacterId id) {
  for (auto& entry : AnimateCharacters)
    if (entry.Id == id) return &entry;
  return nullptr;
}

void CutsceneInfo::SetAnimateCharacter(const AnimateCharacterInfo& info) {
  // Overwriting in place keeps the first-entered order: setting A, B, then A again leaves A, B.
  if (AnimateCharacterInfo* entry = FindAnimateCharacter(info.Id)) {
    *entry = info;
    return;
  }
  AnimateCharacters.push_back(info);
}

namespace {

const codec::Record<CutsceneGraphDatabaseAsset>& CutsceneGraphCodec() {
  constexpr auto kRequired = codec::Presence::Required;
  // Built once and never destroyed, so the codec stays usable during static destruction at exit.
  static const auto& line =
      *new auto(codec::Record<CutsceneAssetData>(codec::Rules::Content)
                    .Field("_name", &CutsceneAssetData::_name, codec::NotEmpty(), kRequired)
                    .Field("_cutsceneReference", &CutsceneAssetData::_cutsceneReference, codec::Text{}, kRequired));
  static const auto& codec =
      *new auto(codec::Record<CutsceneGraphDatabaseAsset>(codec::Rules::Content)
                    .Field("_cutsceneReferences", &CutsceneGraphDatabaseAsset::_cutsceneReferences,
                           codec::ListOf<CutsceneAssetData>(line)));
  return codec;
}

}  // namespace

engine::Result<CutsceneGraphDatabaseAsset> ReadCutsceneGraphDatabaseAsset(const std::string& text) {
  const auto root = codec::ParseObject(text);
  if (!root) return engine::LoadError::At("", "expected an object");
  auto asset = CutsceneGraphCodec().ReadValue(*root);
  if (!asset) return asset;
  std::set<std::string> names;
  for (std::size_t i = 0; i < asset->_cutsceneReferences.size(); ++i) {
    const std::string& name = asset->_cutsceneReferences[i]._name;
    // The later duplicate is blamed: for names a, b, a the error carries index 2.
    if (!names.insert(name).second)
      return engine::LoadError::At(codec::fields::Index("_cutsceneReferences", i) + "._name",
                                   "'" + name + "' is listed twice");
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

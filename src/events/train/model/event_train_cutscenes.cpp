/*
 * Reads the cutscene asset and serves its graphs by progress value or as the start cutscene. The
 * reader rejects repeated progress values, and the provider then copies the references out of the
 * asset, so it does not need the asset afterwards. Both getters end in Graph, which loads a
 * reference once and shares the result through the provider's cache.
 */
#include "events/train/model/event_train_cutscenes.h"

#include <set>

#include "engine/core/record_codec.h"

namespace events {

engine::Result<MetaTrainCutsceneDatabaseAsset> ReadMetaTrainCutsceneDatabase(const std::string& text) {
  using codec::ListOf;
  using codec::Presence;
  using codec::Record;
  using codec::TextOrNull;
  using Entry = TrainCutsceneDatabaseData;
  using Asset = MetaTrainCutsceneDatabaseAsset;
  constexpr auto kContent = codec::Rules::Content;
  // The progress is required because a missing one would otherwise pass as the default 0 and
  // attach the cutscene to that value.
  static const auto& entry =
      *new auto(Record<Entry>(kContent)
                    .Field("_progress", &Entry::_progress, codec::Whole<std::int32_t>{}, Presence::Required)
                    .Field("_cutscene", &Entry::_cutscene, TextOrNull{}));
  static const auto& codec =
      *new auto(Record<Asset>(kContent)
                    .Field("_startCutscene", &Asset::_startCutscene, TextOrNull{})
                    .Field("_trainCutsceneDatabaseDatas", &Asset::_trainCutsceneDatabaseDatas, ListOf<Entry>(entry)));
  auto read = codec.ReadText(text);
  if (!read) return read;
  // Progress values 1, 3, 1 fail at index 2. Without this check the provider's emplace would
  // silently keep the first entry and drop the later one.
  std::set<std::int32_t> seen;
  const auto& entries = read->_trainCutsceneDatabaseDatas;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!seen.insert(entries[i]._progress).second)
      return engine::LoadError::At("_trainCutsceneDatabaseDatas[" + std::to_string(i) + "]._progress",
                                   "repeats the progress " + std::to_string(entries[i]._progress));
  return read;
}

EventTrainCutsceneProvider::EventTrainCutsceneProvider(const MetaTrainCutsceneDatabaseAsset& asset, GraphLoader* loader)
    : _startCutscene(asset.StartCutscene()), _loader(loader) {
  for (const auto& entry : asset.TrainCutsceneDatabaseDatas())
    _progressCutscenes.emplace(entry._progress, entry._cutscene);
}

std::shared_ptr<const contracts::CutsceneGraph> EventTrainCutsceneProvider::Graph(const std::string& reference) {
  if (reference.empty() || !_loader) return nullptr;
  auto it = _loaded.find(reference);
  if (it == _loaded.end()) {
    std::shared_ptr<const contracts::CutsceneGraph> graph;
    // The callback fills a local that is read right after, so the load has to finish within this
    // call.
    _loader->Load(reference, [&graph](const std::shared_ptr<contracts::CutsceneGraph>& loaded) { graph = loaded; });
    // A null result is cached too, so a reference that failed is not tried again by this provider.
    it = _loaded.emplace(reference, std::move(graph)).first;
  }
  return it->second && it->second->Data ? it->second : nullptr;
}

std::shared_ptr<const contracts::CutsceneGraph> EventTrainCutsceneProvider::GetProgressCutscene(std::int32_t progress) {
  const auto it = _progressCutscenes.find(progress);
  return it == _progressCutscenes.end() ? nullptr : Graph(it->second);
}

std::shared_ptr<const contracts::CutsceneGraph> EventTrainCutsceneProvider::GetStartCutscene() {
  return Graph(_startCutscene);
}

}  // namespace events

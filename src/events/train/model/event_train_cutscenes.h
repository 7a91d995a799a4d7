#pragma once
// The train's authored cutscenes: the one a new run starts with in the story home
// scene, and one per progress value that the train's scene plays after a won level.
// One designer asset; each scene that shows the train holds its own provider over it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/load_result.h"

namespace events {

struct TrainCutsceneDatabaseData {
  std::int32_t _progress = 0;
  std::string _cutscene;  // a cutscene graph reference, empty for none

  std::int32_t Progress() const { return _progress; }
};

// Designer data: {"_startCutscene": ..., "_trainCutsceneDatabaseDatas": [{"_progress", "_cutscene"}]}.
struct MetaTrainCutsceneDatabaseAsset {
  std::string _startCutscene;
  std::vector<TrainCutsceneDatabaseData> _trainCutsceneDatabaseDatas;

  const std::string& StartCutscene() const { return _startCutscene; }
  const std::vector<TrainCutsceneDatabaseData>& TrainCutsceneDatabaseDatas() const {
    return _trainCutsceneDatabaseDatas;
  }
};

// A progress value listed twice fails the read, naming the entry.
engine::Result<MetaTrainCutsceneDatabaseAsset> ReadMetaTrainCutsceneDatabase(const std::string& text);

class IEventTrainCutsceneProvider {
 public:
  virtual ~IEventTrainCutsceneProvider() = default;
  // None when the value has no entry, or its graph holds no cutscene.
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetProgressCutscene(std::int32_t progress) = 0;
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetStartCutscene() = 0;
};

// Graphs are loaded by reference on first ask and kept; a reference that does not load
// answers none (the loader logs it).
class EventTrainCutsceneProvider : public IEventTrainCutsceneProvider {
 public:
  using GraphLoader = contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>;
  EventTrainCutsceneProvider(const MetaTrainCutsceneDatabaseAsset& asset, GraphLoader* loader);

  std::shared_ptr<const contracts::CutsceneGraph> GetProgressCutscene(std::int32_t progress) override;
  std::shared_ptr<const contracts::CutsceneGraph> GetStartCutscene() override;

 private:
  std::shared_ptr<const contracts::CutsceneGraph> Graph(const std::string& reference);

  std::string _startCutscene;
  std::map<std::int32_t, std::string> _progressCutscenes;
  GraphLoader* _loader;
  std::map<std::string, std::shared_ptr<const contracts::CutsceneGraph>> _loaded;
};

}  // namespace events

#pragma once
// Cutscenes as the features that play them see them: authored graphs found by name in
// designer databases, loaded by asset reference, and played by the cutscenes controller
// or, without a window, by the random shower. The player of cutscenes is not part of
// the game yet; features take these services as optional and go on at once without
// them, as for a name that has no graph.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/characters/character_id.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace contracts {

// One playable cutscene; told apart by identity.
class ICutsceneData {
 public:
  virtual ~ICutsceneData() = default;
  virtual const std::string& Name() const = 0;
};

using CutsceneDataPtr = std::shared_ptr<const ICutsceneData>;

// An authored cutscene asset as loaded from its reference.
struct CutsceneGraph {
  std::string Name;
  // None for a graph without cutscene.
  CutsceneDataPtr Data;
};

struct CutsceneAssetData {
  std::string _name;
  std::string _cutsceneReference;
};

// Designer data: {"_cutsceneReferences": [{"_name": "...", "_cutsceneReference": "..."}]}.
struct CutsceneGraphDatabaseAsset {
  std::vector<CutsceneAssetData> _cutsceneReferences;
};

// A name given twice, an empty name or a line of the wrong shape fails the read with
// the line at fault.
engine::Result<CutsceneGraphDatabaseAsset> ReadCutsceneGraphDatabaseAsset(const std::string& text);
// The asset's map from cutscene name to graph reference.
std::map<std::string, std::string> CutsceneReferences(const CutsceneGraphDatabaseAsset& asset);

class ICutsceneGraphDatabase {
 public:
  virtual ~ICutsceneGraphDatabase() = default;
  // Cutscene name to the asset reference of its graph.
  virtual const std::map<std::string, std::string>& AllReferences() const = 0;
};

// A database over a designer asset; TDatabase is the feature's own database interface.
template <typename TDatabase>
class CutsceneGraphDatabase : public TDatabase {
 public:
  explicit CutsceneGraphDatabase(const CutsceneGraphDatabaseAsset& asset) : _references(CutsceneReferences(asset)) {}
  const std::map<std::string, std::string>& AllReferences() const override { return _references; }

 private:
  std::map<std::string, std::string> _references;
};

class ICutscenesController {
 public:
  virtual ~ICutscenesController() = default;
  // A cutscene that begins to play.
  engine::Event<CutsceneDataPtr> OnStart;
  // A cutscene that has finished (also after a skip), with the data of its OnStart.
  engine::Event<CutsceneDataPtr> OnFinish;
  // Nothing for a missing cutscene.
  virtual void StartCutscene(CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) = 0;
};

// The cutscene step that puts a character on its point.
class IPlaceCharacterCutsceneStep {
 public:
  virtual ~IPlaceCharacterCutsceneStep() = default;
  // After the character was shown, placed, turned and reset.
  engine::Event<ECharacterId> OnCharacterPlaced;
};

class IRandomCutSceneShower {
 public:
  virtual ~IRandomCutSceneShower() = default;
  // Plays one of `keys` (at least one), chosen at random, without a window; `onDone`
  // when it has finished, or at once when the key has no graph.
  virtual void Show(const ICutsceneGraphDatabase& cutsceneGraphDatabase, const std::vector<std::string>& keys,
                    std::function<void()> onDone) = 0;
};

}  // namespace contracts

#pragma once
// Cutscenes as the features that play them see them: a cutscene is a name and an
// ordered list of step records, each of one step kind; authored graphs are found by name
// in designer databases, loaded by asset reference, and played by the cutscenes
// controller or, without a window, by the random shower.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/characters/character_id.h"
#include "contracts/characters/character_views.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace contracts {

class ICharacter;

// Every step record, graph node and step executor belongs to exactly one kind; the values
// are reported with every step of a run (analytics reads them).
enum class ECutsceneStepType : std::int32_t {
  Dialog = 0,
  DisableObject = 1,
  EnableObject = 2,
  EnterName = 3,
  FocusCamera = 4,
  FrontScreenBlocker = 5,
  HideDialogWindow = 6,
  HideGarbage = 7,
  Job = 8,
  MoveCharToPoint = 9,
  PlaceCharacter = 10,
  PlayCharAnim = 11,
  PlayGarbageAnim = 12,
  PlaySound = 13,
  Probs = 14,
  RemoveCharacter = 15,
  SetCharBool = 16,
  ShowBubble = 17,
  showBuildMenu = 18,
  ShowGarbage = 19,
  ShowNewQuestPopup = 20,
  StartLevel = 21,
  StopSkipping = 22,
  WaitForSeconds = 23,
  WatchTo = 24,
  ShowEmoji = 25,
  ShowGuestBehaviour = 26,
  SwitchZoneState = 27,
  ChangeCharState = 28,
  ChangeCharBlueprint = 29,
  SetObjectVariant = 30,
  CinemaView = 31,
  CachedProbs = 32,
  ShowPreviewWindow = 33,
  UnlockBuildingVariant = 34,
  ForceVariantBuild = 35,
  EnablePreviewBuilding = 36,
  ResetPreviewBuilding = 37,
};

// One step of a cutscene: the authored values of its kind, plus the run-time values a
// run fills in (a resolved character).
class ICutsceneStepData {
 public:
  virtual ~ICutsceneStepData() = default;
  virtual ECutsceneStepType StepType() const = 0;
  // A new record of the same kind with every authored value.
  virtual std::unique_ptr<ICutsceneStepData> Clone() const = 0;
};

// A step that acts on one character and can be re-cast onto another.
class ICutsceneStepDataWithCharacter {
 public:
  virtual ~ICutsceneStepDataWithCharacter() = default;
  // The record's authored character id itself.
  virtual ECharacterId DynamicCharacterId() const = 0;
  virtual void SetDynamicCharacterId(ECharacterId id) = 0;
  // The spawned character a caller re-cast the step onto; null until then.
  virtual ICharacter* DynamicCharacter() const = 0;
  virtual void SetDynamicCharacter(ICharacter* character) = 0;
};

using CutsceneStepPtr = std::shared_ptr<ICutsceneStepData>;
using CutsceneSteps = std::vector<CutsceneStepPtr>;

// One playable cutscene. Runs are told apart by the identity of this object; a caller
// that changes steps for one run (re-casting) clones first.
class ICutsceneData {
 public:
  virtual ~ICutsceneData() = default;
  virtual const std::string& Name() const = 0;
  virtual const CutsceneSteps& Steps() const = 0;
  // Same name, every step cloned.
  virtual std::shared_ptr<ICutsceneData> Clone() const = 0;
  virtual void ReplaceSteps(CutsceneSteps steps) = 0;
};

using CutsceneDataPtr = std::shared_ptr<const ICutsceneData>;

// The one implementation: holds the step records it is given (not copies).
class CutsceneData : public ICutsceneData {
 public:
  CutsceneData(std::string name, CutsceneSteps steps) : _name(std::move(name)), _steps(std::move(steps)) {}
  const std::string& Name() const override { return _name; }
  const CutsceneSteps& Steps() const override { return _steps; }
  std::shared_ptr<ICutsceneData> Clone() const override;
  void ReplaceSteps(CutsceneSteps steps) override { _steps = std::move(steps); }

 private:
  std::string _name;
  CutsceneSteps _steps;
};

// A character that steps of one run set animating.
struct AnimateCharacterInfo {
  ECharacterId Id = ECharacterId::None;
  EAnimName RunAnimation = EAnimName::IDLE;
  // Its animations are reset when the run ends.
  bool ResetEnd = false;
};

// The state of one run, handed to every step of it.
class CutsceneInfo {
 public:
  explicit CutsceneInfo(bool skippable) : _skippable(skippable) {}
  // Whether the player may skip the run (dialogs offer a skip button only then).
  bool Skippable() const { return _skippable; }
  // The run is being skipped: set by a dialog's skip, cleared by a stop-skipping step.
  bool Skip = false;
  // The player pressed continue in a dialog; the executor reports and clears it.
  bool Continue = false;
  // In the order characters were first entered (the end of a run resets them in it).
  std::vector<AnimateCharacterInfo> AnimateCharacters;

  AnimateCharacterInfo* FindAnimateCharacter(ECharacterId id);
  // Replaces the character's entry, or adds one at the end.
  void SetAnimateCharacter(const AnimateCharacterInfo& info);

 private:
  bool _skippable;
};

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

// The front door through which story features play a cutscene: inside the cutscene
// window, with camera and touch blocked. It reports every run of the home scene's
// executor (trigger scenes and random scenes too), told apart by their data; OnStart
// only for the cutscenes started here.
class ICutscenesController {
 public:
  virtual ~ICutscenesController() = default;
  // A cutscene that begins to play.
  engine::Event<CutsceneDataPtr> OnStart;
  // A cutscene that has finished (also after a skip), once the window stack was quiet.
  engine::Event<CutsceneDataPtr> OnFinish;
  // In the frame its last step ended, before the window closes.
  engine::Event<CutsceneDataPtr> OnBeforeFinish;
  engine::Event<CutsceneDataPtr, int> OnSkip;
  engine::Event<CutsceneDataPtr, int> OnContinue;
  engine::Event<CutsceneDataPtr, int, ECutsceneStepType> OnCutSceneStepChanged;
  // Nothing for a missing cutscene.
  virtual void StartCutscene(CutsceneDataPtr cutscene, bool isCloseCutSceneWindow) = 0;
};

// A feature that plays its own cutscenes through the controller raises these around
// them; the cutscene analytics follows the controller only in between.
class ICutsceneAnalyticsEventSender {
 public:
  virtual ~ICutsceneAnalyticsEventSender() = default;
  engine::Event<> OnCutSceneStart;
  engine::Event<> OnCutSceneFinish;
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

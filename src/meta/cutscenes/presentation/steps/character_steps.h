#pragma once
// Steps that put story characters on named points, take them away, walk them and turn
// them. A point id "camera" is where the camera stands when the step resolves it; an id
// the point database does not hold is the zero point.

#include <memory>
#include <string>

#include "contracts/characters/characters.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class ICutscenesPointDatabase;
class IMetaCameraController;

// Its re-cast character is `DynCharacter`, the other character steps' is `Character`.
struct PlaceCharacterStepData : SimpleStepData<contracts::ECutsceneStepType::PlaceCharacter, PlaceCharacterStepData>,
                                contracts::ICutsceneStepDataWithCharacter {
  // Never authored: set when a cutscene is re-cast onto a spawned character.
  contracts::ICharacter* DynCharacter = nullptr;
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  std::string PointId;
  // Empty: none (the character faces the zero point).
  std::string WatchPointId;

  contracts::ECharacterId DynamicCharacterId() const override { return CharacterId; }
  void SetDynamicCharacterId(contracts::ECharacterId id) override { CharacterId = id; }
  contracts::ICharacter* DynamicCharacter() const override { return DynCharacter; }
  void SetDynamicCharacter(contracts::ICharacter* character) override { DynCharacter = character; }
  // A clone is re-cast afresh.
  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override {
    auto clone = std::make_unique<PlaceCharacterStepData>(*this);
    clone->DynCharacter = nullptr;
    return clone;
  }
};

struct RemoveCharacterStepData
    : CharacterStepData<contracts::ECutsceneStepType::RemoveCharacter, RemoveCharacterStepData, true> {};

struct MoveCharacterStepData : CharacterStepData<contracts::ECutsceneStepType::MoveCharToPoint, MoveCharacterStepData> {
  std::string PointId;
  std::string WatchPointId;
  // A factor on the character's walking speed and on its walk animation.
  float SpeedIndex = 1.0f;
  // The step lasts until the character arrives.
  bool WaitForEnd = false;
  // While the step waits, the camera follows the character.
  bool CameraFollow = false;
};

struct WatchToStepData : CharacterStepData<contracts::ECutsceneStepType::WatchTo, WatchToStepData> {
  std::string PointId;
  float TransitionDuration = 0.0f;
};

// Nodes "PlaceCharacterNode", "RemoveCharacterNode", "MoveCharacterNode", "WatchToNode".
void AddCharacterStepKinds(CutsceneStepKinds& kinds);

// Resolves points as the steps of this family do.
engine::Vec3 ResolveCutscenePoint(const std::string& pointId, const ICutscenesPointDatabase& points,
                                  const IMetaCameraController& camera);

class PlaceCharacterStepExecutor : public InstantStepExecutor<PlaceCharacterStepData>,
                                   public contracts::IPlaceCharacterCutsceneStep,
                                   public engine::IDisposable {
 public:
  PlaceCharacterStepExecutor(ICutscenesPointDatabase& points, contracts::ICharactersManager& characters,
                             IMetaCameraController& camera)
      : _points(points), _characters(characters), _camera(camera) {}
  void Dispose() override { OnCharacterPlaced.Clear(); }

 private:
  void Apply(PlaceCharacterStepData& data, CutsceneInfo& cutsceneInfo) override;
  // When the character is delivered, also after the step has ended.
  void Place(const PlaceCharacterStepData& data);
  ICutscenesPointDatabase& _points;
  contracts::ICharactersManager& _characters;
  IMetaCameraController& _camera;
};

class RemoveCharacterStepExecutor : public InstantStepExecutor<RemoveCharacterStepData> {
 public:
  explicit RemoveCharacterStepExecutor(contracts::ICharacterDatabase& characters) : _characters(characters) {}

 private:
  void Apply(RemoveCharacterStepData& data, CutsceneInfo& cutsceneInfo) override;
  void Remove(const RemoveCharacterStepData& data);
  contracts::ICharacterDatabase& _characters;
};

class MoveCharToPointStepExecutor : public ICutsceneStepExecutor {
 public:
  MoveCharToPointStepExecutor(ICutscenesPointDatabase& points, contracts::ICharactersManager& characters,
                              IMetaCameraController& camera)
      : _points(points), _characters(characters), _camera(camera) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::MoveCharToPoint; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // A skipped walk leaves the character where it stands.
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  ICutscenesPointDatabase& _points;
  contracts::ICharactersManager& _characters;
  IMetaCameraController& _camera;
};

class WatchToStepExecutor : public ICutsceneStepExecutor {
 public:
  WatchToStepExecutor(ICutscenesPointDatabase& points, contracts::ICharactersManager& characters,
                      IMetaCameraController& camera)
      : _points(points), _characters(characters), _camera(camera) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::WatchTo; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // Turns a seated character too; nothing waits.
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  ICutscenesPointDatabase& _points;
  contracts::ICharactersManager& _characters;
  IMetaCameraController& _camera;
};

// The four executors, in the home scene; the placing one also as IPlaceCharacterCutsceneStep.
void BindCharacterStepExecutors(engine::di::Scope& scope);

}  // namespace meta

/*
 * Registers, runs and binds the steps that place, remove, walk and turn story characters. Steps
 * with point ids turn them into positions first and then ask for the character, which may be
 * delivered some frames later. From there they act through the character's move and animator
 * views, checking for null because a character may have neither. Placing and removing are instant
 * steps, while walking and turning are coroutines that poll a flag set by the move view's
 * callback. That flag is shared with the callback, so a callback firing after its step has ended
 * still writes to live memory.
 */
#include "meta/cutscenes/presentation/steps/character_steps.h"

#include <memory>

#include "engine/di/container.h"
#include "meta/buildings/location_points.h"
#include "meta/camera/meta_camera.h"
#include "meta/cutscenes/steps/step_characters.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

namespace {

using contracts::ICharacter;

constexpr const char* kCameraPoint = "camera";
constexpr float kArrivalTurnSeconds = 0.2f;

// Exact comparison is enough, because an empty point id resolves to literal zeros and no
// arithmetic touches them afterwards.
bool IsZero(engine::Vec3 p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// The id member as a member of the record itself (it is declared in the shared base).
template <typename T>
contracts::ECharacterId T::*CharacterIdOf() {
  // Where a base declares the field, &T::CharacterId has the base's member type; the return
  // converts it to a member of T, which is the record type the codec is given.
  return &T::CharacterId;
}

}  // namespace

// The camera id is tested before the database, so a stored point called "camera" is never reached.
// An empty id gives the zero point without a lookup.
engine::Vec3 ResolveCutscenePoint(const std::string& pointId, const ICutscenesPointDatabase& points,
                                  const IMetaCameraController& camera) {
  if (pointId == kCameraPoint) return camera.Position();
  if (pointId.empty()) return {};
  return points.GetPoint(pointId);
}

void AddCharacterStepKinds(CutsceneStepKinds& kinds) {
  using step_kinds::CharacterIdKind;
  // Built on the first call and never destroyed, like the records below, so references to it stay
  // valid until the process ends.
  static const auto& place =
      *new auto(codec::Record<PlaceCharacterStepData>(codec::Rules::Content)
                    .Field("CharacterId", CharacterIdOf<PlaceCharacterStepData>(), CharacterIdKind())
                    .Field("PointId", &PlaceCharacterStepData::PointId)
                    .Field("WatchPointId", &PlaceCharacterStepData::WatchPointId));
  static const auto& remove =
      *new auto(codec::Record<RemoveCharacterStepData>(codec::Rules::Content)
                    .Field("CharacterId", CharacterIdOf<RemoveCharacterStepData>(), CharacterIdKind()));
  static const auto& move =
      *new auto(codec::Record<MoveCharacterStepData>(codec::Rules::Content)
                    .Field("CharacterId", CharacterIdOf<MoveCharacterStepData>(), CharacterIdKind())
                    .Field("PointId", &MoveCharacterStepData::PointId)
                    .Field("WatchPointId", &MoveCharacterStepData::WatchPointId)
                    // A speed below 0 stands the walker still (the agent takes none), so a step that
                    // waits for the arrival would hold its cutscene for good.
                    .Field("SpeedIndex", &MoveCharacterStepData::SpeedIndex, codec::NonNegative{})
                    .Field("WaitForEnd", &MoveCharacterStepData::WaitForEnd)
                    .Field("CameraFollow", &MoveCharacterStepData::CameraFollow));
  static const auto& watch = *new auto(codec::Record<WatchToStepData>(codec::Rules::Content)
                                           .Field("CharacterId", CharacterIdOf<WatchToStepData>(), CharacterIdKind())
                                           .Field("PointId", &WatchToStepData::PointId)
                                           .Field("TransitionDuration", &WatchToStepData::TransitionDuration));
  // Node names and step types are spelled separately: MoveCharacterNode carries the step type
  // MoveCharToPoint, so neither can be derived from the other.
  kinds.Add(step_kinds::Of("PlaceCharacterNode", place));
  kinds.Add(step_kinds::Of("RemoveCharacterNode", remove));
  kinds.Add(step_kinds::Of("MoveCharacterNode", move));
  kinds.Add(step_kinds::Of("WatchToNode", watch));
}

// Both points are resolved before the character is asked for and are captured by value. With
// "camera" as the point, a character delivered late still lands where the camera stood when the
// step ran.
void PlaceCharacterStepExecutor::Place(const PlaceCharacterStepData& data) {
  const engine::Vec3 point = ResolveCutscenePoint(data.PointId, _points, _camera);
  const engine::Vec3 watch = ResolveCutscenePoint(data.WatchPointId, _points, _camera);
  step_characters::Obtain(data, _characters, [this, point, watch](ICharacter& character) {
    character.SetEnabled(true);
    if (auto* move = character.CharacterMoveView()) {
      // The teleport comes first so that the turn is requested from the new position; a duration
      // of 0 asks for no gradual turn.
      move->Teleport(point);
      move->WatchTo(watch, 0.0f, {});
    }
    if (auto* animator = character.CharacterAnimatorView()) animator->ResetAnimations();
    OnCharacterPlaced.Raise(character.CharacterId());
  });
}

void PlaceCharacterStepExecutor::Apply(PlaceCharacterStepData& data, CutsceneInfo&) { Place(data); }

void RemoveCharacterStepExecutor::Remove(const RemoveCharacterStepData& data) {
  // A character set on the step wins over its id. If neither yields one, nothing is removed.
  ICharacter* character = data.Character ? data.Character : _characters.Get(data.CharacterId);
  if (character) _characters.Remove(*character);
}

void RemoveCharacterStepExecutor::Apply(RemoveCharacterStepData& data, CutsceneInfo&) { Remove(data); }

engine::Routine MoveCharToPointStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<MoveCharacterStepData*>(&stepData);
  if (!data) co_return;
  // Resolved once, ahead of the walk. With PointId "camera" and CameraFollow set, the camera moves
  // along with the character but the destination stays where the camera first stood.
  const engine::Vec3 destination = ResolveCutscenePoint(data->PointId, _points, _camera);
  const engine::Vec3 watch = ResolveCutscenePoint(data->WatchPointId, _points, _camera);
  if (cutsceneInfo.Skip) co_return;
  const auto delivered = step_characters::Request(*data, _characters);
  // The raw pointer is valid throughout the wait because delivered lives in the coroutine's frame.
  const step_characters::Delivered* slot = delivered.get();
  co_await engine::WaitWhile([slot] { return slot->character == nullptr; });
  ICharacter& character = *delivered->character;
  auto* move = character.CharacterMoveView();
  if (!move) co_return;
  // Outlives the step: a walk that goes on after a step without waiting still turns.
  auto arrived = std::make_shared<bool>(false);
  move->Move(
      destination,
      [arrived, move, watch] {
        *arrived = true;
        // A zero watch position means no turn on arrival, whether the id was empty or unknown to
        // the database. Placing differs: there the same zero position is faced.
        if (!IsZero(watch)) move->WatchTo(watch, kArrivalTurnSeconds, {});
      },
      std::nullopt, data->SpeedIndex, /*forceFirstMove=*/false);
  // CameraFollow has no effect on this path, since the camera is moved only in the waiting loop
  // below.
  if (!data->WaitForEnd) {
    co_await engine::NextFrame{};
    co_return;
  }
  const bool follow = data->CameraFollow;
  // The flag is checked before the camera is moved, so once arrival is reported the camera is no
  // longer set by this step.
  while (!*arrived) {
    if (follow) _camera.SetPosition(character.Position());
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

engine::Routine WatchToStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<WatchToStepData*>(&stepData);
  if (!data) co_return;
  const engine::Vec3 target = ResolveCutscenePoint(data->PointId, _points, _camera);
  const auto delivered = step_characters::Request(*data, _characters);
  const step_characters::Delivered* slot = delivered.get();
  co_await engine::WaitWhile([slot] { return slot->character == nullptr; });
  ICharacter& character = *delivered->character;
  auto* move = character.CharacterMoveView();
  if (!move) co_return;
  // Tested after delivery, unlike in the walk, so a skipped turn still reaches the character. It
  // also precedes the sitting check, so a seated character is turned here, as in ExecuteSkipped.
  if (cutsceneInfo.Skip) {
    move->WatchTo(target, data->TransitionDuration, {});
    co_return;
  }
  // Played normally, a seated character is not turned and the step ends at once.
  if (character.IsSitting()) co_return;
  auto turned = std::make_shared<bool>(false);
  // The callback holds its own reference to the flag, which therefore survives if the coroutine is
  // destroyed in the middle of a turn.
  move->WatchTo(target, data->TransitionDuration, [turned] { *turned = true; });
  const bool* done = turned.get();
  co_await engine::WaitWhile([done] { return !*done; });
}

void WatchToStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<WatchToStepData*>(&stepData);
  if (!data) return;
  const engine::Vec3 target = ResolveCutscenePoint(data->PointId, _points, _camera);
  // Copied out of the step data so that the callback does not depend on the data still existing
  // when the character is delivered.
  const float duration = data->TransitionDuration;
  step_characters::Obtain(*data, _characters, [target, duration](ICharacter& character) {
    if (auto* move = character.CharacterMoveView()) move->WatchTo(target, duration, {});
  });
}

void BindCharacterStepExecutors(engine::di::Scope& scope) {
  scope.Bind<PlaceCharacterStepExecutor>()
      .As<ICutsceneStepExecutor, contracts::IPlaceCharacterCutsceneStep, engine::IDisposable>();
  scope.Bind<RemoveCharacterStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<MoveCharToPointStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<WatchToStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta

/*
 * Records what code under test asks of a character and answers with fixed or test-set values,
 * without running any movement or animation. FakeCharacter owns one move view and one animator
 * view, and shares its position with the move view, so a teleport shows at once in Position().
 * Finish callbacks are stored and not called; a test calls them itself to let a walk, turn or
 * one-shot end. After RemoveCharacter the view getters answer null, while the recorded data stays
 * readable through the public fields.
 */
#pragma once
// A character for tests: its move and animator views record what they are told, and
// its position is whatever the test sets (a teleport moves it).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/characters/characters.h"

namespace test_characters {

class FakeMoveView : public contracts::ICharacterMoveView {
 public:
  explicit FakeMoveView(engine::Vec3& position) : _position(position) {}
  bool IsMoving() const override { return false; }
  // The position is set before the event is raised, so a listener that asks for it already gets
  // the new place.
  void Teleport(engine::Vec3 position) override {
    _position = position;
    teleports.push_back(position);
    OnTeleport.Raise();
  }
  // Only notes the request: the position stays put until the test changes it. Running onArrival
  // plays the part of arriving. A second Move replaces the stored callback, and a missing speed
  // index is recorded as 1.
  void Move(engine::Vec3 destination, std::function<void()> onFinish, std::optional<float>,
            std::optional<float> speedIndex, bool) override {
    moves.push_back({destination, speedIndex.value_or(1.0f)});
    onArrival = std::move(onFinish);
  }
  void Stop() override { ++stops; }
  void SetEnable(bool enable) override { enabled = enable; }
  // Keeps only the latest callback, like Move, and leaves eulerAngles alone; only WatchToAngles or
  // the test changes those.
  void WatchTo(engine::Vec3 position, float duration, std::function<void()> onFinished) override {
    watchedTo.push_back(position);
    watchDurations.push_back(duration);
    onTurned = std::move(onFinished);
  }
  void WatchToAngles(engine::Vec3 angles) override { eulerAngles = angles; }
  engine::Vec3 EulerAngles() const override { return eulerAngles; }
  // Answers true for any destination, wherever the character stands, so code that polls for
  // arrival goes on at once.
  bool CheckReachedDestination(engine::Vec3) const override { return true; }
  bool CheckReachedDestination() const override { return true; }
  bool CheckFarFromDestination(engine::Vec3, float) const override { return false; }
  bool IsShifting() const override { return false; }

  struct MoveRequest {
    engine::Vec3 destination;
    float speedIndex;
  };
  std::vector<engine::Vec3> teleports;
  std::vector<MoveRequest> moves;
  std::function<void()> onArrival;
  std::vector<engine::Vec3> watchedTo;
  std::vector<float> watchDurations;
  std::function<void()> onTurned;
  int stops = 0;
  bool enabled = true;
  engine::Vec3 eulerAngles{};

 private:
  // Refers to the owner's position, so the owner has to outlive this view.
  engine::Vec3& _position;
};

class FakeAnimatorView : public contracts::ICharacterAnimatorView {
 public:
  void PlayAnimation(contracts::EAnimName animation, std::optional<float>, std::optional<float>, bool) override {
    current = animation;
    played.push_back(animation);
  }
  // One-shots go into their own list and not into played. The animation stays current until
  // something else replaces it, even after the test runs onOneShot.
  void PlayAnimationOneShot(contracts::EAnimName animation, std::function<void()> onPlayed,
                            std::optional<float>) override {
    current = animation;
    oneShots.push_back(animation);
    onOneShot = std::move(onPlayed);
  }
  // Noted only; current keeps its old value, since no update ever comes to apply the request.
  void PlayAnimationNextUpdate(contracts::EAnimName animation, std::optional<float>) override {
    nextUpdates.push_back(animation);
  }
  void BreakPlayAnimation() override { ++breaks; }
  // Copies the list, so later changes to the shared vector do not show here. A null pointer is
  // recorded as an empty list, and looping still turns true.
  void PlayAnimationList(std::shared_ptr<const std::vector<contracts::EAnimName>> animations) override {
    list = animations ? *animations : std::vector<contracts::EAnimName>{};
    looping = true;
  }
  void ChangeState(contracts::EAnimStateName state) override { states.push_back(state); }
  // Clears the present state but not the history: played, oneShots and the stored onOneShot
  // callback remain for the test to inspect.
  void ResetAnimations() override {
    ++resets;
    looping = false;
    list.clear();
    current = contracts::EAnimName::IDLE;
  }
  void SetAnimatorBool(const std::string& name, bool value) override { bools.emplace_back(name, value); }
  void SetEnable(bool) override {}
  contracts::EAnimName CurrentAnimation() const override { return current; }
  contracts::EAnimStateName CurrentAnimState() const override { return contracts::EAnimStateName::Stand; }
  bool IsSitting() const override { return false; }

  contracts::EAnimName current = contracts::EAnimName::IDLE;
  std::vector<contracts::EAnimName> list;
  bool looping = false;
  int resets = 0;
  std::vector<contracts::EAnimName> played;
  std::vector<contracts::EAnimName> oneShots;
  std::function<void()> onOneShot;
  std::vector<contracts::EAnimName> nextUpdates;
  int breaks = 0;
  std::vector<contracts::EAnimStateName> states;
  std::vector<std::pair<std::string, bool>> bools;
};

class FakeCharacter : public contracts::ICharacter {
 public:
  explicit FakeCharacter(contracts::ECharacterId id = contracts::ECharacterId::Redorev, engine::Vec3 position = {})
      : id(id), position(position) {}

  contracts::ECharacterId CharacterId() const override { return id; }
  engine::Vec3 Position() const override { return position; }
  engine::Vec3 BubblePosition() const override { return position; }
  bool IsMoving() const override { return false; }
  bool IsSitting() const override { return sitting; }
  // There is no camera, so visibility simply follows SetEnabled.
  bool IsVisibleOnCamera() const override { return enabled; }
  contracts::ICharacterAnimatorView* CharacterAnimatorView() override { return removed ? nullptr : &animator; }
  contracts::ICharacterMoveView* CharacterMoveView() override { return removed ? nullptr : &move; }
  void SetProbActive(const contracts::CharacterProbsNodeData& data) override { props.push_back(data); }
  void ResetProbs() override { ++probResets; }
  // While sceneObject is left at null, a null handle matches this character. A test that tells
  // characters apart gives each its own address.
  bool Equals(contracts::SceneObjectHandle object) const override { return object == sceneObject; }
  void SetEnabled(bool isEnabled) override { enabled = isEnabled; }
  void RemoveCharacter() override { removed = true; }
  bool IsShifting() const override { return false; }

  contracts::ECharacterId id;
  engine::Vec3 position;
  // Any address stands for the character's scene object.
  contracts::SceneObjectHandle sceneObject = nullptr;
  // Bound to the position of this very object, which is what makes a teleport visible in
  // Position().
  FakeMoveView move{position};
  FakeAnimatorView animator;
  bool enabled = true;
  bool removed = false;
  bool sitting = false;
  int probResets = 0;
  std::vector<contracts::CharacterProbsNodeData> props;
};

}  // namespace test_characters

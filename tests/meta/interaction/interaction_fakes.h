/*
 * Stands in for the parts that a tap meets, so that a test can set the input and read back what
 * came out. A view hands out pointers to its own models, an executor compares a model's kind with
 * its own before it notes the run and answers, and the sound and text doubles append to vectors in
 * call order. Executors write to a list that the test owns, so several can share it and show the
 * order across them. Nothing here resets itself, so a test with several cases clears the lists in
 * between.
 */
#pragma once
// Doubles of the tap road: a camera whose rays go straight down (meta_camera_test's
// view), a touch controller the test fires, tappable views over real colliders, executors
// that answer as told and record what they ran, and a sound and text recorder.

#include <string>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "meta/camera/camera_fakes.h"
#include "meta/interaction/object_interaction.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "meta/interaction/touch_controller.h"

namespace interaction_test {

class FakeTouch : public meta::ITouchController {
 public:
  float LongTouchProgress() const override { return 0.0f; }
  engine::Vec3 LastTouchPosition() const override { return {}; }
  bool IsEnabled() const override { return true; }
};

class FakeModel : public meta::IObjectInteractionModel {
 public:
  explicit FakeModel(meta::EObjectInteractionType type) : type(type) {}
  meta::EObjectInteractionType InteractionType() const override { return type; }
  meta::EObjectInteractionType type;
};

class FakeView : public meta::IInteractableObjectView {
 public:
  explicit FakeView(engine::GameObject& object) : object(&object) {}
  const std::vector<engine::Component*>& Colliders() const override { return colliders; }
  // The pointers lead into `models`, so they hold only until that vector grows or goes away; add
  // the models first. The cast lifts the const that this method puts on the member.
  std::vector<meta::IObjectInteractionModel*> Interactions() const override {
    std::vector<meta::IObjectInteractionModel*> out;
    for (auto& m : models) out.push_back(const_cast<FakeModel*>(&m));
    return out;
  }
  engine::GameObject& ActorObject() const override { return *object; }
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }

  engine::GameObject* object;
  std::vector<engine::Component*> colliders;
  std::vector<FakeModel> models;
  bool enabled = true;
};

// Answers `answers[object name]` (false when absent) and records "type@object" per run.
class FakeExecutor : public meta::IObjectInteractionExecutor {
 public:
  FakeExecutor(meta::EObjectInteractionType type, std::vector<std::string>& runs) : type(type), runs(runs) {}
  meta::EObjectInteractionType InteractionType() const override { return type; }
  bool TryExecute(meta::IObjectInteractionModel& model, engine::Vec2, engine::GameObject& object) override {
    // The kind is checked before the run is noted: a foreign model leaves no trace, while a
    // refused one of the right kind is still recorded.
    if (model.InteractionType() != type) return false;
    runs.push_back(std::to_string(static_cast<int>(type)) + "@" + object.Name());
    for (const auto& name : succeedOn)
      if (name == object.Name()) return true;
    return false;
  }
  meta::EObjectInteractionType type;
  // A reference, so the list must outlive the executor.
  std::vector<std::string>& runs;
  std::vector<std::string> succeedOn;
};

class FakeCommonAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

class FakeText : public meta::IObjectInteractionTextController {
 public:
  void ShowText(engine::Vec2 at, const std::string& text) override { shown.push_back({at, text}); }
  void ShowHint(engine::Vec2 at, const std::string& text) override { hints.push_back({at, text}); }
  std::vector<std::pair<engine::Vec2, std::string>> shown;
  std::vector<std::pair<engine::Vec2, std::string>> hints;
};

}  // namespace interaction_test

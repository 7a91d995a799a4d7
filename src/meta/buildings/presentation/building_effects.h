#pragma once
// Build effects: short-lived objects that play over a slot when a design is built, tell
// when their animation has finished and are then disposed.

#include <optional>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IBuildingEffectView : public engine::IDisposable {
 public:
  // Every sprite-mask loader on the effect's object and below it, inactive ones included;
  // collected on the first read and kept.
  const std::vector<contracts::IFetchableSpriteMaskLoaderView*>& FetchableSpriteMaskLoaderViews();
  engine::Event<> OnFinish;
  // Raised by Dispose just before the effect's object is destroyed.
  engine::Event<> OnDestroy;
  virtual engine::GameObject& EffectObject() = 0;

 private:
  std::optional<std::vector<contracts::IFetchableSpriteMaskLoaderView*>> _fetchableSpriteMaskLoaderViews;
};

// Finishes on the first frame its clip player no longer plays (at once without one, which
// is logged: its caller must never be left waiting).
class BuildingEffectView : public engine::Behaviour, public IBuildingEffectView {
 public:
  engine::GameObject& EffectObject() override { return Owner(); }
  bool ReportedEnd() const { return _reportedEnd; }
  void Update(float deltaTime) override;
  void Dispose() override;

 private:
  void FinishAnimation();
  bool _reportedEnd = false;
  bool _disposed = false;
};

// "BuildingEffectView" (a ClipPlayer on the same object plays the effect).
void RegisterBuildingEffectComponents(engine::TemplateLibrary& templates);

}  // namespace meta

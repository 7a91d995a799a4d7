#pragma once
// The figures the tools play on the board while they work (a hammer striking, a shovel
// digging, tongs carrying a block), made from designer templates: a plain figure ends
// with its clip; the tongs' figure plays a list of clips for given times.

#include <string>
#include <vector>

#include "board/model/tool_type.h"
#include "board/tools/tool_behaviour.h"
#include "board/tools/presentation/tool_visual_effect.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class ILevelViewTransform;

// A plain figure: its clip player (on its own object) ends it when the clip finishes.
class ToolVisualEffectView : public engine::Behaviour, public IToolVisualEffect {
 public:
  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 position) override;
  void Finished() { OnFinish.Raise(*this); }
  void Destroy() override { Owner().Destroy(); }
  engine::GameObject& Object() const override { return Owner(); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _clipEnd.Reset(); }
  // The sequence figure times itself.
  virtual bool FinishesWithClip() const { return true; }

 private:
  engine::Subscription _clipEnd;
};

// The tongs' figure: from its first frame on, each clip of the sequence in turn for its
// time, then the end.
class AnimationSequenceVisualEffect : public ToolVisualEffectView {
 public:
  void SetSequence(std::vector<AnimationDurationData> sequence) { _animationSequence = std::move(sequence); }
  const std::vector<AnimationDurationData>& Sequence() const { return _animationSequence; }
  void Update(float deltaTime) override;

 protected:
  bool FinishesWithClip() const override { return false; }

 private:
  engine::Routine Play();

  std::vector<AnimationDurationData> _animationSequence;
  bool _started = false;
};

// Template component types "ToolVisualEffectView" and "AnimationSequenceVisualEffect"
// (with "sequence": "Grab, Carry" and "durations": [1.2, 0.6], one time per clip).
void RegisterToolEffectComponents(engine::TemplateLibrary& library);

class ToolVisualEffectsFactory : public IToolVisualEffectFactory {
 public:
  ToolVisualEffectsFactory(engine::TemplateLibrary& templates, ILevelViewTransform& levelView,
                           ToolVisualEffectsFactoryData data)
      : _templates(templates), _levelView(levelView), _data(std::move(data)) {}
  ToolVisualEffectView* CreateToolEffect(EToolType toolType) override;

 private:
  engine::TemplateLibrary& _templates;
  ILevelViewTransform& _levelView;
  ToolVisualEffectsFactoryData _data;
};

}  // namespace board

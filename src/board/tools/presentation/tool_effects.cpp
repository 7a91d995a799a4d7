/*
 * Makes the figures shown for tools and tells when they end. The factory picks a template name by
 * tool and instantiates it under the level view's root; the registered components make the object
 * a plain or a sequence figure. Both kinds raise OnFinish through Finished and do not destroy
 * themselves there, which is left to whoever holds the figure.
 */
#include "board/tools/presentation/tool_effects.h"

#include <sstream>

#include "board/ports/level_view.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- figures ----

engine::Vec3 ToolVisualEffectView::Position() const {
  const engine::Vec2 p = Owner().WorldPosition();
  // The z is the local one, as world positions here have two axes; SetPosition drops the z it is
  // given, so the figure keeps its own depth.
  return {p.x, p.y, Owner().GetTransform().localPosition.z};
}

void ToolVisualEffectView::SetPosition(engine::Vec3 position) { Owner().SetWorldPosition({position.x, position.y}); }

void ToolVisualEffectView::OnEnable() {
  if (!FinishesWithClip()) return;
  // The name of the finished clip is not looked at, so the first clip to end ends the figure. A
  // sequence has to stay out of this, or its first clip would cut it short.
  if (auto* clips = Owner().GetComponent<engine::ClipPlayer>())
    _clipEnd = clips->OnFinished.Subscribe([this](const std::string&) { Finished(); });
}

void AnimationSequenceVisualEffect::Update(float) {
  // Starting here and not in OnEnable lets SetSequence, called after AddComponent, fill the list
  // first.
  if (_started) return;
  _started = true;
  StartRoutine(Play());
}

engine::Routine AnimationSequenceVisualEffect::Play() {
  auto* clips = Owner().GetComponent<engine::ClipPlayer>();
  for (const AnimationDurationData& entry : _animationSequence) {
    if (clips) clips->Play(entry.AnimationName());
    // The listed time decides, not the clip's length: 1.2 and 0.6 bring the end after about 1.8 s,
    // even without a clip player.
    co_await engine::WaitForSeconds{entry.AnimaitonDuration()};
  }
  Finished();
}

void RegisterToolEffectComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("ToolVisualEffectView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ToolVisualEffectView>();
                            });
  library.RegisterComponent(
      "AnimationSequenceVisualEffect",
      [](engine::GameObject& o, const engine::TemplateProperties& properties) -> engine::Component& {
        std::vector<std::string> names;
        std::istringstream list(properties.GetString("sequence"));
        for (std::string name; std::getline(list, name, ',');) {
          const auto first = name.find_first_not_of(' ');
          const auto last = name.find_last_not_of(' ');
          // Blank entries are dropped and outer spaces cut: for " Carry" first is 1 and last is 5,
          // which gives 5 characters.
          if (first != std::string::npos) names.push_back(name.substr(first, last - first + 1));
        }
        const std::vector<float> durations = properties.GetFloats("durations");
        // Has to come before the loop, which reads durations by the index of the name.
        if (durations.size() != names.size()) properties.Fail("durations", "needs one time per clip of the sequence");
        std::vector<AnimationDurationData> sequence;
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (durations[i] < 0.0f) properties.Fail("durations", "a time below 0");
          sequence.push_back({names[i], durations[i]});
        }
        auto& view = o.AddComponent<AnimationSequenceVisualEffect>();
        view.SetSequence(std::move(sequence));
        return view;
      });
}

// ---- factory ----

ToolVisualEffectView* ToolVisualEffectsFactory::CreateToolEffect(EToolType toolType) {
  const std::string* name = nullptr;
  switch (toolType) {
    case EToolType::SHOVEL: name = &_data.Shovel(); break;
    case EToolType::TONGS: name = &_data.Tongs(); break;
    case EToolType::HAMMER: name = &_data.Hammer(); break;
    case EToolType::NONE: return nullptr;
  }
  if (!name || name->empty()) return nullptr;
  try {
    engine::GameObject& object = _templates.Instantiate(*name, _levelView.ViewRoot());
    auto* view = object.GetComponent<ToolVisualEffectView>();
    if (!view) {
      engine::Log::Error("ToolVisualEffectsFactory: the template '" + *name + "' has no ToolVisualEffectView");
      // Without the view nothing would raise OnFinish, and the object would stay on the board.
      object.Destroy();
    }
    return view;
  } catch (const engine::TemplateError& error) {
    // The installer has read the template; a figure that still fails is left out, the
    // tool works without it.
    engine::Log::Error(std::string("ToolVisualEffectsFactory: ") + error.what());
    return nullptr;
  }
}

}  // namespace board

#pragma once
// The goals panel's scene views: one slot per goal (icon, amount, done tick, reaction
// clips), one layout per level difficulty (slots, moves counter with its shake, level
// number), and the panel view over the layouts.
//
// The panel is drawn on the interface canvas while the icons that fly to it are world
// sprites of the board's camera, so a slot answers where its icon is in that camera's
// world: the icon's rectangle is taken to screen pixels through its canvas and back
// into the world through the camera.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/flow/presentation/play_level_window.h"
#include "board/presentation/field/field_animation_controllers.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/windows/panel_base.h"

namespace engine {
class Camera;
class IPlatform;
class ClipPlayer;
class RectTransform;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class IUICamera;
}

namespace board {

// A point of `object`'s own space (below an interface canvas) in the world of `camera`,
// through the screen. A canvas not drawn yet (headless, or before the first frame) is
// given `screen`'s size, as the event system gives it; without a canvas or any screen
// size, the object's own world.
engine::Vec3 PanelPointToWorld(const engine::GameObject& object, engine::Vec2 local, ui::IUICamera* camera,
                               const engine::IPlatform* screen);

// One slot of the goals panel.
class ICoreGoalPanelMinionView : public IPlayLevelGoalView {
 public:
  // World position of the icon, in the flights' camera.
  virtual engine::Vec3 IconPosition() const = 0;
  // World width and height of the icon's rectangle, depth 1.
  virtual engine::Vec3 IconWorldSize() const = 0;
  // Stops the slot's reaction and plays the clip of that name.
  virtual void PlayAnimation(const std::string& animationName) = 0;
};

// Children "Icon" (Image, with the ClipPlayer of the reaction clips), "AmountText"
// (UiText) and "Completed" (the done tick, with the ClipPlayer whose default clip is
// the completion).
class GoalView : public engine::Behaviour, public ICoreGoalPanelMinionView {
 public:
  void BindChildren(std::string_view templateName);
  // The camera the flights are drawn by; without one the world is the canvas's own.
  void SetCamera(ui::IUICamera* camera) { _camera = camera; }
  void SetScreen(const engine::IPlatform* screen) { _screen = screen; }

  engine::Vec3 IconPosition() const override;
  engine::Vec3 IconWorldSize() const override;
  void PlayAnimation(const std::string& animationName) override;
  void SetAmount(std::int32_t amount) override;
  void SetIcon(const std::string& sprite) override;
  void SetVisible(bool isVisible) override { Owner().SetActive(isVisible); }

  std::string Sprite() const;
  std::string AmountText() const;
  bool AmountShown() const;
  bool CompletedShown() const;
  bool Visible() const { return Owner().ActiveSelf(); }
  engine::ClipPlayer& Reactions() const { return *_animation; }
  engine::ClipPlayer& Completion() const { return *_completedAnimation; }

 private:
  engine::UiImage* _iconImage = nullptr;
  engine::UiText* _textMesh = nullptr;
  engine::GameObject* _completedImage = nullptr;
  engine::RectTransform* _iconTransform = nullptr;
  engine::ClipPlayer* _animation = nullptr;
  engine::ClipPlayer* _completedAnimation = nullptr;
  ui::IUICamera* _camera = nullptr;
  const engine::IPlatform* _screen = nullptr;
};

// One layout: the GoalView slots below it (in tree order), "MovesText" and "LevelText"
// (UiText), and "Moves": the counter's marker, with the ClipPlayer whose default clip
// is its shake.
class CoreLevelGoalsPanelVariantView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  const std::vector<GoalView*>& Goals() const { return _goals; }
  engine::UiText& MovesText() const { return *_movesText; }
  engine::UiText& LevelText() const { return *_levelText; }
  engine::GameObject& MovesTransform() const { return *_movesTransform; }
  engine::ClipPlayer& ShakeClip() const { return *_shapeAnimation; }

  void SetVisible(bool isVisible) { Owner().SetActive(isVisible); }
  // On: the shake plays from its start at speed 1. Off: it stops, rewound to its start.
  void ShakeAnimation(bool isOn);
  bool IsShaking() const;

 private:
  std::vector<GoalView*> _goals;
  engine::UiText* _movesText = nullptr;
  engine::UiText* _levelText = nullptr;
  engine::GameObject* _movesTransform = nullptr;
  engine::ClipPlayer* _shapeAnimation = nullptr;
};

// The layouts below the view, in tree order: index 0 NORMAL, 1 HARD, 2 EXPERT. A
// template without a layout is a TemplateError.
class CoreLevelGoalsPanelView : public ui::AbstractPanelView, public ICoreLevelGoalsPanelView {
 public:
  void BindView(std::string_view templateName);
  void SetCamera(ui::IUICamera* camera);
  // The window, for a canvas that has not been drawn yet.
  void SetScreen(const engine::IPlatform* screen);

  // The current layout's slots.
  std::vector<ICoreGoalPanelMinionView*> Goals() const;
  engine::Vec3 MovesPosition() const;
  // A number not below the number of layouts keeps the layout shown.
  void SetVariant(std::int32_t variant);
  void SetLevelNumber(const std::string& text);
  void SetMoves(const std::string& text);
  void PlayShakeAnimation(bool isOn);

  std::int32_t CurrentVariantIndex() const { return _current; }
  const std::vector<CoreLevelGoalsPanelVariantView*>& Variants() const { return _variants; }
  CoreLevelGoalsPanelVariantView& CurrentVariant() const { return *_variants[static_cast<std::size_t>(_current)]; }

  // Both panel-view faces lead here.
  engine::Event<bool>& OnStateChanged() override { return AbstractPanelView::OnStateChanged(); }
  engine::Event<bool>& OnFadeAnimation() override { return AbstractPanelView::OnFadeAnimation(); }
  engine::Event<>& OnFadeStart() override { return AbstractPanelView::OnFadeStart(); }
  engine::Event<>& OnFadeFinish() override { return AbstractPanelView::OnFadeFinish(); }
  void TryForceShow() override { AbstractPanelView::TryForceShow(); }
  void Show() override { AbstractPanelView::Show(); }
  void Hide() override { AbstractPanelView::Hide(); }
  void SetParent(engine::GameObject* parent) override { AbstractPanelView::SetParent(parent); }
  void Detach() override { AbstractPanelView::Detach(); }
  void LockInput(bool lockInput) override { AbstractPanelView::LockInput(lockInput); }

 private:
  std::vector<CoreLevelGoalsPanelVariantView*> _variants;
  std::int32_t _current = 0;
  ui::IUICamera* _camera = nullptr;
  const engine::IPlatform* _screen = nullptr;
};

// Template component types "CoreLevelGoalsPanelView", "CoreLevelGoalsPanelVariantView"
// and "GoalView". Registering again replaces them.
void RegisterGoalPanelComponents(engine::TemplateLibrary& library);

}  // namespace board

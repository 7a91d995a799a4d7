#pragma once
// One speech bubble of the bubble canvas (template component "BubbleDialogView"). Its
// shapes are children named after EBubbleType ("Center", "LeftUp", ...), each a
// rectangle anchored at the bubble area's lower-left corner with a "Text" child; a
// shape's "offset<Name>" ([x, y]) moves it off the anchor point. A tap on a shape's
// Button raises OnBubbleTap.

#include <map>
#include <string>

#include "engine/scene/scene.h"
#include "meta/speech/bubble_dialogs.h"

namespace engine {
class Canvas;
class RectTransform;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace ui {
class IBubbleCanvasProvider;
}

namespace meta {

class BubbleDialogView : public engine::Component, public IBubbleDialogView {
 public:
  struct StateInfo {
    engine::GameObject* stateRect = nullptr;
    engine::Vec2 stateRectOffset;
  };

  void SetStates(std::map<EBubbleType, StateInfo> states) { _states = std::move(states); }
  // Binds the shapes' texts and buttons; throws TemplateError for a missing part.
  void BindView(std::string_view templateName);
  void SetParent(engine::Canvas* canvas, engine::GameObject& area);

  engine::Vec2 SizeWindow() const override;
  engine::Vec2 ShapePivot() const override;
  engine::Vec2 SizeScreen() const override;
  engine::Vec2 SizeArea() const override;
  float ScaleFactor() const override;
  engine::Vec2 ParentOffset() const override;
  engine::Vec2 PositionOffset() const override { return _current ? _current->stateRectOffset : engine::Vec2{}; }
  bool IsAtTheBorder() const override;
  void SetAnchorePosition(engine::Vec2 position) override;
  void SetText(const std::string& text) override;
  void SetVisible(bool visible) override;
  void SetSortIndex(int index) override;
  void SetState(EBubbleType type) override;
  std::optional<engine::ScreenBox> ShownBox() const override;
  void OnDestroy() override { Dispose(); }

 private:
  engine::RectTransform* CurrentRect() const;
  engine::RectTransform* AreaRect() const;

  std::map<EBubbleType, StateInfo> _states;
  std::vector<engine::UiText*> _dialogTexts;
  engine::SubscriptionBag _buttons;
  const StateInfo* _current = nullptr;
  engine::Canvas* _parentCanvas = nullptr;
  engine::GameObject* _parentTransform = nullptr;
};

// Makes bubbles from the bubble template under the bubble canvas's area.
class BubbleDialogViewFactory : public IBubbleDialogViewFactory {
 public:
  BubbleDialogViewFactory(engine::TemplateLibrary& templates, ui::IBubbleCanvasProvider& canvas, std::string name)
      : _templates(templates), _canvas(canvas), _name(std::move(name)) {}
  IBubbleDialogView* Create() override;

 private:
  engine::TemplateLibrary& _templates;
  ui::IBubbleCanvasProvider& _canvas;
  std::string _name;
};

// Template component "BubbleDialogView".
void RegisterBubbleDialogComponents(engine::TemplateLibrary& library);

}  // namespace meta

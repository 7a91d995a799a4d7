#pragma once
// Full-screen title cards ("A new day", "Some time later") shown by cutscenes on a
// canvas of their own: the canvas, the cards made from a template per id, the factory
// that makes them and the builder that places them and writes their localized title.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {
class Canvas;
class ClipPlayer;
class TemplateLibrary;
class TextAnimator;
class UiText;
}  // namespace engine

namespace contracts {
class ILocalization;
}

namespace ui {

class ICanvasMatch;

enum class EFrontScreenBlockerId : std::int32_t { NewDay = 1, SomeTimeLater = 2 };

inline bool IsFrontScreenBlockerId(std::int32_t value) { return value == 1 || value == 2; }

class FrontScreenBlockerViewData {
 public:
  FrontScreenBlockerViewData() = default;
  FrontScreenBlockerViewData(std::string screenBlockerView, EFrontScreenBlockerId screenBlockerId)
      : _screenBlockerView(std::move(screenBlockerView)), _screenBlockerId(screenBlockerId) {}
  // The card's template name.
  const std::string& ScreenBlockerView() const { return _screenBlockerView; }
  EFrontScreenBlockerId ScreenBlockerId() const { return _screenBlockerId; }

 private:
  std::string _screenBlockerView;
  EFrontScreenBlockerId _screenBlockerId = EFrontScreenBlockerId::NewDay;
};

class FrontScreenBlockerLocalizationData {
 public:
  FrontScreenBlockerLocalizationData() = default;
  FrontScreenBlockerLocalizationData(std::string titleLocalizationKey, EFrontScreenBlockerId screenBlockerId)
      : _titleLocalizationKey(std::move(titleLocalizationKey)), _screenBlockerId(screenBlockerId) {}
  const std::string& TitleLocalizationKey() const { return _titleLocalizationKey; }
  EFrontScreenBlockerId ScreenBlockerId() const { return _screenBlockerId; }

 private:
  std::string _titleLocalizationKey;
  EFrontScreenBlockerId _screenBlockerId = EFrontScreenBlockerId::NewDay;
};

// The installer's designer data (content/ui/front_screen_blockers.json):
// {"_frontBlockerCanvasView": "ui/front_blockers/canvas",
//  "_frontScreenBlockerViews": [{"_screenBlockerView": "ui/front_blockers/new_day", "_screenBlockerId": 1}],
//  "_frontScreenBlockerLocalizations": [{"_titleLocalizationKey": "FrontBlocker_NewDay", "_screenBlockerId": 1}]}
struct FrontScreenBlockerSettings {
  std::string _frontBlockerCanvasView = "ui/front_blockers/canvas";
  std::vector<FrontScreenBlockerViewData> _frontScreenBlockerViews;
  std::vector<FrontScreenBlockerLocalizationData> _frontScreenBlockerLocalizations;
};

// A bad text (an id listed twice in one list too) answers an error naming the entry.
engine::Result<FrontScreenBlockerSettings> ReadFrontScreenBlockerSettings(const std::string& text);

// The canvas of every card (template component "FrontBlockerCanvasView", "attachPoint":
// child path under which cards are placed).
class FrontBlockerCanvasView : public engine::Component {
 public:
  void SetAttachPointPath(std::string path) { _attachPointPath = std::move(path); }
  void BindView(std::string_view templateName);
  engine::Canvas* Canvas() const { return _canvas.Get(); }
  engine::Canvas* CanvasScaler() const;
  engine::GameObject* AttachPoint() const { return _attachPoint.Get(); }
  void SetCanvasScalerMatch(float match);

 private:
  std::string _attachPointPath;
  engine::WeakRef<engine::Canvas> _canvas;
  engine::WeakRef<engine::GameObject> _attachPoint;
};

class IFrontScreenBlockerView {
 public:
  virtual ~IFrontScreenBlockerView() = default;
  virtual bool IsAnimationPlaying() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void PlayShow() = 0;
  virtual void PlayHide() = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void DestroyView() = 0;
};

// One card (template component "FrontScreenBlockerView": "title": child path of the
// UiText with its TextAnimator, "showClip" and "hideClip": clip names of the ClipPlayer on the card's root).
class FrontScreenBlockerView : public engine::Component, public IFrontScreenBlockerView {
 public:
  void SetNames(std::string titlePath, std::string showingClip, std::string hidingClip);
  // Binds the clip player, both clips and the title; a missing one is a TemplateError.
  void BindView(std::string_view templateName);

  bool IsAnimationPlaying() const override;
  // The title's letter animation starts over with the new text; the next drawn frame
  // already shows its first moment.
  void SetTitle(const std::string& title) override;
  void PlayShow() override;
  void PlayHide() override;
  // Keeps the card's local placement.
  void SetParent(engine::GameObject* parent) override;
  void DestroyView() override;

  engine::UiText* TitleText() const { return _titleText.Get(); }
  engine::TextAnimator* TitleAnimator() const { return _textAnimator.Get(); }

 private:
  std::string _titlePath = "Title";
  engine::WeakRef<engine::ClipPlayer> _animation;
  engine::WeakRef<engine::UiText> _titleText;
  // Writes the title, letter by letter.
  engine::WeakRef<engine::TextAnimator> _textAnimator;
  std::string _showingAnimationClip = "Show";
  std::string _hidingAnimationClip = "Hide";
};

class IFrontScreenBlockerViewFactory {
 public:
  virtual ~IFrontScreenBlockerViewFactory() = default;
  // A new card of that id at the top of the scene; nullptr when the id has no template.
  virtual IFrontScreenBlockerView* CreateView(EFrontScreenBlockerId id) = 0;
};

class IFrontScreenBlockerViewBuilder {
 public:
  virtual ~IFrontScreenBlockerViewBuilder() = default;
  virtual void Build(IFrontScreenBlockerView& view, EFrontScreenBlockerId id) = 0;
};

class FrontScreenBlockerViewFactory : public IFrontScreenBlockerViewFactory {
 public:
  // An id listed twice keeps its first template.
  FrontScreenBlockerViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                const std::vector<FrontScreenBlockerViewData>& views);
  // A template that does not load is logged and gives nullptr, as an unknown id does.
  IFrontScreenBlockerView* CreateView(EFrontScreenBlockerId id) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::map<EFrontScreenBlockerId, std::string> _templatesById;
};

class FrontScreenBlockerViewBuilder : public IFrontScreenBlockerViewBuilder,
                                      public app::ICommonInitializable,
                                      public engine::IDisposable {
 public:
  FrontScreenBlockerViewBuilder(const std::vector<FrontScreenBlockerLocalizationData>& localizations,
                                contracts::ILocalization& localization, FrontBlockerCanvasView& frontBlockerCanvasView,
                                ICanvasMatch& canvasMatch);
  // The canvas takes the weight of the screen-blocker canvases.
  void Initialize() override;
  // Under the canvas's attach point, then the title of the id's key (an id without a
  // key keeps the template's text).
  void Build(IFrontScreenBlockerView& view, EFrontScreenBlockerId id) override;
  // Destroys the canvas object if it still exists.
  void Dispose() override;

 private:
  std::map<EFrontScreenBlockerId, std::string> _localizationKeys;
  contracts::ILocalization& _localization;
  engine::WeakRef<FrontBlockerCanvasView> _frontBlockerCanvasView;
  ICanvasMatch& _canvasMatch;
};

// Template components "FrontBlockerCanvasView" and "FrontScreenBlockerView".
void RegisterFrontScreenBlockerComponents(engine::TemplateLibrary& library);

}  // namespace ui

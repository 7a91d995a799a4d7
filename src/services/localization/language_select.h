#pragma once
// The player's language: the controller that applies the stored choice when a scene
// starts, and the language window of the home scene with one button per language.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/simple_windows/simple_windows.h"

namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace storage {
class IGameSettingsStorage;
}

namespace services {

// Applies the stored language when a scene starts, last of its ordered phase, so a
// language chosen in one scene holds in the next.
class LocalizationController : public app::IOrderedInitializable {
 public:
  LocalizationController(storage::IGameSettingsStorage& gameSettingsStorage, contracts::ILocalization& localization)
      : _gameSettingsStorage(gameSettingsStorage), _localization(localization) {}
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::LocalizationController;
  }
  void Initialize() override;

 private:
  storage::IGameSettingsStorage& _gameSettingsStorage;
  contracts::ILocalization& _localization;
};

// One language of the window: its Button sits on the root; every UiText child named
// "Label" shows its text; the children "Default" and "Selected" show its state.
class LanguageButtonView : public engine::Component {
 public:
  // Makes the buttons from their template.
  class LanguageButtonViewFactory {
   public:
    LanguageButtonViewFactory(engine::TemplateLibrary& templates, std::string templateName)
        : _templates(templates), _templateName(std::move(templateName)) {}
    LanguageButtonView& Create(engine::GameObject& parent);

   private:
    engine::TemplateLibrary& _templates;
    std::string _templateName;
  };

  engine::Event<> OnClicked;

  void BindView(std::string_view templateName);
  void SetText(const std::string& text);
  void SetSelected(bool isSelected);
  void SetVisible(bool isVisible);
  bool IsSelected() const { return _selected; }
  const std::vector<engine::UiText*>& Texts() const { return _texts; }

 protected:
  void OnDestroy() override { OnClicked.Clear(); }

 private:
  engine::Subscription _button;
  std::vector<engine::UiText*> _texts;
  engine::GameObject* _defaultStateObject = nullptr;
  engine::GameObject* _selectedStateObject = nullptr;
  bool _selected = false;
};

class ILocalizationButtonViewFactory {
 public:
  virtual ~ILocalizationButtonViewFactory() = default;
  // A new button under `parent`.
  virtual LanguageButtonView& Create(engine::GameObject& parent) = 0;
};

class LocalizationButtonViewFactory : public ILocalizationButtonViewFactory {
 public:
  explicit LocalizationButtonViewFactory(LanguageButtonView::LanguageButtonViewFactory& factory) : _factory(factory) {}
  LanguageButtonView& Create(engine::GameObject& parent) override { return _factory.Create(parent); }

 private:
  LanguageButtonView::LanguageButtonViewFactory& _factory;
};

// Children "ButtonClose" and "ButtonsHolder", the parent of the language buttons.
class LanguageSelectWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<const std::string&> OnLanguageSelected;

  void BindView(std::string_view templateName);
  engine::GameObject& ButtonsHolder() { return *_buttonsHolder; }
  void AddButton(const std::string& languageId, LanguageButtonView& button);
  // Marks exactly the buttons of `language`.
  void SetSelectedLanguage(const std::string& language);
  const std::map<std::string, LanguageButtonView*>& LanguageViews() const { return _languageViews; }

 protected:
  void OnDestroy() override;

 private:
  engine::GameObject* _buttonsHolder = nullptr;
  std::map<std::string, LanguageButtonView*> _languageViews;
  engine::SubscriptionBag _buttonClicks;
};

class ILanguageSelectWindow {
 public:
  virtual ~ILanguageSelectWindow() = default;
  engine::Event<const std::string&> OnLanguageChanged;
};

class LanguageSelectWindow : public ui::LazyViewWindow<LanguageSelectWindowView>,
                             public ILanguageSelectWindow,
                             public engine::IDisposable {
 public:
  static constexpr const char* LocalizationPath = "UI/";

  LanguageSelectWindow(ui::LazyView<LanguageSelectWindowView>& view, storage::IGameSettingsStorage& gameSettings,
                       contracts::ILocalization& localization, contracts::ICommonAudioController& audioController,
                       ILocalizationButtonViewFactory& localizationButtonViewFactory)
      : LazyViewWindow(view),
        _gameSettings(gameSettings),
        _localization(localization),
        _audioController(audioController),
        _localizationButtonViewFactory(localizationButtonViewFactory) {}
  ui::EWindowType Type() const override { return ui::EWindowType::LanguageSelect; }
  void Dispose() override { OnLanguageChanged.Clear(); }

 protected:
  void OnBeforeOpen() override;
  void Listen(LanguageSelectWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Select(const std::string& language);
  void Apply(const std::string& language);

  storage::IGameSettingsStorage& _gameSettings;
  contracts::ILocalization& _localization;
  contracts::ICommonAudioController& _audioController;
  ILocalizationButtonViewFactory& _localizationButtonViewFactory;
  bool _initialized = false;
};

// "LanguageSelectWindowView" and "LanguageButtonView".
void RegisterLanguageComponents(engine::TemplateLibrary& templates);

}  // namespace services

#pragma once
// The start screen's widgets: the diner backdrop, the loading bar with its message and
// the total download size, the Play button that the loaded state brings in, the
// social-login button and the privacy links. Made from content/templates/ui/preloader/
// preloader_screen.json; the view names the children it binds.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Slider;
class UiText;
}  // namespace engine
namespace ui {
class FadingStateAnimation;
}

namespace startup {

enum class EPrivacySettingsType : std::int32_t { TermsServices = 0, PrivacyConcerns = 1 };

// One link of the privacy text: which of the two it is and the address it opens.
class PreloaderPrivacyLink : public engine::Component {
 public:
  // The link's index in the privacy text: 0 the terms of service, 1 the privacy policy;
  // a link of any other index raises nothing.
  int Index() const { return _index; }
  const std::string& LinkId() const { return _linkId; }
  void SetLink(int index, std::string linkId) {
    _index = index;
    _linkId = std::move(linkId);
  }

 private:
  int _index = 0;
  std::string _linkId;
};

class PreloaderView : public engine::Behaviour {
 public:
  engine::Event<> OnPlay;
  engine::Event<> OnLogin;
  engine::Event<EPrivacySettingsType, const std::string&> OnClickPrivacySettings;

  // The view's set-up when it is made: buttons wired, login and privacy hidden, the
  // bar empty and showing "(0%)", the total size empty and hidden, the bar shown.
  void BindView(std::string_view templateName);

  void SetCanvasScalerMatch(float match);
  void SetVisible(bool visible);
  // Forward to the loaded (Play) state, backward to the loading state.
  void SetLoadedState(bool loaded);
  void ShowProgressBar(bool show);
  void SetLoadingProgress(float value);
  void ShowMessageOnBar(const std::string& message);
  void ShowMessageOnTotalSize(const std::string& message);
  void ShowSize(bool show);
  void SetConnectIsAvailable(bool available);
  // Hiding is at once; showing waits until the bar's group has faded out.
  void SetPrivacySettingsIsAvailable(bool available);
  // The device's language decides whether the social login may show at all.
  void SetSystemLanguage(std::string language) { _systemLanguage = std::move(language); }

  engine::GameObject* SettingsView() const { return _settingsView.Get(); }
  engine::Canvas* Canvas() const { return _canvas; }

  // What the screen shows, for whoever looks at it (tests, the debug console).
  float LoadingProgress() const;
  std::string MessageOnBar() const;
  std::string MessageOnTotalSize() const;
  bool IsSizeShown() const;
  bool IsProgressBarShown() const;
  bool IsLoginShown() const;
  bool IsPrivacyShown() const;
  bool IsLoadedState() const { return _loadedState; }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine ShowPrivacyWhenBarFaded();

  engine::WeakRef<engine::GameObject> _settingsView;
  engine::WeakRef<engine::GameObject> _buttonStart;
  engine::WeakRef<engine::GameObject> _progressBar;
  engine::WeakRef<engine::GameObject> _loginButton;
  engine::WeakRef<engine::GameObject> _privacyText;
  engine::WeakRef<engine::GameObject> _totalSizeObject;
  ui::FadingStateAnimation* _animation = nullptr;
  engine::Canvas* _canvas = nullptr;
  engine::UiText* _totalSize = nullptr;
  engine::UiText* _progressPercent = nullptr;
  engine::CanvasGroup* _barGroup = nullptr;
  engine::Slider* _progressSlider = nullptr;
  std::string _systemLanguage;
  bool _loadedState = false;
  engine::RoutineHandle _privacyRoutine;
  engine::SubscriptionBag _buttons;
};

}  // namespace startup

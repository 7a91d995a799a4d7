#pragma once
// The version gate of the start-up: the running version against the soft and the hard
// version of remote configuration. Too old, the player sees the update window before
// going on: the soft one may be dismissed, the hard one only leads to the store page.
// Remote configuration that knows nothing of this version shows the hard one too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "app/preloader_launcher.h"
#include "config/application_version.h"
#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/window_base.h"

namespace config {
class IRemoteConfigFetchStorage;
}
namespace contracts {
class IAnalyticsMediator;
class IApplicationLinks;
}  // namespace contracts
namespace engine {
class Canvas;
}
namespace ui {
class ICanvasMatch;
template <typename View>
class LazyView;
}  // namespace ui

namespace storage {
class IDebugConsoleStorage;
}

namespace startup {

enum class EVersionUpdateType : std::int32_t { None = -1, Soft = 0, Hard = 1 };

// The configuration record UpdateVersion.
struct ApplicationVersionData {
  std::string SoftVersion;
  std::string HardVersion;
};
engine::Result<void> ReadConfig(const std::string& text, ApplicationVersionData& out);

class IApplicationVersionConfigProvider {
 public:
  virtual ~IApplicationVersionConfigProvider() = default;
  // Absent until configuration was read, and when its text is not a version.
  virtual const std::optional<config::VersionNumber>& HardVersion() const = 0;
  virtual const std::optional<config::VersionNumber>& SoftVersion() const = 0;
};

class ApplicationVersionConfigProvider : public IApplicationVersionConfigProvider,
                                         public config::IAfterConfigDatabaseInitializable {
 public:
  explicit ApplicationVersionConfigProvider(config::IConfigDatabase& configDatabase)
      : _configDatabase(configDatabase) {}
  // The hard version first: when it is unreadable, the soft one is not read either.
  void Initialize() override;
  const std::optional<config::VersionNumber>& HardVersion() const override { return _hardVersion; }
  const std::optional<config::VersionNumber>& SoftVersion() const override { return _softVersion; }

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<config::VersionNumber> _hardVersion;
  std::optional<config::VersionNumber> _softVersion;
};

// The update window, shown on its own canvas beside the window stack. Children
// "CloseButton", "OkSoftButton", "LaterButton", "OkHardButton", "SoftGroup", "HardGroup",
// "Window"; its Canvas on the root.
class UpdateVersionView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);
  // The close button calls onClose, both update buttons onOkButton, the later button
  // onLaterButton; a later Listen replaces them.
  void Listen(std::function<void()> onClose, std::function<void()> onOkButton, std::function<void()> onLaterButton);
  void SetView(bool soft);
  void SetCanvasScalerMatch(float match);
  bool IsSoftView() const;

 protected:
  void OnDestroy() override;

 private:
  engine::Canvas* _canvas = nullptr;
  engine::WeakRef<engine::GameObject> _softGroup;
  engine::WeakRef<engine::GameObject> _hardGroup;
  std::function<void()> _onClose;
  std::function<void()> _onOkButton;
  std::function<void()> _onLaterButton;
  engine::SubscriptionBag _buttons;
};

class IApplicationVersionController {
 public:
  virtual ~IApplicationVersionController() = default;
  // An update window is shown now.
  engine::Event<> OnVersionUpdateWait;
  engine::Event<EVersionUpdateType> OnWindowShowed;
  engine::Event<EVersionUpdateType> OnUpdateImmediately;
  engine::Event<EVersionUpdateType> OnUpdateWithDelay;
};

class ApplicationVersionController : public IApplicationVersionController,
                                     public app::IOrderedLauncher,
                                     public app::IPreloaderLauncher,
                                     public app::IUpdatable,
                                     public engine::IDisposable {
 public:
  ApplicationVersionController(ui::LazyView<UpdateVersionView>& view, IApplicationVersionConfigProvider& configProvider,
                               config::IApplicationVersionProvider& versionProvider,
                               config::IRemoteConfigFetchStorage& remoteConfigFetchStorage,
                               ui::ICanvasMatch& canvasMatch, contracts::IApplicationLinks& applicationLinks,
                               storage::IDebugConsoleStorage& debugConsoleStorage);

  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::ApplicationVersion; }
  void Launch() override;
  // A restarted sequence checks again.
  void Reset() override { _isChecked = false; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  EVersionUpdateType CurrentUpdateType() const { return _currentUpdateType; }

 private:
  void ShowWindow(EVersionUpdateType type);
  void OnUpdate();
  void OnClose();

  ui::LazyView<UpdateVersionView>& _view;
  IApplicationVersionConfigProvider& _configProvider;
  config::IApplicationVersionProvider& _versionProvider;
  config::IRemoteConfigFetchStorage& _remoteConfigFetchStorage;
  ui::ICanvasMatch& _canvasMatch;
  contracts::IApplicationLinks& _applicationLinks;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  bool _isChecked = false;
  bool _needTransition = false;
  EVersionUpdateType _currentUpdateType = EVersionUpdateType::None;
};

// "UIUpdate" for every window shown and every button of it.
class ApplicationVersionAnalyticsTracker : public engine::IDisposable {
 public:
  static constexpr const char* SHOW_WINDOW_TAG = "showwindow";
  static constexpr const char* UPDATE_IMMEDIATELY_TAG = "clickupdatenow";
  static constexpr const char* UPDATE_DELAY_TAG = "clickupdatelater";
  static constexpr const char* HARD_UPDATE_TAG = "HardUpdate";
  static constexpr const char* SOFT_UPDATE_TAG = "SoftUpdate";

  ApplicationVersionAnalyticsTracker(contracts::IAnalyticsMediator& analytics,
                                     IApplicationVersionController& controller);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Report(const char* action, EVersionUpdateType type);

  contracts::IAnalyticsMediator& _analytics;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace startup

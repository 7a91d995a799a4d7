#pragma once
// The home scene's debug tools and tabs: debug cutscenes by name, the keys C (the test
// cutscene) and N (the test notification), and the "Quests", "Cohort", "Fetchable",
// "SpecialOffers" and "Unique object" pages.

#include <functional>
#include <string>
#include <string_view>

#include "app/feature_installer.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/meta/cohort_tab.h"
#include "debug/meta/develop_console_cutscenes.h"
#include "debug/meta/quests_tab.h"
#include "debug/meta/special_offers_tab.h"
#include "engine/core/event.h"

namespace contracts {
class ICommonFetchablesController;
}
namespace engine {
class IInput;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine
namespace startup {
class IRemoteFetchablesConfigDataProvider;
}
namespace ui {
class IUiController;
}
namespace services {
class DebugNotificationCollector;
}

namespace debug {

class QuestDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleTextBoxViewWithButton& CutSceneTextBox() const { return *_cutSceneTextBox; }
  IDebugConsoleTextBoxViewWithButton& LevelTextBox() const { return *_levelTextBox; }
  IDebugConsoleTextBoxViewWithButton& QuestTextBox() const { return *_questTextBox; }
  IDebugConsoleButtonView& CompleteAllButton() const { return *_completeAllButton; }
  IDebugConsoleButtonView& ClearAllButton() const { return *_clearAllButton; }
  IDebugConsoleButtonView& DisableMasks() const { return *_disableMasks; }
  IDebugConsoleButtonView& GiveRewardButton() const { return *_giveRewardButton; }
  IDebugConsoleButtonView& StartCutSceneButton() const { return *_startCutSceneButton; }

  // The plain buttons' presses.
  engine::Event<> OnClearAll;
  engine::Event<> OnDisableMasks;
  engine::Event<> OnGiveReward;
  engine::Event<> OnStartCutScene;

 private:
  engine::SubscriptionBag _buttonPresses;
  IDebugConsoleTextBoxViewWithButton* _cutSceneTextBox = nullptr;
  IDebugConsoleTextBoxViewWithButton* _levelTextBox = nullptr;
  IDebugConsoleTextBoxViewWithButton* _questTextBox = nullptr;
  IDebugConsoleButtonView* _completeAllButton = nullptr;
  IDebugConsoleButtonView* _clearAllButton = nullptr;
  IDebugConsoleButtonView* _disableMasks = nullptr;
  IDebugConsoleButtonView* _giveRewardButton = nullptr;
  IDebugConsoleButtonView* _startCutSceneButton = nullptr;
};

class QuestDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  QuestDebugConsoleTab(QuestDebugConsoleTabView& view, QuestDebugActions& actions);
  std::string Name() const override { return "Quests"; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  QuestDebugActions& _actions;
  engine::SubscriptionBag _subscriptions;
};

class CohortDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleTextBoxViewWithButton& CurrentCohort() const { return *_currentCohort; }
  IDebugConsoleButtonView& CohortClear() const { return *_cohortClear; }
  IDebugConsoleButtonView& AdsClear() const { return *_adsClear; }
  IDebugConsoleButtonView& OffersClear() const { return *_offersClear; }
  IDebugConsoleReadOnlyTextView& AbTestText() const { return *_abTestText; }

  // The plain buttons' presses.
  engine::Event<> OnCohortClear;
  engine::Event<> OnAdsClear;
  engine::Event<> OnOffersClear;

 private:
  engine::SubscriptionBag _buttonPresses;
  IDebugConsoleTextBoxViewWithButton* _currentCohort = nullptr;
  IDebugConsoleButtonView* _cohortClear = nullptr;
  IDebugConsoleButtonView* _adsClear = nullptr;
  IDebugConsoleButtonView* _offersClear = nullptr;
  IDebugConsoleReadOnlyTextView* _abTestText = nullptr;
};

class CohortDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  CohortDebugConsoleTab(CohortDebugConsoleTabView& view, CohortDebugActions& actions);
  std::string Name() const override { return "Cohort"; }
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override;

 private:
  void ShowCohort() { _view.CurrentCohort().SetText(_actions.CurrentCohortText()); }

  CohortDebugConsoleTabView& _view;
  CohortDebugActions& _actions;
  engine::SubscriptionBag _subscriptions;
};

class FetchableDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& DownloadBundleButton() const { return *_downloadBundleButton; }
  IDebugConsoleButtonView& DownloadAllBundlesButton() const { return *_downloadAllBundlesButton; }
  IDebugConsoleScrollBoxView& DownloadedBundlesScrollBox() const { return *_downloadedBundlesScrollBox; }
  IDebugConsoleScrollBoxView& AllBundlesScrollBox() const { return *_allBundlesScrollBox; }

 private:
  IDebugConsoleButtonView* _downloadBundleButton = nullptr;
  IDebugConsoleButtonView* _downloadAllBundlesButton = nullptr;
  IDebugConsoleScrollBoxView* _downloadedBundlesScrollBox = nullptr;
  IDebugConsoleScrollBoxView* _allBundlesScrollBox = nullptr;
};

// The content packs, downloaded and not yet, and their download on request; the loader
// window shows the progress once the download begins.
class FetchableDebugConsoleTab : public AbstractDebugConsoleTab,
                                 public app::ICommonInitializable,
                                 public engine::IDisposable {
 public:
  FetchableDebugConsoleTab(FetchableDebugConsoleTabView& view, contracts::ICommonFetchablesController& fetchables,
                           ui::IUiController& uiController, startup::IRemoteFetchablesConfigDataProvider& config);
  std::string Name() const override { return "Fetchable"; }
  // Subscribes the buttons and the downloads' end, then fills the lists.
  void Initialize() override;
  void Dispose() override {
    _subscriptions.Clear();
    _loadingStart.Reset();
  }

 protected:
  void OnBeforeOpen() override { Refresh(); }

 private:
  void Refresh();
  void Download(const std::vector<std::string>& labels);

  FetchableDebugConsoleTabView& _view;
  contracts::ICommonFetchablesController& _fetchables;
  ui::IUiController& _uiController;
  startup::IRemoteFetchablesConfigDataProvider& _config;
  engine::SubscriptionBag _subscriptions;
  // At most one wait for the download to begin.
  engine::Subscription _loadingStart;
};

class SpecialOffersDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleReadOnlyTextView& MaxCheckInfo() const { return *_maxCheckInfo; }
  IDebugConsoleReadOnlyTextView& AvgCheckInfo() const { return *_avgCheckInfo; }
  IDebugConsoleReadOnlyTextView& CohortInfo() const { return *_cohortInfo; }
  IDebugConsoleTextBoxViewWithButton& MaxCheckInput() const { return *_maxCheckInput; }
  IDebugConsoleTextBoxViewWithButton& AvgCheckInput() const { return *_avgCheckInput; }
  IDebugConsoleTextBoxViewWithButton& WinStreakInput() const { return *_winStreakInput; }
  IDebugConsoleTextBoxViewWithButton& LoseStreakInput() const { return *_loseStreakInput; }
  IDebugConsoleButtonView& ResetDebugButton() const { return *_resetDebugButton; }
  IDebugConsoleDropDownView& SpecialOffers() const { return *_specialOffersFull; }
  IDebugConsoleDropDownView& ExtendOffers() const { return *_extendOffersFull; }
  IDebugConsoleDropDownView& CombineOffers() const { return *_slot2OffersType; }
  IDebugConsoleDropDownView& OfferTypes() const { return *_specialOffersType; }
  IDebugConsoleButtonView& StartSpecialOffer() const { return *_activeOffer; }
  IDebugConsoleButtonView& StartExtendOffer() const { return *_activeExtendOffer; }
  IDebugConsoleButtonView& StartCombineOffer() const { return *_slot2ActiveOffer; }
  IDebugConsoleTextBoxView& SpecialSlotOfferId() const { return *_slot1OfferId; }
  IDebugConsoleTextBoxView& CombineSlotOfferId() const { return *_slot2OfferId; }
  IDebugConsoleTextBoxView& ExtendSlotOfferId() const { return *_slot3OfferId; }
  IDebugConsoleTextBoxView& SpecialSlotCooldown() const { return *_slot1Cooldown; }
  IDebugConsoleTextBoxView& CombineSlotCooldown() const { return *_slot2Cooldown; }
  IDebugConsoleTextBoxView& ExtendSlotCooldown() const { return *_slot3Cooldown; }
  IDebugConsoleTextBoxView& OfferTypeCooldown() const { return *_specialOffersTypeCooldown; }

  // The reset button's press.
  engine::Event<> OnResetDebug;

 private:
  engine::SubscriptionBag _buttonPresses;
  IDebugConsoleReadOnlyTextView* _maxCheckInfo = nullptr;
  IDebugConsoleReadOnlyTextView* _avgCheckInfo = nullptr;
  IDebugConsoleReadOnlyTextView* _cohortInfo = nullptr;
  IDebugConsoleTextBoxViewWithButton* _maxCheckInput = nullptr;
  IDebugConsoleTextBoxViewWithButton* _avgCheckInput = nullptr;
  IDebugConsoleTextBoxViewWithButton* _winStreakInput = nullptr;
  IDebugConsoleTextBoxViewWithButton* _loseStreakInput = nullptr;
  IDebugConsoleButtonView* _resetDebugButton = nullptr;
  IDebugConsoleDropDownView* _specialOffersFull = nullptr;
  IDebugConsoleDropDownView* _extendOffersFull = nullptr;
  IDebugConsoleDropDownView* _specialOffersType = nullptr;
  IDebugConsoleDropDownView* _slot2OffersType = nullptr;
  IDebugConsoleButtonView* _activeOffer = nullptr;
  IDebugConsoleButtonView* _activeExtendOffer = nullptr;
  IDebugConsoleButtonView* _slot2ActiveOffer = nullptr;
  IDebugConsoleTextBoxView* _slot1OfferId = nullptr;
  IDebugConsoleTextBoxView* _slot2OfferId = nullptr;
  IDebugConsoleTextBoxView* _slot3OfferId = nullptr;
  IDebugConsoleTextBoxView* _slot1Cooldown = nullptr;
  IDebugConsoleTextBoxView* _slot2Cooldown = nullptr;
  IDebugConsoleTextBoxView* _slot3Cooldown = nullptr;
  IDebugConsoleTextBoxView* _specialOffersTypeCooldown = nullptr;
};

// The purchase values the offer rules compare, the three offer slots and a start for
// any configured offer. The slots' time left follows every frame, the console open or
// not.
class SpecialOffersDebugConsoleTab : public AbstractDebugConsoleTab,
                                     public app::IUpdatable,
                                     public engine::IDisposable {
 public:
  SpecialOffersDebugConsoleTab(SpecialOffersDebugConsoleTabView& view, SpecialOffersDebugActions& actions,
                               shop::ISpecialOffersStateStorage& stateStorage);
  std::string Name() const override { return "SpecialOffers"; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override;

 private:
  // What is now in force; a refused entry or start is answered by this alone.
  void Refresh();

  SpecialOffersDebugConsoleTabView& _view;
  SpecialOffersDebugActions& _actions;
  engine::SubscriptionBag _subscriptions;
};

class DebugWindowsTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  // A new button at the end of the list.
  IDebugConsoleButtonView& AddButton(engine::TemplateLibrary& templates, const std::string& caption);

 private:
  engine::GameObject* _content = nullptr;
};

// The home scene's window panel, a console tab here: one button per window type,
// "MainWindow" aside, each opening its window through the window stack; a type the scene
// has no window for gets the stack's usual answer. The buttons are made when the scene
// scope initialises.
class DebugWindowsOpener : public AbstractDebugConsoleTab,
                           public app::ICommonInitializable,
                           public engine::IDisposable {
 public:
  DebugWindowsOpener(DebugWindowsTabView& view, ui::IUiController& uiController, engine::TemplateLibrary& templates);
  std::string Name() const override { return "Windows"; }
  // Builds the buttons.
  void Initialize() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  DebugWindowsTabView& _view;
  ui::IUiController& _uiController;
  engine::TemplateLibrary& _templates;
  engine::SubscriptionBag _subscriptions;
};

// Plays the test cutscene straight through the cutscene controller: it is no console
// start, so its end leaves the open windows alone.
class DebugCutsceneStarter {
 public:
  DebugCutsceneStarter(contracts::ICutscenesController& cutscenesController,
                       contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphLoader,
                       std::function<std::string()> cutsceneGetter);
  void Start();

 private:
  contracts::ICutscenesController& _cutscenesController;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& _graphLoader;
  std::function<std::string()> _cutsceneGetter;
};

// The keys of the home scene in a debug run: C plays the test cutscene, N schedules the
// test notification; both in one frame, C first. Their targets are resolved at the key.
class DebugInputHandler : public app::IUpdatable {
 public:
  DebugInputHandler(engine::IInput& input, engine::di::Scope& container);
  void CustomUpdate(float deltaTime) override;

 private:
  engine::IInput& _input;
  engine::di::Scope& _container;
};

// "MetaFetchableDebugConsoleInstaller" (the Fetchable tab),
// "MetaDebugConsoleInstaller" (the cutscene start handler; the quest change controller
// itself is bound by the quests feature in every build), "MetaDebugInstaller" (the keys),
// "MetaDebugConsoleQuestInstaller", "MetaDebugConsoleCohortInstaller",
// "MetaSpecialOffersDebugConsoleInstaller" and "MetaDebugWindowsInstaller" (the tabs),
// all under the debug gate.
class MetaDebugFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug

#include "debug/meta/meta_debug_tabs.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "config/ab_test.h"
#include "config/cohorts/cohorts.h"
#include "config/patches/patch.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/fetchables/common_fetchables.h"
#include "debug/console/debug_console_gate.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_change_controller.h"
#include "services/notifications/notifications.h"
#include "startup/content/remote_fetchables_config.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/windows/ui_controller.h"

namespace debug {

namespace {

constexpr int kKeyC = 'c';
constexpr int kKeyN = 'n';

// The reference listed under `name`; empty when the list has none.
std::string ReferenceNamed(const contracts::CutsceneGraphDatabaseAsset& list, std::string_view name) {
  for (const auto& entry : list._cutsceneReferences)
    if (entry._name == name) return entry._cutsceneReference;
  return {};
}

}  // namespace

// ---- Quests ----

void QuestDebugConsoleTabView::BindView(std::string_view templateName) {
  _cutSceneTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("CutScene", templateName);
  _levelTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("Level", templateName);
  _questTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("Quest", templateName);
  _completeAllButton = &Widget<DebugConsoleButtonView>("CompleteAll", templateName);
  _clearAllButton = &Widget<DebugConsoleButtonView>("ClearAll", templateName);
  _disableMasks = &Widget<DebugConsoleButtonView>("DisableMasks", templateName);
  _giveRewardButton = &Widget<DebugConsoleButtonView>("GiveReward", templateName);
  _startCutSceneButton = &Widget<DebugConsoleButtonView>("StartCutScene", templateName);
  _message = &Widget<DebugConsoleReadOnlyTextView>("Message", templateName);
  _cutSceneTextBox->SetLabel("Cutscene");
  _levelTextBox->SetLabel("Story level");
  _questTextBox->SetLabel("Quest");
  _completeAllButton->SetText("Complete all quests");
  _clearAllButton->SetText("Clear all quests");
  _disableMasks->SetText("Open masked zones");
  _giveRewardButton->SetText("Test reward: 100 coins");
  _startCutSceneButton->SetText("Play test cutscene");
  _message->SetLabel("");
  _message->SetContent("");
}

QuestDebugConsoleTab::QuestDebugConsoleTab(QuestDebugConsoleTabView& view, QuestDebugActions& actions)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  auto show = [this](const std::optional<std::string>& message) { _view.Message().SetContent(message.value_or("")); };
  _subscriptions += view.CutSceneTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _actions.StartCutscene(box.Text()); });
  _subscriptions += view.LevelTextBox().OnButtonClicked.Subscribe(
      [this, show](IDebugConsoleTextBoxViewWithButton& box) { show(_actions.SetLevel(box.Text())); });
  _subscriptions += view.QuestTextBox().OnButtonClicked.Subscribe(
      [this, show](IDebugConsoleTextBoxViewWithButton& box) { show(_actions.ChangeQuest(box.Text())); });
  _subscriptions +=
      view.CompleteAllButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.CompleteAll(); });
  _subscriptions += view.ClearAllButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.ClearAll(); });
  _subscriptions +=
      view.DisableMasks().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.DisableMasks(); });
  _subscriptions +=
      view.GiveRewardButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.GiveTestReward(); });
  _subscriptions +=
      view.StartCutSceneButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.StartTestCutscene(); });
  view.CutSceneTextBox().SetText("");
  view.LevelTextBox().SetText("");
  view.QuestTextBox().SetText("");
}

// ---- Cohort ----

void CohortDebugConsoleTabView::BindView(std::string_view templateName) {
  _currentCohort = &Widget<DebugConsoleTextBoxViewWithButton>("CurrentCohort", templateName);
  _cohortClear = &Widget<DebugConsoleButtonView>("CohortClear", templateName);
  _adsClear = &Widget<DebugConsoleButtonView>("AdsClear", templateName);
  _offersClear = &Widget<DebugConsoleButtonView>("OffersClear", templateName);
  _abTestText = &Widget<DebugConsoleReadOnlyTextView>("AbTest", templateName);
  _currentCohort->SetLabel("Cohort");
  _cohortClear->SetText("Stop forcing the cohort");
  _adsClear->SetText("Clear the rewarded-video count");
  _offersClear->SetText("Clear the purchase history");
  _abTestText->SetLabel("A/B test");
  _abTestText->SetContent("");
}

CohortDebugConsoleTab::CohortDebugConsoleTab(CohortDebugConsoleTabView& view, CohortDebugActions& actions)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  _subscriptions += view.CurrentCohort().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_actions.SetCohort(box.Text())); });
  _subscriptions += view.CohortClear().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.ClearCohort();
    ShowCohort();
  });
  _subscriptions += view.AdsClear().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.ClearAds(); });
  _subscriptions += view.OffersClear().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.ClearPurchases();
    ShowCohort();
  });
}

void CohortDebugConsoleTab::OnBeforeOpen() {
  ShowCohort();
  if (const auto test = _actions.AbTestText()) _view.AbTestText().SetContent(*test);
}

// ---- Fetchable ----

void FetchableDebugConsoleTabView::BindView(std::string_view templateName) {
  _downloadBundleButton = &Widget<DebugConsoleButtonView>("DownloadBundle", templateName);
  _downloadAllBundlesButton = &Widget<DebugConsoleButtonView>("DownloadAllBundles", templateName);
  _downloadedBundlesScrollBox = &Widget<DebugConsoleScrollBoxView>("DownloadedBundles", templateName);
  _allBundlesScrollBox = &Widget<DebugConsoleScrollBoxView>("AllBundles", templateName);
  _downloadBundleButton->SetText("Download the selected pack");
  _downloadAllBundlesButton->SetText("Download every pack");
}

FetchableDebugConsoleTab::FetchableDebugConsoleTab(FetchableDebugConsoleTabView& view,
                                                   contracts::ICommonFetchablesController& fetchables,
                                                   ui::IUiController& uiController,
                                                   startup::IRemoteFetchablesConfigDataProvider& config)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _fetchables(fetchables),
      _uiController(uiController),
      _config(config) {
  _subscriptions += view.DownloadBundleButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    const auto label = _view.AllBundlesScrollBox().CurrentItem();
    if (label && !label->empty()) Download({*label});
  });
  _subscriptions += view.DownloadAllBundlesButton().OnClick.Subscribe(
      [this](IDebugConsoleButtonView&) { Download(_config.GetAllLabelsDebug()); });
  // Any download, also one a new day's quests start, changes the lists.
  _subscriptions += _fetchables.OnLoadingDone.Subscribe([this] { Refresh(); });
  Refresh();
}

void FetchableDebugConsoleTab::Refresh() {
  const std::vector<std::string> all = _config.GetAllLabelsDebug();
  std::vector<std::string> downloaded;
  std::vector<std::string> missing;
  for (const std::string& label : all) {
    if (_fetchables.IsLabelLoaded(label))
      downloaded.push_back(label);
    else if (std::find(missing.begin(), missing.end(), label) == missing.end())
      missing.push_back(label);
  }
  _view.DownloadedBundlesScrollBox().SetList(downloaded);
  _view.AllBundlesScrollBox().SetList(missing);
}

void FetchableDebugConsoleTab::Download(const std::vector<std::string>& labels) {
  _fetchables.CheckRemote(contracts::ELoadingCallerType::DebugConsole, labels);
  // Replaced, never doubled: a refused check leaves it for the next download that begins.
  _loadingStart = _fetchables.OnLoadingStart.Subscribe([this] {
    _loadingStart.Reset();
    _uiController.OpenSingle(ui::EWindowType::FetchableLoader);
  });
}

// ---- keys ----

DebugInputHandler::DebugInputHandler(engine::IInput& input, IDevelopConsoleCutsceneStartHandler& cutsceneStartHandler,
                                     services::DebugNotificationCollector& debugNotificationCollector,
                                     std::string testCutscene)
    : _input(input),
      _cutsceneStartHandler(cutsceneStartHandler),
      _debugNotificationCollector(debugNotificationCollector),
      _testCutscene(std::move(testCutscene)) {}

void DebugInputHandler::CustomUpdate(float) {
  if (_input.GetKeyDown(kKeyC) && !_testCutscene.empty())
    _cutsceneStartHandler.TryStartCutsceneFromReference(_testCutscene);
  if (_input.GetKeyDown(kKeyN)) _debugNotificationCollector.ScheduleTestNotification();
}

// ---- installers ----

void MetaDebugFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDebugConsoleView<QuestDebugConsoleTabView>(templates, "QuestDebugConsoleTabView");
  RegisterDebugConsoleView<CohortDebugConsoleTabView>(templates, "CohortDebugConsoleTabView");
  RegisterDebugConsoleView<FetchableDebugConsoleTabView>(templates, "FetchableDebugConsoleTabView");
}

void MetaDebugFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  using engine::di::Scope;
  auto debugCutscenes = std::make_shared<contracts::CutsceneGraphDatabaseAsset>(
      engine::LoadOrDefault("MetaDebugConsoleInstaller", context.contentDir + "/meta/debug_cutscenes.json",
                            contracts::ReadCutsceneGraphDatabaseAsset));
  auto testCutscenes = std::make_shared<contracts::CutsceneGraphDatabaseAsset>(
      engine::LoadOrDefault("MetaDebugInstaller", context.contentDir + "/meta/debug_test_cutscenes.json",
                            contracts::ReadCutsceneGraphDatabaseAsset));
  RegisterDebugSceneInstaller(
      registry, context, "MetaDebugConsoleInstaller", [debugCutscenes](Scope& s, engine::GameObject&) {
        s.Bind<DevelopConsoleCutsceneStartHandler>()
            .As<IDevelopConsoleCutsceneStartHandler, engine::IDisposable>()
            .FromFactory([debugCutscenes](Scope& at) {
              return std::make_unique<DevelopConsoleCutsceneStartHandler>(
                  at.Resolve<contracts::ICutscenesController>(), at.Resolve<ui::IUiController>(),
                  at.Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>(), *debugCutscenes);
            });
      });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugInstaller", [testCutscenes](Scope& s, engine::GameObject&) {
    // The home scene reads no keys of its own.
    if (!s.HasBinding<engine::IInput>()) s.Bind<engine::Input>().As<engine::IInput>();
    s.Bind<DebugInputHandler>().As<app::IUpdatable>().FromFactory([testCutscenes](Scope& at) {
      return std::make_unique<DebugInputHandler>(
          at.Resolve<engine::IInput>(), at.Resolve<IDevelopConsoleCutsceneStartHandler>(),
          at.Resolve<services::DebugNotificationCollector>(), ReferenceNamed(*testCutscenes, "KeyC"));
    });
  });
  RegisterDebugSceneInstaller(
      registry, context, "MetaDebugConsoleQuestInstaller", [testCutscenes](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<QuestDebugConsoleTabView>(s, root, "debug/quests_tab");
        s.Bind<QuestDebugActions>().AsSelf().FromFactory([testCutscenes](Scope& at) {
          return std::make_unique<QuestDebugActions>(
              at.Resolve<IDevelopConsoleCutsceneStartHandler>(), at.Resolve<storage::IPlayerProgressStorage>(),
              at.Resolve<meta::IQuestChangeController>(), at.Resolve<meta::IQuestChangeTools>(),
              at.Resolve<economy::IRewardsController>(),
              QuestDebugConsoleTabDatabase{ReferenceNamed(*testCutscenes, "QuestsTab")},
              at.Resolve<meta::IBuildingsStateStorage>(), at.Resolve<config::IForceBuildingPatch>());
        });
        s.Bind<QuestDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "MetaFetchableDebugConsoleInstaller",
                              [](Scope& s, engine::GameObject& root) {
                                BindDebugConsoleTabView<FetchableDebugConsoleTabView>(s, root, "debug/fetchable_tab");
                                s.Bind<FetchableDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
                              });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugConsoleCohortInstaller",
                              [](Scope& s, engine::GameObject& root) {
                                BindDebugConsoleTabView<CohortDebugConsoleTabView>(s, root, "debug/cohort_tab");
                                s.Bind<CohortDebugActions>().AsSelf();
                                s.Bind<CohortDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
                              });
}

}  // namespace debug

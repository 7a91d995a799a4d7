// The home scene's debug pages, its debug keys and the installer that binds them.
//
// Sections:
//   Quests         quests completed or cleared, cutscenes, levels, masks, a test reward
//   Cohort         the forced cohort, ad and purchase counts, the A/B tests
//   Fetchable      content packs downloaded one by one or all
//   SpecialOffers  the purchase checks and cohort that choose offers
//   Windows        a button per window type that opens it
//   keys           C plays the test cutscene, N sends the test notification
//   installers     the tabs, keys and components bound in the home scene

#include "debug/meta/meta_debug_tabs.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/game_time.h"
#include "app/resource_provider.h"
#include "config/ab_test.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_storage.h"
#include "config/patches/patch.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/fetchables/asset_reference_loader.h"
#include "contracts/fetchables/common_fetchables.h"
#include "debug/console/debug_console_gate.h"
#include "debug/meta/unique_object_tab.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/device_culture.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/characters/character_data.h"
#include "meta/characters/characters_manager.h"
#include "meta/collectibles/unique_content.h"
#include "meta/quests/presentation/quest_change_controller.h"
#include "meta/quests/presentation/quests_installer.h"
#include "services/notifications/notifications.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_timing.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "shop/special_offers/offer_condition_values.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "shop/special_offers/special_offers_state.h"
#include "startup/content/remote_fetchables_config.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace debug {

namespace {

// Key codes passed to GetKeyDown in DebugInputHandler::CustomUpdate. They are lower-case character
// values, and a capital letter would be a different number.
constexpr int kKeyC = 'c';
constexpr int kKeyN = 'n';

// The reference listed under `name`; empty when the list has none.
std::string ReferenceNamed(const contracts::CutsceneGraphDatabaseAsset& list, std::string_view name) {
  // The list is searched in its own order and the name must match exactly, case included. If two
  // entries share a name, the first one wins.
  for (const auto& entry : list._cutsceneReferences)
    if (entry._name == name) return entry._cutsceneReference;
  // Callers read an empty string as "not listed": DebugCutsceneStarter::Start returns on it before
  // it asks for a load.
  return {};
}

// The console's cutscene list in the content.
constexpr const char* kDebugCutsceneReferenceDatabase = "meta/debug_cutscenes";

// The console's cutscene starter, with the loader of its list: a list that does not read is
// reported, answers no name and is tried again at the next one.
void BindDebugCutsceneStartHandler(engine::di::Scope& scope, std::string cutsceneReferenceDatabase) {
  using engine::di::Scope;
  // Bound under two interfaces: the quest actions ask for the start handler, and IDisposable
  // exposes its Dispose.
  scope.Bind<DevelopConsoleCutsceneStartHandler>()
      .As<IDevelopConsoleCutsceneStartHandler, engine::IDisposable>()
      .FromFactory([reference = std::move(cutsceneReferenceDatabase)](Scope& s) {
        // The captured reference is const inside this lambda, so it is copied into the handler and
        // the factory keeps its own for another run.
        return std::make_unique<DevelopConsoleCutsceneStartHandler>(
            s.Resolve<contracts::ICutscenesController>(), s.Resolve<ui::IUiController>(),
            s.Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>(), reference,
            s.Resolve<contracts::IAssetReferenceLoadController<DebugCutsceneDatabaseAsset>>());
      });
  using Loader = contracts::AssetReferenceLoadController<DebugCutsceneDatabaseAsset>;
  // This is the loader that the handler's factory above resolves by interface as its last
  // argument. The concrete class takes its reading step from outside, as the Source filled in
  // below.
  scope.Bind<Loader>()
      .As<contracts::IAssetReferenceLoadController<DebugCutsceneDatabaseAsset>, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Only a pointer goes into the load callback, so the resource provider has to outlive the
        // loader that keeps the callback.
        auto* resources = &s.Resolve<app::IAmbitResourceProvider>();
        Loader::Source source;
        source.load = [resources](const std::string& reference, Loader::Done done) {
          // A missing file and a file that does not parse both end up as a failed Result, so one
          // check below handles the two. The error for a missing file is made by hand, because
          // there is no text to give to the reader.
          const auto asset = resources->LoadAsset<app::TextAsset>(reference);
          auto read = asset ? contracts::ReadCutsceneGraphDatabaseAsset(asset->text)
                            : engine::Result<DebugCutsceneDatabaseAsset>(
                                  engine::LoadError::At({}, "no such file in the content"));
          // Both outcomes call done exactly once and do so before load returns. Leaving done
          // uncalled would keep the caller waiting, so a failure is passed on as a null list.
          if (!read) {
            // The reference has no extension, so it is added for the message:
            // "meta/debug_cutscenes" is reported as "meta/debug_cutscenes.json".
            engine::Log::Error("MetaDebugConsoleInstaller: " + read.Error().InFile(reference + ".json").Text());
            done(nullptr);
            return;
          }
          // The parsed list is moved out of the Result into shared ownership, so whoever receives
          // the pointer can keep the list after this callback ends.
          done(std::make_shared<DebugCutsceneDatabaseAsset>(std::move(*read)));
        };
        return std::make_unique<Loader>(std::move(source));
      });
}

}  // namespace

namespace {

// A plain button's press raised as the view's own event.
engine::Subscription Raises(IDebugConsoleButtonView& button, engine::Event<>& pressed) {
  // The event is captured by reference, so the subscription must not outlive the view that owns
  // it. The views declare their subscription bag after their events, which means the bag is
  // destroyed first.
  return button.OnClick.Subscribe([&pressed](IDebugConsoleButtonView&) { pressed.Raise(); });
}

}  // namespace

// ---- Quests ----

void QuestDebugConsoleTabView::BindView(std::string_view templateName) {
  // Fills the pointers that the accessors dereference without a check. They are null until this
  // has run, so a view must be bound before a tab is constructed on it.
  _cutSceneTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("CutScene", templateName);
  _levelTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("Level", templateName);
  _questTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("Quest", templateName);
  _completeAllButton = &Widget<DebugConsoleButtonView>("CompleteAll", templateName);
  _clearAllButton = &Widget<DebugConsoleButtonView>("ClearAll", templateName);
  _disableMasks = &Widget<DebugConsoleButtonView>("DisableMasks", templateName);
  _giveRewardButton = &Widget<DebugConsoleButtonView>("GiveReward", templateName);
  _startCutSceneButton = &Widget<DebugConsoleButtonView>("StartCutScene", templateName);
  // These four presses reach the tab as the view's own events, without the button argument.
  // CompleteAll is not among them: the tab subscribes to that button directly.
  _buttonPresses += Raises(*_clearAllButton, OnClearAll);
  _buttonPresses += Raises(*_disableMasks, OnDisableMasks);
  _buttonPresses += Raises(*_giveRewardButton, OnGiveReward);
  _buttonPresses += Raises(*_startCutSceneButton, OnStartCutScene);
}

// Wires each widget to one call on the actions and keeps no logic of its own. The handlers capture
// this, and Dispose ends them by clearing the bag.
QuestDebugConsoleTab::QuestDebugConsoleTab(QuestDebugConsoleTabView& view, QuestDebugActions& actions)
    : AbstractDebugConsoleTab(view), _actions(actions) {
  // The text is read from the box at the press, so the action gets what stands there at that
  // moment. It is passed on as typed, and making sense of it is left to the actions.
  _subscriptions += view.CutSceneTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _actions.StartCutscene(box.Text()); });
  _subscriptions += view.LevelTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _actions.SetLevel(box.Text()); });
  _subscriptions += view.QuestTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _actions.ChangeQuest(box.Text()); });
  _subscriptions +=
      view.CompleteAllButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.CompleteAll(); });
  _subscriptions += view.OnClearAll.Subscribe([this] { _actions.ClearAll(); });
  _subscriptions += view.OnDisableMasks.Subscribe([this] { _actions.DisableMasks(); });
  _subscriptions += view.OnGiveReward.Subscribe([this] { _actions.GiveTestReward(); });
  _subscriptions += view.OnStartCutScene.Subscribe([this] { _actions.StartTestCutscene(); });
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
  _abTestText->SetContent("");
  _buttonPresses += Raises(*_cohortClear, OnCohortClear);
  _buttonPresses += Raises(*_adsClear, OnAdsClear);
  _buttonPresses += Raises(*_offersClear, OnOffersClear);
}

// Nothing is shown yet at construction: the cohort and the A/B test text are filled in by
// OnBeforeOpen.
CohortDebugConsoleTab::CohortDebugConsoleTab(CohortDebugConsoleTabView& view, CohortDebugActions& actions)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  // SetCohort answers with a text that replaces the typed one, so the box shows the outcome of the
  // entry and not the entry itself.
  _subscriptions += view.CurrentCohort().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_actions.SetCohort(box.Text())); });
  // The clear has to come before ShowCohort, which reads the cohort text afresh from the actions.
  // In the other order the box would keep the text from before the clear.
  _subscriptions += view.OnCohortClear.Subscribe([this] {
    _actions.ClearCohort();
    ShowCohort();
  });
  _subscriptions += view.OnAdsClear.Subscribe([this] { _actions.ClearAds(); });
  // Clearing the purchases also rereads the cohort text, while clearing the ads above leaves the
  // box as it is.
  _subscriptions += view.OnOffersClear.Subscribe([this] {
    _actions.ClearPurchases();
    ShowCohort();
  });
}

// Runs before the page is shown, so changes made elsewhere since the last visit are picked up
// here.
void CohortDebugConsoleTab::OnBeforeOpen() {
  ShowCohort();
  // When the actions have no text to give, the view keeps what it had: the empty string set in
  // BindView, or the text of an earlier opening.
  if (const auto test = _actions.AbTestText()) _view.AbTestText().SetContent(*test);
}

// ---- Fetchable ----

void FetchableDebugConsoleTabView::BindView(std::string_view templateName) {
  _downloadBundleButton = &Widget<DebugConsoleButtonView>("DownloadBundle", templateName);
  _downloadAllBundlesButton = &Widget<DebugConsoleButtonView>("DownloadAllBundles", templateName);
  _downloadedBundlesScrollBox = &Widget<DebugConsoleScrollBoxView>("DownloadedBundles", templateName);
  _allBundlesScrollBox = &Widget<DebugConsoleScrollBoxView>("AllBundles", templateName);
}

// Only stores its references. The buttons do nothing until Initialize has subscribed them, which
// is why the installer also binds this tab as ICommonInitializable.
FetchableDebugConsoleTab::FetchableDebugConsoleTab(FetchableDebugConsoleTabView& view,
                                                   contracts::ICommonFetchablesController& fetchables,
                                                   ui::IUiController& uiController,
                                                   startup::IRemoteFetchablesConfigDataProvider& config)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _fetchables(fetchables),
      _uiController(uiController),
      _config(config) {}

void FetchableDebugConsoleTab::Initialize() {
  _subscriptions += _view.DownloadBundleButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    // There may be no current item, for instance when the list is empty, and then the press does
    // nothing. Otherwise the label is wrapped in a list of one, since Download takes a list.
    const auto label = _view.AllBundlesScrollBox().CurrentItem();
    if (label && !label->empty()) Download({*label});
  });
  // The full label list is read again at the press and passed on unfiltered, with the labels that
  // are already loaded included.
  _subscriptions += _view.DownloadAllBundlesButton().OnClick.Subscribe(
      [this](IDebugConsoleButtonView&) { Download(_config.GetAllLabelsDebug()); });
  // Any download, also one a new day's quests start, changes the lists.
  _subscriptions += _fetchables.OnLoadingDone.Subscribe([this] { Refresh(); });
  // The first fill, needed because the event above fires only when a loading ends.
  Refresh();
}

// Splits the configured labels into two lists, keeping their order. With labels a, b, b and c, of
// which only a is loaded, the downloaded list is a and the missing list is b, c: the second b is
// found in the missing list and skipped.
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
  // Despite its name this box holds only the labels not yet loaded. The single download button
  // takes its label from here, so after a finished download the label leaves the choice at the
  // next Refresh.
  _view.AllBundlesScrollBox().SetList(missing);
}

void FetchableDebugConsoleTab::Download(const std::vector<std::string>& labels) {
  _fetchables.CheckRemote(contracts::ELoadingCallerType::DebugConsole, labels);
  // Replaced, never doubled: a refused check leaves it for the next download that begins.
  _loadingStart = _fetchables.OnLoadingStart.Subscribe([this] {
    // One start is enough. Ending the wait here keeps a later download that was begun elsewhere
    // from opening the loader window.
    _loadingStart.Reset();
    _uiController.OpenSingle(ui::EWindowType::FetchableLoader);
  });
}

// ---- SpecialOffers ----

namespace {

// In the device's culture, as a tester reads numbers.
std::string PriceText(float price) { return engine::FormatCultureNumber(price, engine::GetDeviceCulture()); }

}  // namespace

// The field names follow slot numbers while the accessors follow offer kinds: slot 1 is the
// special offer, slot 2 the combine offer and slot 3 the extend offer. Keep the widget names,
// fields and accessors in step when changing one of them.
void SpecialOffersDebugConsoleTabView::BindView(std::string_view templateName) {
  _avgCheckInfo = &Widget<DebugConsoleReadOnlyTextView>("AvgCheckInfo", templateName);
  _maxCheckInfo = &Widget<DebugConsoleReadOnlyTextView>("MaxCheckInfo", templateName);
  _cohortInfo = &Widget<DebugConsoleReadOnlyTextView>("CohortInfo", templateName);
  _avgCheckInput = &Widget<DebugConsoleTextBoxViewWithButton>("AvgCheckInput", templateName);
  _maxCheckInput = &Widget<DebugConsoleTextBoxViewWithButton>("MaxCheckInput", templateName);
  _winStreakInput = &Widget<DebugConsoleTextBoxViewWithButton>("WinStreakInput", templateName);
  _loseStreakInput = &Widget<DebugConsoleTextBoxViewWithButton>("LoseStreakInput", templateName);
  _resetDebugButton = &Widget<DebugConsoleButtonView>("ResetDebug", templateName);
  _specialOffersFull = &Widget<DebugConsoleDropDownView>("SpecialOffers", templateName);
  _extendOffersFull = &Widget<DebugConsoleDropDownView>("ExtendOffers", templateName);
  // Two similar names to keep apart: this drop-down lists the offer types whose cooldown is shown,
  // while _slot2OffersType below lists the combine offers that can be started.
  _specialOffersType = &Widget<DebugConsoleDropDownView>("OfferTypes", templateName);
  _slot2OffersType = &Widget<DebugConsoleDropDownView>("CombineOffers", templateName);
  _activeOffer = &Widget<DebugConsoleButtonView>("StartSpecialOffer", templateName);
  _activeExtendOffer = &Widget<DebugConsoleButtonView>("StartExtendOffer", templateName);
  _slot2ActiveOffer = &Widget<DebugConsoleButtonView>("StartCombineOffer", templateName);
  _slot1OfferId = &Widget<DebugConsoleTextBoxView>("SpecialSlotOffer", templateName);
  _slot2OfferId = &Widget<DebugConsoleTextBoxView>("CombineSlotOffer", templateName);
  _slot3OfferId = &Widget<DebugConsoleTextBoxView>("ExtendSlotOffer", templateName);
  _slot1Cooldown = &Widget<DebugConsoleTextBoxView>("SpecialSlotCooldown", templateName);
  _slot2Cooldown = &Widget<DebugConsoleTextBoxView>("CombineSlotCooldown", templateName);
  _slot3Cooldown = &Widget<DebugConsoleTextBoxView>("ExtendSlotCooldown", templateName);
  _specialOffersTypeCooldown = &Widget<DebugConsoleTextBoxView>("OfferTypeCooldown", templateName);
  // Only the reset press is raised as an event. The start buttons are subscribed by the tab
  // directly, as their handlers also read a drop-down.
  _buttonPresses += Raises(*_resetDebugButton, OnResetDebug);
}

// The handlers for the buttons share one pattern: pass the input to the actions, then call
// Refresh, so the page shows the state after the action whether or not it was accepted.
SpecialOffersDebugConsoleTab::SpecialOffersDebugConsoleTab(SpecialOffersDebugConsoleTabView& view,
                                                           SpecialOffersDebugActions& actions,
                                                           shop::ISpecialOffersStateStorage& stateStorage)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  using Box = IDebugConsoleTextBoxViewWithButton;
  // Refresh writes the max check to the info text and leaves this input box alone, so the typed
  // text stays visible beside the value in force.
  _subscriptions += view.MaxCheckInput().OnButtonClicked.Subscribe([this](Box& box) {
    _actions.SetMaxCheck(box.Text());
    Refresh();
  });
  _subscriptions += view.AvgCheckInput().OnButtonClicked.Subscribe([this](Box& box) {
    _actions.SetAvgCheck(box.Text());
    Refresh();
  });
  // Here Refresh writes the streak back into the same box, so the typed text is replaced by the
  // value in force. If 7 is typed and the actions still report 3, the box returns to 3.
  _subscriptions += view.WinStreakInput().OnButtonClicked.Subscribe([this](Box& box) {
    _actions.SetWinStreak(box.Text());
    Refresh();
  });
  _subscriptions += view.LoseStreakInput().OnButtonClicked.Subscribe([this](Box& box) {
    _actions.SetLoseStreak(box.Text());
    Refresh();
  });
  _subscriptions += view.OnResetDebug.Subscribe([this] {
    _actions.ResetOverrides();
    Refresh();
  });
  // The selected item is read at the press, so changing the drop-down has no effect of its own.
  _subscriptions += view.StartSpecialOffer().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.StartSpecialOffer(_view.SpecialOffers().SelectedItem());
    Refresh();
  });
  _subscriptions += view.StartExtendOffer().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.StartExtendOffer(_view.ExtendOffers().SelectedItem());
    Refresh();
  });
  _subscriptions += view.StartCombineOffer().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.StartCombineOffer(_view.CombineOffers().SelectedItem());
    Refresh();
  });
  // Offers can also change without a press on this page. The changed offer's data is ignored,
  // because Refresh rereads all three slots anyway.
  _subscriptions += stateStorage.OnOfferChange.Subscribe([this](const shop::SpecialOfferData&) { Refresh(); });
  _subscriptions += stateStorage.OnOffersCleared.Subscribe([this] { Refresh(); });
  // Only the two check inputs need clearing here. The streak boxes get their numbers from Refresh.
  view.MaxCheckInput().SetText("");
  view.AvgCheckInput().SetText("");
  // The choices are filled once, at construction. Refresh does not touch them, so a tester's
  // selection is not disturbed by it.
  view.SpecialOffers().SetItems(_actions.SpecialOfferIds());
  view.ExtendOffers().SetItems(_actions.ExtendOfferIds());
  view.CombineOffers().SetItems(_actions.CombineOfferIds());
  view.OfferTypes().SetItems(SpecialOffersDebugActions::OfferTypeNames());
}

// The overrides are synced first, so that Refresh shows the values as they stand after the sync.
void SpecialOffersDebugConsoleTab::OnBeforeOpen() {
  _actions.SyncOverridesWithHistory();
  Refresh();
}

// Rereads the values from the actions and keeps no copy in the tab. The cooldowns are left out
// because CustomUpdate rewrites them each frame.
void SpecialOffersDebugConsoleTab::Refresh() {
  _view.MaxCheckInfo().SetContent(PriceText(_actions.MaxCheck()));
  _view.AvgCheckInfo().SetContent(PriceText(_actions.AvgCheck()));
  _view.CohortInfo().SetContent(_actions.CohortText());
  _view.WinStreakInput().SetText(std::to_string(_actions.WinStreak()));
  _view.LoseStreakInput().SetText(std::to_string(_actions.LoseStreak()));
  _view.SpecialSlotOfferId().SetText(_actions.SpecialSlotOfferId());
  _view.CombineSlotOfferId().SetText(_actions.CombineSlotOfferId());
  _view.ExtendSlotOfferId().SetText(_actions.ExtendSlotOfferId());
}

// The time is read once, so the four cooldowns of a frame are all measured from the same moment.
void SpecialOffersDebugConsoleTab::CustomUpdate(float) {
  const engine::DateTime now = _actions.Now();
  _view.SpecialSlotCooldown().SetText(OfferTimeLeftText(_actions.SpecialSlotAvailableTime(), now));
  _view.CombineSlotCooldown().SetText(OfferTimeLeftText(_actions.CombineSlotAvailableTime(), now));
  _view.ExtendSlotCooldown().SetText(OfferTimeLeftText(_actions.ExtendSlotAvailableTime(), now));
  // The selected type is read each frame, so a new choice in the drop-down shows its cooldown on
  // the next update without a handler for the change.
  _view.OfferTypeCooldown().SetText(
      OfferTimeLeftText(_actions.OfferTypeAvailableTime(_view.OfferTypes().SelectedItem()), now));
}

// ---- Windows ----

void DebugWindowsTabView::BindView(std::string_view templateName) {
  // AddButton places its buttons under this object, so the view must be bound before
  // DebugWindowsOpener::Initialize runs.
  _content = &Child("Viewport/Content", templateName);
}

IDebugConsoleButtonView& DebugWindowsTabView::AddButton(engine::TemplateLibrary& templates,
                                                        const std::string& caption) {
  // The new object becomes a child of the content node. The same template path is given to Bind
  // below, so the two strings have to change together.
  engine::GameObject& object = templates.Instantiate("debug/widgets/button", *_content);
  // The component is dereferenced at once, so the button template must carry a
  // DebugConsoleButtonView.
  auto& button = *object.GetComponent<DebugConsoleButtonView>();
  button.Bind("debug/widgets/button", &templates);
  button.SetText(caption);
  return button;
}

DebugWindowsOpener::DebugWindowsOpener(DebugWindowsTabView& view, ui::IUiController& uiController,
                                       engine::TemplateLibrary& templates)
    : AbstractDebugConsoleTab(view), _view(view), _uiController(uiController), _templates(templates) {}

// Makes the buttons in the order of AllWindowTypes, so a window type added there gets its button
// without a change here. Each run adds a new set, so it is meant to run once per scene.
void DebugWindowsOpener::Initialize() {
  for (const ui::EWindowType type : ui::AllWindowTypes()) {
    // The bottom of the window stack is never opened on top of it.
    if (type == ui::EWindowType::MainWindow) continue;
    // The type is captured by value because the loop variable is gone by the time a button is
    // pressed.
    _subscriptions +=
        _view.AddButton(_templates, ui::WindowTypeName(type)).OnClick.Subscribe([this, type](IDebugConsoleButtonView&) {
          _uiController.OpenSingle(type);
        });
  }
}

// ---- keys ----

DebugCutsceneStarter::DebugCutsceneStarter(
    contracts::ICutscenesController& cutscenesController,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>& graphLoader,
    std::function<std::string()> cutsceneGetter)
    : _cutscenesController(cutscenesController),
      _graphLoader(graphLoader),
      _cutsceneGetter(std::move(cutsceneGetter)) {}

void DebugCutsceneStarter::Start() {
  // The getter is asked at each start, not at construction. A missing getter counts as an empty
  // reference and ends the start on the next line.
  const std::string reference = _cutsceneGetter ? _cutsceneGetter() : std::string{};
  if (reference.empty()) return;
  // The start goes on in the callback, which captures this, so the starter must still exist when
  // the load answers.
  _graphLoader.Load(reference, [this](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
    // A null graph or one without data starts nothing, so a failed load leaves the scene as it
    // was.
    if (graph && graph->Data) _cutscenesController.StartCutscene(graph->Data, true);
  });
}

DebugInputHandler::DebugInputHandler(engine::IInput& input, engine::di::Scope& container)
    : _input(input), _container(container) {}

void DebugInputHandler::CustomUpdate(float) {
  // The starter is bound by the same installer as this handler. Resolving it here and not in the
  // constructor means that an unused key costs no more than this check.
  if (_input.GetKeyDown(kKeyC)) _container.Resolve<DebugCutsceneStarter>().Start();
  if (_input.GetKeyDown(kKeyN)) _container.Resolve<services::DebugNotificationCollector>().ScheduleTestNotification();
}

// ---- installers ----

void MetaDebugFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // The six views registered here are the same six that RegisterSceneInstallers binds. A new page
  // needs a line in both places.
  RegisterDebugConsoleView<QuestDebugConsoleTabView>(templates, "QuestDebugConsoleTabView");
  RegisterDebugConsoleView<CohortDebugConsoleTabView>(templates, "CohortDebugConsoleTabView");
  RegisterDebugConsoleView<FetchableDebugConsoleTabView>(templates, "FetchableDebugConsoleTabView");
  RegisterDebugConsoleView<SpecialOffersDebugConsoleTabView>(templates, "SpecialOffersDebugConsoleTabView");
  RegisterDebugConsoleView<DebugWindowsTabView>(templates, "DebugWindowsTabView");
  RegisterDebugConsoleView<UniqueObjectDebugConsoleTabView>(templates, "UniqueObjectDebugConsoleTabView");
}

void MetaDebugFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  using engine::di::Scope;
  // The list is read once, at registration, and shared by the two installers below that capture
  // it. The shared pointer keeps it alive after this method returns, for as long as either of them
  // is held.
  auto testCutscenes = std::make_shared<contracts::CutsceneGraphDatabaseAsset>(
      engine::LoadOrDefault("MetaDebugInstaller", context.contentDir + "/meta/debug_test_cutscenes.json",
                            contracts::ReadCutsceneGraphDatabaseAsset));
  // Bound whether or not the console is on: the save patch moves players with the quest
  // changer.
  registry.Register("MetaDebugConsoleInstaller", [debugOn = IsDebugConsoleOn(context)](Scope& s, engine::GameObject&) {
    meta::QuestChangeInstaller(s);
    // This installer goes through the plain Register, so it has to test the debug switch itself.
    // The switch was evaluated at registration and captured as a bool, so the context need not
    // outlive this method.
    if (debugOn) BindDebugCutsceneStartHandler(s, kDebugCutsceneReferenceDatabase);
  });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugInstaller", [testCutscenes](Scope& s, engine::GameObject&) {
    // The home scene reads no keys of its own.
    if (!s.HasBinding<engine::IInput>()) s.Bind<engine::Input>().As<engine::IInput>();
    // The factory hands the starter a getter and not a finished reference. If the list has no
    // "KeyC" entry, the getter gives an empty string and the key does nothing.
    s.Bind<DebugCutsceneStarter>().AsSelf().FromFactory([testCutscenes](Scope& at) {
      return std::make_unique<DebugCutsceneStarter>(
          at.Resolve<contracts::ICutscenesController>(),
          at.Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>(),
          [testCutscenes] { return ReferenceNamed(*testCutscenes, "KeyC"); });
    });
    // The handler gets the scope itself, as it resolves its targets later. The IUpdatable binding
    // is what exposes its CustomUpdate, where the keys are read.
    s.Bind<DebugInputHandler>().As<app::IUpdatable>().AsSelf().FromFactory(
        [](Scope& at) { return std::make_unique<DebugInputHandler>(at.Resolve<engine::IInput>(), at); });
  });
  RegisterDebugSceneInstaller(
      registry, context, "MetaDebugConsoleQuestInstaller", [testCutscenes](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<QuestDebugConsoleTabView>(s, root, "debug/quests_tab");
        // Unlike the key's getter, the "QuestsTab" reference is looked up once, when the actions
        // are made, and stored in their database.
        s.Bind<QuestDebugActions>().AsSelf().FromFactory([testCutscenes](Scope& at) {
          return std::make_unique<QuestDebugActions>(
              at.Resolve<IDevelopConsoleCutsceneStartHandler>(), at.Resolve<storage::IPlayerProgressStorage>(),
              at.Resolve<meta::IQuestChangeController>(), at.Resolve<economy::IRewardsController>(),
              QuestDebugConsoleTabDatabase{ReferenceNamed(*testCutscenes, "QuestsTab")},
              at.Resolve<meta::IBuildingsStateStorage>(), at.Resolve<config::IForceBuildingPatch>());
        });
        // No initialise interface is needed, because this tab subscribes its widgets in its
        // constructor.
        s.Bind<QuestDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(
      registry, context, "MetaFetchableDebugConsoleInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<FetchableDebugConsoleTabView>(s, root, "debug/fetchable_tab");
        // ICommonInitializable matters here: this tab subscribes its buttons in Initialize, and
        // without the binding they would stay unconnected.
        s.Bind<FetchableDebugConsoleTab>().As<IDebugConsoleTab, app::ICommonInitializable, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(
      registry, context, "UniqueObjectDebugConsoleInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<UniqueObjectDebugConsoleTabView>(s, root, "debug/unique_object_tab");
        s.Bind<UniqueObjectDebugActions>().AsSelf().FromFactory([](Scope& at) {
          // The concrete manager is resolved beside its interface because the removal callback
          // calls DebugRemovePetCharacter on the concrete class. The callback keeps a plain
          // pointer, so the manager must outlive the actions.
          auto* manager = &at.Resolve<meta::CharactersManager>();
          return std::make_unique<UniqueObjectDebugActions>(
              at.Resolve<meta::IPetsStorage>(), at.Resolve<meta::IBuildingsStateStorage>(),
              at.Resolve<meta::ICharacterBlueprintDatabase>(), at.Resolve<contracts::ICharactersManager>(),
              at.Resolve<meta::IProxyBuildingStateStorage>(), at.Resolve<meta::IDecorDatabase>(),
              [manager](contracts::ECharacterId id) { manager->DebugRemovePetCharacter(id); });
        });
        s.Bind<UniqueObjectDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugConsoleCohortInstaller",
                              [](Scope& s, engine::GameObject& root) {
                                BindDebugConsoleTabView<CohortDebugConsoleTabView>(s, root, "debug/cohort_tab");
                                // No factory is given, in contrast to the quest actions, which
                                // need a reference looked up in the test cutscene list.
                                s.Bind<CohortDebugActions>().AsSelf();
                                s.Bind<CohortDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
                              });
  RegisterDebugSceneInstaller(
      registry, context, "MetaSpecialOffersDebugConsoleInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<SpecialOffersDebugConsoleTabView>(s, root, "debug/special_offers_tab");
        s.Bind<SpecialOffersDebugActions>().AsSelf();
        // IUpdatable is what drives the cooldown texts: they are written only in CustomUpdate, so
        // without it they would never be filled.
        s.Bind<SpecialOffersDebugConsoleTab>().As<IDebugConsoleTab, app::IUpdatable, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugWindowsInstaller", [](Scope& s, engine::GameObject& root) {
    BindDebugConsoleTabView<DebugWindowsTabView>(s, root, "debug/windows_tab");
    // The window buttons are made in Initialize, so without ICommonInitializable the page would
    // stay empty.
    s.Bind<DebugWindowsOpener>().As<IDebugConsoleTab, app::ICommonInitializable, engine::IDisposable>();
  });
}

}  // namespace debug

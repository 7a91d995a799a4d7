#include "debug/events/event_tabs.h"

#include <cstdio>

#include "app/scene_switching.h"
#include "config/conditions/condition_parsing.h"
#include "debug/console/debug_console_gate.h"
#include "debug/tabs/tab_input.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_rewards.h"
#include "events/battle_pass/battle_pass_season.h"
#include "events/battle_pass/battle_pass_states.h"
#include "events/competition/debug/competition_debug.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/duck/debug/duck_debug.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "events/room/debug/event_room_debug.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"
#include "events/story_progress/debug/story_progress_debug.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "events/train/debug/event_train_debug.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_storage.h"
#include "storage/change_scope.h"
#include "storage/debug_console_storage.h"

namespace debug {

const char* BattlePassEventStateName(events::EBattlePassEventState state) {
  using events::EBattlePassEventState;
  switch (state) {
    case EBattlePassEventState::Undefined: return "Undefined";
    case EBattlePassEventState::Initial: return "Initial";
    case EBattlePassEventState::StartCutsceneShow: return "StartCutsceneShow";
    case EBattlePassEventState::StartWindowOpen: return "StartWindowOpen";
    case EBattlePassEventState::MainWindowOpen: return "MainWindowOpen";
    case EBattlePassEventState::InProgress: return "InProgress";
    case EBattlePassEventState::EndCutsceneShow: return "EndCutsceneShow";
    case EBattlePassEventState::EndWindowOpen: return "EndWindowOpen";
    case EBattlePassEventState::RewardReceive: return "RewardReceive";
    case EBattlePassEventState::Completed: return "Completed";
  }
  return "";
}

std::string FormatBattlePassDate(engine::DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

std::optional<engine::DateTime> ParseBattlePassDate(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  // Two digits each but the four of the year, nothing before or after.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second, &consumed) !=
          6 ||
      consumed != 19)
    return std::nullopt;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return engine::DateTime::TryCreate(year, month, day, hour, minute, second);
}

// ---- facade ----

BattlePassEventDebugFacade::BattlePassEventDebugFacade(
    events::IBattlePassController& battlePassController, events::IBattlePassStepController& stepController,
    events::IBattlePassStorage& battlePassStorage, economy::ICurrencyStorage& currencyStorage,
    events::IBattlePassCompleteRewardController& completeRewardController,
    events::IBattlePassEventStateController& eventStateController, events::IBattlePassConfigProvider& configProvider,
    storage::IStorageTransactions& transactions)
    : _battlePassController(battlePassController),
      _stepController(stepController),
      _battlePassStorage(battlePassStorage),
      _currencyStorage(currencyStorage),
      _completeRewardController(completeRewardController),
      _configProvider(configProvider),
      _transactions(transactions) {
  _stateEnd = eventStateController.OnStateEndExecute.Subscribe(
      [this](events::EBattlePassEventState) { OnStateChanged.Raise(); });
}

events::EBattlePassEventState BattlePassEventDebugFacade::EventState() const { return _battlePassStorage.State(); }

engine::DateTime BattlePassEventDebugFacade::EventFinishDate() const { return _battlePassStorage.FinishDate(); }

bool BattlePassEventDebugFacade::TryStartEvent(const std::string& seasonId) {
  if (_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event already running, end it, and try again");
    return false;
  }
  _battlePassController.TryForceStartEvent(seasonId);
  return true;
}

bool BattlePassEventDebugFacade::TryFinishEvent() {
  if (!_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event non running or not debugging");
    return false;
  }
  _battlePassStorage.SetIsDebugActive(false);
  _battlePassController.TryForceFinishEvent();
  return true;
}

void BattlePassEventDebugFacade::AddEventCurrency(std::int32_t amount,
                                                  const std::function<void(std::int32_t)>& onChange) {
  std::int32_t balance = 0;
  {
    // The balance and the steps it opens are one change.
    const storage::ChangeScope change = _transactions.Begin();
    balance = _currencyStorage.GetCurrency(economy::ECurrencyType::BattlePassScore) + amount;
    _currencyStorage.SetCurrency(economy::ECurrencyType::BattlePassScore, balance);
    _stepController.TryUpdateStepsData();
  }
  if (onChange) onChange(balance);
}

bool BattlePassEventDebugFacade::TryClearData() {
  const storage::ChangeScope change = _transactions.Begin();
  _currencyStorage.SetCurrency(economy::ECurrencyType::BattlePassScore, 0);
  _battlePassStorage.ResetProgress();
  _stepController.TryInitData(true);
  _stepController.TryUpdateStepsData();
  return true;
}

bool BattlePassEventDebugFacade::TryChangeEventEndDate(engine::DateTime endDate,
                                                       const std::function<void(engine::DateTime)>& onChange) {
  if (!_battlePassStorage.IsRunning()) {
    engine::Log::Error("Battle pass event non running");
    return false;
  }
  const engine::DateTime start = _battlePassStorage.StartDate();
  if (start == engine::DateTime::MinValue || endDate <= start) {
    engine::Log::Error("Battle pass end date is not valid");
    return false;
  }
  _battlePassStorage.SetFinishDate(endDate);
  if (onChange) onChange(_battlePassStorage.FinishDate());
  return true;
}

void BattlePassEventDebugFacade::TakeAllRewards() { _completeRewardController.CheckBaseNonTakenRewards(true); }

std::int32_t BattlePassEventDebugFacade::GetEventCurrencyAmount() {
  return _currencyStorage.GetCurrency(economy::ECurrencyType::BattlePassScore);
}

const std::vector<std::string>& BattlePassEventDebugFacade::GetSeasonIds() const {
  return _configProvider.GetSeasonIds();
}

// ---- BattlePass tab ----

void BattlePassDebugConsoleTabView::BindView(std::string_view templateName) {
  _stateTextView = &Widget<DebugConsoleReadOnlyTextView>("State", templateName);
  _currencyView = &Widget<DebugConsoleReadOnlyTextView>("Currency", templateName);
  _selectSeasonView = &Widget<DebugConsoleDropDownView>("SeasonSelect", templateName);
  _forceStartButton = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _forceEndButton = &Widget<DebugConsoleButtonView>("ForceEnd", templateName);
  _endDateTextView = &Widget<DebugConsoleTextBoxView>("EndDate", templateName);
  _addCurrencyView = &Widget<DebugConsoleTextBoxViewWithButton>("AddCurrency", templateName);
  _clearButton = &Widget<DebugConsoleButtonView>("Clear", templateName);
  _takeAllRewardsButton = &Widget<DebugConsoleButtonView>("TakeAllRewards", templateName);
  _message = &Widget<DebugConsoleReadOnlyTextView>("Message", templateName);
  _stateTextView->SetLabel("State");
  _currencyView->SetLabel("Points");
  _selectSeasonView->SetLabel("Season");
  _forceStartButton->SetText("Force start");
  _forceEndButton->SetText("Force end");
  _endDateTextView->SetLabel("Ends (MM/dd/yyyy HH:mm:ss)");
  _addCurrencyView->SetLabel("Add points");
  _clearButton->SetText("Clear progress");
  _takeAllRewardsButton->SetText("Take all rewards");
  _message->SetLabel("");
  _message->SetContent("");
}

BattlePassDebugConsoleTab::BattlePassDebugConsoleTab(BattlePassDebugConsoleTabView& view,
                                                     IBattlePassEventDebugFacade& facade,
                                                     storage::IDebugConsoleStorage& debugConsoleStorage,
                                                     app::IContextSwitcherController& contextSwitcherController)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _facade(facade),
      _debugConsoleStorage(debugConsoleStorage),
      _contextSwitcherController(contextSwitcherController) {
  _subscriptions += view.ClearButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    if (_facade.TryClearData()) ReloadScene();
  });
  _subscriptions += view.ForceStartButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    // The launcher runs the forced season even where configuration switches it off.
    _debugConsoleStorage.ChangeEnableEventLaunch(app::ELauncherType::BattlePass, true);
    if (_facade.TryStartEvent(_view.SeasonSelectView().GetSelectedValue()))
      ReloadScene();
    else
      ShowMessage("A season is running: end it first");
  });
  _subscriptions += view.ForceEndButton().OnClick.Subscribe(
      [this](IDebugConsoleButtonView&) { ShowMessage(_facade.TryFinishEvent() ? "" : "No season is running"); });
  _subscriptions +=
      view.TakeAllRewardsButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _facade.TakeAllRewards(); });
  _subscriptions += view.AddCurrencyView().OnButtonClicked.Subscribe([this](IDebugConsoleTextBoxViewWithButton& box) {
    const auto amount = config::ParseInt32(box.Text());
    if (!amount) {
      ShowMessage("\"" + box.Text() + "\" is not a whole number");
      return;
    }
    _facade.AddEventCurrency(
        *amount, [this](std::int32_t balance) { _view.CurrencyView().SetContent(std::to_string(balance)); });
    ReloadScene();
  });
  _subscriptions += view.EndDateView().OnTextModified.Subscribe([this](IDebugConsoleTextBoxView& box) {
    const auto date = ParseBattlePassDate(box.Text());
    if (!date) {
      engine::Log::Error("End event date in field is not valid");
      ShowMessage("The end date reads MM/dd/yyyy HH:mm:ss");
      return;
    }
    const bool changed = _facade.TryChangeEventEndDate(
        *date, [this](engine::DateTime saved) { _view.EndDateView().SetText(FormatBattlePassDate(saved)); });
    ShowMessage(changed ? "" : "The end date must follow the running season's start");
  });
  _subscriptions += _facade.OnStateChanged.Subscribe(
      [this] { _view.StateTextView().SetContent(BattlePassEventStateName(_facade.EventState())); });
}

void BattlePassDebugConsoleTab::OnBeforeOpen() {
  _view.SeasonSelectView().SetItems(_facade.GetSeasonIds());
  _view.CurrencyView().SetContent(std::to_string(_facade.GetEventCurrencyAmount()));
  _view.StateTextView().SetContent(BattlePassEventStateName(_facade.EventState()));
  _view.EndDateView().SetText(FormatBattlePassDate(_facade.EventFinishDate()));
}

void BattlePassDebugConsoleTab::ReloadScene() {
  _contextSwitcherController.Activate(_contextSwitcherController.CurrentScene());
}

// ---- EventRoom2D tab ----

void DebugConsoleEventRoomTabView::BindView(std::string_view templateName) {
  _roomsDropDown = &Widget<DebugConsoleDropDownView>("Rooms", templateName);
  _forceStart = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _forceEnd = &Widget<DebugConsoleButtonView>("ForceEnd", templateName);
  _resetQuests = &Widget<DebugConsoleButtonView>("ResetQuests", templateName);
  _tokens = &Widget<DebugConsoleTextBoxViewWithButton>("Tokens", templateName);
  _roomsDropDown->SetLabel("Room");
  _forceStart->SetText("Force start");
  _forceEnd->SetText("Force end");
  _resetQuests->SetText("Reset the room's quests");
  _tokens->SetLabel("Tokens (add)");
}

DebugConsoleEventRoomTab::DebugConsoleEventRoomTab(DebugConsoleEventRoomTabView& view,
                                                   events::EventRoomDebugModel& model)
    : AbstractDebugConsoleTab(view), _view(view), _model(model) {
  _subscriptions += view.ForceStart().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    const std::string room = _view.RoomsDropDown().GetSelectedValue();
    if (!room.empty()) _model.ForceStart(room);
  });
  _subscriptions += view.ForceEnd().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.ForceEnd(); });
  _subscriptions += view.ResetQuests().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.ResetQuests(); });
  _subscriptions += view.Tokens().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_model.AddTokens(box.Text())); });
}

std::string DebugConsoleEventRoomTab::Name() const { return events::EventRoomDebugModel::Name; }

void DebugConsoleEventRoomTab::OnBeforeOpen() {
  _view.RoomsDropDown().SetItems(_model.RoomIds());
  if (!_view.Tokens().IsFocused()) _view.Tokens().SetText(_model.TokensText());
}

// ---- BoostPoints tab ----

void DebugConsoleCompetitionTabView::BindView(std::string_view templateName) {
  _state = &Widget<DebugConsoleReadOnlyTextView>("State", templateName);
  _forceStart = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _timeUp = &Widget<DebugConsoleButtonView>("TimeUp", templateName);
  _playBriefings = &Widget<DebugConsoleButtonView>("PlayBriefings", templateName);
  _reachGoal = &Widget<DebugConsoleButtonView>("ReachGoal", templateName);
  _pendingPoints = &Widget<DebugConsoleTextBoxViewWithButton>("PendingPoints", templateName);
  _finishInHours = &Widget<DebugConsoleTextBoxViewWithButton>("FinishInHours", templateName);
  _updateCount = &Widget<DebugConsoleTextBoxViewWithButton>("UpdateCount", templateName);
  _resetBots = &Widget<DebugConsoleButtonView>("ResetBots", templateName);
  _message = &Widget<DebugConsoleReadOnlyTextView>("Message", templateName);
  _forceStart->SetText("Force start (72 h)");
  _timeUp->SetText("Time up: next state");
  _playBriefings->SetText("Play the briefings (reload)");
  _reachGoal->SetText("Pending points up to the stage-1 goal");
  _pendingPoints->SetLabel("Pending points (add)");
  _finishInHours->SetLabel("Finish in hours");
  _updateCount->SetLabel("Opponents' update count");
  _resetBots->SetText("Reset the opponents' debug values");
}

DebugConsoleCompetitionTab::DebugConsoleCompetitionTab(DebugConsoleCompetitionTabView& view,
                                                       events::EventCompetitionDebugModel& model)
    : AbstractDebugConsoleTab(view), _view(view), _model(model) {
  _subscriptions += view.ForceStart().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.ForceStart(); });
  _subscriptions += view.TimeUp().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.TimeUp(); });
  _subscriptions +=
      view.PlayBriefings().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.PlayBriefings(); });
  _subscriptions += view.ReachGoal().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ReachFirstStageGoal();
    Refresh();
  });
  _subscriptions += view.PendingPoints().OnButtonClicked.Subscribe([this](IDebugConsoleTextBoxViewWithButton& box) {
    box.SetText(_model.AddPendingPoints(box.Text()));
    Refresh();
  });
  _subscriptions += view.FinishInHours().OnButtonClicked.Subscribe([this](IDebugConsoleTextBoxViewWithButton& box) {
    _view.Message().SetContent(_model.SetFinishInHours(box.Text()));
    Refresh();
  });
  _subscriptions += view.UpdateCount().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_model.SetLeaderboardUpdateCount(box.Text())); });
  _subscriptions += view.ResetBots().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ResetBotsDebug();
    Refresh();
  });
}

std::string DebugConsoleCompetitionTab::Name() const { return events::EventCompetitionDebugModel::Name; }

void DebugConsoleCompetitionTab::OnBeforeOpen() { Refresh(); }

void DebugConsoleCompetitionTab::Refresh() {
  _view.State().SetContent(_model.StateText());
  if (!_view.PendingPoints().IsFocused()) _view.PendingPoints().SetText(_model.PendingPointsText());
  if (!_view.UpdateCount().IsFocused()) _view.UpdateCount().SetText(_model.LeaderboardUpdateCountText());
}

void DebugConsoleEventTrainTabView::BindView(std::string_view templateName) {
  _forceStart = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _forceEnd = &Widget<DebugConsoleButtonView>("ForceEnd", templateName);
  _health = &Widget<DebugConsoleTextBoxViewWithButton>("Health", templateName);
  _progress = &Widget<DebugConsoleTextBoxViewWithButton>("Progress", templateName);
  _currentUnlockLVL = &Widget<DebugConsoleReadOnlyTextView>("CurrentUnlockLVL", templateName);
  _currentHealthCD = &Widget<DebugConsoleReadOnlyTextView>("CurrentHealthCD", templateName);
  _currentChainID = &Widget<DebugConsoleReadOnlyTextView>("CurrentChainID", templateName);
  _currentLevelID = &Widget<DebugConsoleReadOnlyTextView>("CurrentLevelID", templateName);
  _forceStart->SetText("Force start");
  _forceEnd->SetText("Force end");
  _health->SetLabel("Lives");
  _progress->SetLabel("Progress");
}

EventTrainDebugConsoleTab::EventTrainDebugConsoleTab(DebugConsoleEventTrainTabView& view,
                                                     events::EventTrainDebugModel& model)
    : AbstractDebugConsoleTab(view), _view(view), _model(model) {
  _subscriptions += view.ForceStart().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ForceStart();
    UpdateView();
  });
  _subscriptions += view.ForceEnd().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ForceEnd();
    UpdateView();
  });
  _subscriptions += view.Health().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_model.SetLives(box.Text())); });
  _subscriptions += view.Progress().OnButtonClicked.Subscribe([this](IDebugConsoleTextBoxViewWithButton& box) {
    box.SetText(_model.SetProgress(box.Text()));
    UpdateView();
  });
}

std::string EventTrainDebugConsoleTab::Name() const { return events::EventTrainDebugModel::Name; }

void EventTrainDebugConsoleTab::UpdateView() {
  if (!_view.Health().IsFocused()) _view.Health().SetText(_model.LivesText());
  if (!_view.Progress().IsFocused()) _view.Progress().SetText(_model.ProgressText());
  if (const auto level = _model.UnlockLevel()) _view.CurrentUnlockLVL().SetContent(std::to_string(*level));
  _view.CurrentHealthCD().SetContent(_model.HealthDelayText());
  _view.CurrentChainID().SetContent(_model.WindowText());
  _view.CurrentLevelID().SetContent(_model.LevelText());
}

void EventStoryProgressDebugConsoleTabView::BindView(std::string_view templateName) {
  _forceStart = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _forceEnd = &Widget<DebugConsoleButtonView>("ForceEnd", templateName);
  _forceProgress = &Widget<DebugConsoleTextBoxViewWithButton>("ForceProgress", templateName);
  for (std::size_t i = 0; i < MilestoneRows; ++i)
    _currentProgressMilestones.push_back(
        &Widget<DebugConsoleReadOnlyTextView>("Milestone" + std::to_string(i), templateName));
  _currentUnlockLevel = &Widget<DebugConsoleReadOnlyTextView>("CurrentUnlockLevel", templateName);
  _forceStart->SetText("Force start");
  _forceEnd->SetText("Force end");
  _forceProgress->SetLabel("Progress");
  _currentUnlockLevel->SetLabel("Unlock level");
}

EventStoryProgressDebugConsoleTab::EventStoryProgressDebugConsoleTab(EventStoryProgressDebugConsoleTabView& view,
                                                                     events::EventStoryProgressDebugModel& model)
    : AbstractDebugConsoleTab(view), _view(view), _model(model) {
  _subscriptions += view.ForceStart().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ForceStartEvent();
    UpdateInfo();
  });
  _subscriptions += view.ForceEnd().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _model.ForceEndEvent();
    UpdateInfo();
  });
  _subscriptions += view.ForceProgress().OnButtonClicked.Subscribe([this](IDebugConsoleTextBoxViewWithButton& box) {
    box.SetText(_model.ForceProgress(box.Text()));
    UpdateInfo();
  });
}

std::string EventStoryProgressDebugConsoleTab::Name() const { return events::EventStoryProgressDebugModel::Name; }

void EventStoryProgressDebugConsoleTab::UpdateInfo() {
  _view.CurrentUnlockLevel().SetContent(_model.UnlockLevelText());
  if (!_view.ForceProgress().IsFocused()) _view.ForceProgress().SetText(_model.ProgressText());
  const auto& rows = _view.CurrentProgressMilestones();
  const auto milestones = _model.MilestoneRows(rows.size());
  for (std::size_t i = 0; i < milestones.size(); ++i) {
    rows[i]->SetLabel(milestones[i].first);
    rows[i]->SetContent(milestones[i].second);
  }
}

void EventDuckDebugConsoleTabView::BindView(std::string_view templateName) {
  _forceStart = &Widget<DebugConsoleButtonView>("ForceStart", templateName);
  _forceEnd = &Widget<DebugConsoleButtonView>("ForceEnd", templateName);
  _ignoreLevelConditions = &Widget<DebugConsoleTextBoxViewWithButton>("IgnoreLevelConditions", templateName);
  _unlockLevel = &Widget<DebugConsoleTextBoxViewWithButton>("UnlockLevel", templateName);
  _eventTime = &Widget<DebugConsoleTextBoxViewWithButton>("EventTime", templateName);
  _levelStreak = &Widget<DebugConsoleTextBoxViewWithButton>("LevelStreak", templateName);
  _winsForProgress = &Widget<DebugConsoleTextBoxViewWithButton>("WinsForProgress", templateName);
  _streakRegress = &Widget<DebugConsoleTextBoxViewWithButton>("StreakRegress", templateName);
  _forceStart->SetText("Force start");
  _forceEnd->SetText("Force end");
  _ignoreLevelConditions->SetLabel("Ignore level");
  _unlockLevel->SetLabel("Unlock level");
  _eventTime->SetLabel("Minutes left");
  _levelStreak->SetLabel("Streak");
  _winsForProgress->SetLabel("Wins a step");
  _streakRegress->SetLabel("Steps lost");
}

EventDuckDebugConsoleTab::EventDuckDebugConsoleTab(EventDuckDebugConsoleTabView& view,
                                                   events::EventDuckDebugModel& model)
    : AbstractDebugConsoleTab(view), _view(view), _model(model) {
  _subscriptions += view.ForceStart().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.ForceStartEvent(); });
  _subscriptions += view.ForceEnd().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _model.ForceEndEvent(); });
  _subscriptions += view.IgnoreLevelConditions().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { box.SetText(_model.SwitchIgnoreLevelConditions()); });
  // The minutes and the streak take effect at the end of the edit, the rules on their button.
  _subscriptions += view.EventTime().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _model.SetEventTime(ReadWholeNumber(box.Text())); });
  _subscriptions += view.LevelStreak().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _model.SetLevelStreak(ReadWholeNumber(box.Text())); });
  _subscriptions += view.WinsForProgress().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _model.SetWinsForProgress(ReadWholeNumber(box.Text())); });
  _subscriptions += view.StreakRegress().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _model.SetStreakRegress(ReadWholeNumber(box.Text())); });
  _view.IgnoreLevelConditions().SetText(_model.IgnoreLevelConditionsText());
}

std::string EventDuckDebugConsoleTab::Name() const { return events::EventDuckDebugModel::Name; }

void EventDuckDebugConsoleTab::CustomUpdate(float) {
  if (!_view.EventTime().IsFocused()) _view.EventTime().SetText(_model.EventTimeText());
}

void EventDuckDebugConsoleTab::UpdateLaunchInfo() {
  _view.UnlockLevel().SetText(_model.UnlockLevelText());
  _view.LevelStreak().SetText(_model.LevelStreakText());
  _view.WinsForProgress().SetText(_model.WinsForProgressText());
  _view.StreakRegress().SetText(_model.StreakRegressText());
}

// ---- installers ----

void DebugEventTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDebugConsoleView<BattlePassDebugConsoleTabView>(templates, "BattlePassDebugConsoleTabView");
  RegisterDebugConsoleView<DebugConsoleEventRoomTabView>(templates, "DebugConsoleEventRoomTabView");
  RegisterDebugConsoleView<DebugConsoleCompetitionTabView>(templates, "DebugConsoleCompetitionTabView");
  RegisterDebugConsoleView<DebugConsoleEventTrainTabView>(templates, "DebugConsoleEventTrainTabView");
  RegisterDebugConsoleView<EventStoryProgressDebugConsoleTabView>(templates, "EventStoryProgressDebugConsoleTabView");
  RegisterDebugConsoleView<EventDuckDebugConsoleTabView>(templates, "EventDuckDebugConsoleTabView");
}

void DebugEventTabsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  using engine::di::Scope;
  RegisterDebugSceneInstaller(
      registry, context, "MetaBattlePassDebugConsoleInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<BattlePassDebugConsoleTabView>(s, root, "debug/battle_pass_tab");
        s.Bind<BattlePassEventDebugFacade>().As<IBattlePassEventDebugFacade, engine::IDisposable>();
        s.Bind<BattlePassDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "EventRoomMetaDebugConsoleInstaller",
                              [](Scope& s, engine::GameObject& root) {
                                BindDebugConsoleTabView<DebugConsoleEventRoomTabView>(s, root, "debug/event_room_tab");
                                s.Bind<events::EventRoomDebugModel>().AsSelf();
                                s.Bind<DebugConsoleEventRoomTab>().As<IDebugConsoleTab, engine::IDisposable>();
                              });
  RegisterDebugSceneInstaller(
      registry, context, "EventCompetitionMetaDebugConsoleInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<DebugConsoleCompetitionTabView>(s, root, "debug/competition_tab");
        s.Bind<events::EventCompetitionDebugModel>().AsSelf();
        s.Bind<DebugConsoleCompetitionTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(registry, context, "MetaDebugConsoleEventTrainInstaller",
                              [](Scope& s, engine::GameObject& root) {
                                BindDebugConsoleTabView<DebugConsoleEventTrainTabView>(s, root, "debug/train_tab");
                                s.Bind<events::EventTrainDebugModel>()
                                    .As<events::EventTrainDebugModel, events::IEventTrainForceProgressNotifier>();
                                s.Bind<EventTrainDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
                                s.Bind<events::EventTrainForceProgressHandler>().As<engine::IDisposable>().NonLazy();
                              });
  RegisterDebugSceneInstaller(
      registry, context, "MetaDebugConsoleEventStoryProgressInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<EventStoryProgressDebugConsoleTabView>(s, root, "debug/story_progress_tab");
        s.Bind<events::EventStoryProgressDebugModel>().AsSelf();
        s.Bind<EventStoryProgressDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
      });
  RegisterDebugSceneInstaller(
      registry, context, "MetaDebugConsoleEventDuckInstaller", [](Scope& s, engine::GameObject& root) {
        BindDebugConsoleTabView<EventDuckDebugConsoleTabView>(s, root, "debug/duck_tab");
        s.Bind<events::EventDuckDebugModel>().AsSelf();
        s.Bind<EventDuckDebugConsoleTab>().As<IDebugConsoleTab, app::IUpdatable, engine::IDisposable>();
      });
}

}  // namespace debug

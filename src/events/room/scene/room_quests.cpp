/*
 * Turns a room's quest graph into live quests and moves the saved lists of open and passed quests
 * along as tasks are paid. The controller asks the builder for the shown room; once the settings
 * arrive, the quests are rebuilt if needed, the lists are checked against them, and only then do
 * listeners hear of it. A payment enters through the executor, which waits for the settlement of
 * its cutscene before it spends the tokens and hands the quest id back to the controller. The
 * saved lists hold ids and task indexes only, so they outlive the quest objects.
 */
#include "events/room/scene/room_quests.h"

#include <algorithm>

#include "contracts/cutscenes/cutscenes.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_settings.h"
#include "ui/windows/ui_controller.h"

namespace events {

namespace {
constexpr auto kEventRoomToken = economy::ECurrencyType::EventRoomToken;
}  // namespace

bool EventRoomQuestStateView::IsStarted() const { return _storage.IsStarted(); }
std::string EventRoomQuestStateView::EventRoomId() const { return _storage.EventRoomId(); }
std::string EventRoomQuestStateView::CurrentEventRoomId() const { return _storage.CurrentEventRoomId(); }
std::vector<meta::QuestInfo>& EventRoomQuestStateView::OpenQuests() { return _stateStorage.OpenQuests(); }
const std::vector<std::int32_t>& EventRoomQuestStateView::PassedQuests() const {
  return _questStorage.GetQuestsPassed();
}
void EventRoomQuestStateView::AddPassedQuest(std::int32_t id) { _questStorage.AddPassedQuest(id); }
void EventRoomQuestStateView::ClearQuests() { _storage.ClearQuests(); }
std::int32_t EventRoomQuestStateView::Progress() const { return _storage.Progress(); }
void EventRoomQuestStateView::SetProgress(std::int32_t progress) { _storage.SetProgress(progress); }
void EventRoomQuestStateView::SetDirty() { _questStorage.SetDirty(); }
std::int32_t EventRoomQuestStateView::LastAnimatedProgress() const { return _storage.LastAnimatedProgress(); }
void EventRoomQuestStateView::SetLastAnimatedProgress(std::int32_t progress) {
  _storage.SetLastAnimatedProgress(progress);
}

EventRoomQuestBuilder::EventRoomQuestBuilder(IEventRoomSettingsProvider& settingsProvider, IEventRoomQuestState& state,
                                             IEventRoomQuestDatabase& questDatabase)
    : _settingsProvider(settingsProvider), _state(state), _questDatabase(questDatabase) {}

// The callback runs before either event is raised: the controller fills the open list in it, so
// listeners of OnQuestsBuild already find the room's first or repaired quest there.
void EventRoomQuestBuilder::Build(const std::string& roomId, std::function<void()> buildCallback) {
  _settingsProvider.GetRoomSettings(roomId, [this, buildCallback = std::move(buildCallback), alive = _lifetime.Watch()](
                                                const std::shared_ptr<IEventRoomSettings>& settings) {
    // The settings may arrive after Dispose, which ends the lifetime; this check must come before
    // any use of a member.
    if (!alive) return;
    if (!settings) return;
    // A room visited after its event (from the journal) keeps what was built before:
    // its quests no longer change.
    if (_state.IsStarted() && _state.EventRoomId() == _state.CurrentEventRoomId()) Rebuild(settings->QuestGraph());
    if (buildCallback) buildCallback();
    OnQuestsBuild.Raise();
    // Raised once in the builder's life, by the first build that gets its settings, even when that
    // build kept the old quests.
    if (!_isBuilt) {
      _isBuilt = true;
      OnInitialQuestsBuild.Raise();
    }
  });
}

// Quests point at their neighbours in both directions. The links are cut before the quests are
// released, so a quest still held elsewhere does not lead to one that is gone.
void EventRoomQuestBuilder::Rebuild(const meta::IQuestGraph& graph) {
  for (const auto& quest : _quests) {
    quest->MutableAfterQuests().clear();
    quest->MutableBeforeQuests().clear();
  }
  _quests.clear();
  _questDatabase.Clear();
  std::int32_t repeatedId = 0;
  _quests = meta::MakeGraphQuests(graph.Nodes(), repeatedId);
  // A graph that gives one node Id twice builds no quests.
  if (_quests.empty()) return;
  for (const auto& quest : _quests) _questDatabase.Add(quest);
}

// The builder keeps ownership: do not hold the pointer across a build, which may replace the
// quests.
const EventRoomQuest* EventRoomQuestBuilder::GetEventRoomQuestFromId(std::int32_t idQuest) const {
  for (const auto& quest : _quests)
    if (quest->Id() == idQuest) return quest.get();
  return nullptr;
}

void EventRoomQuestBuilder::GetEventRoomQuestNodes(
    const std::string& roomId, std::function<void(std::vector<EventRoomQuestNode>)> questNodesCallback) {
  if (!questNodesCallback) return;
  _settingsProvider.GetRoomSettings(roomId,
                                    [questNodesCallback = std::move(questNodesCallback),
                                     alive = _lifetime.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
                                      if (alive && settings) questNodesCallback(settings->QuestGraph().Nodes());
                                    });
}

void EventRoomQuestBuilder::Dispose() {
  _lifetime.End();
  OnQuestsBuild.Clear();
  OnInitialQuestsBuild.Clear();
}

EventRoomQuestController::EventRoomQuestController(IEventRoomQuestBuilder& builder,
                                                   IEventRoomQuestDatabase& questDatabase, IEventRoomQuestState& state)
    : _builder(builder), _questDatabase(questDatabase), _state(state) {}

void EventRoomQuestController::Initialize() { ResetRoom(); }

// RoomStart needs the database filled, so it waits in the callback. When the settings do not load,
// neither it nor OnRoomReset happens.
void EventRoomQuestController::ResetRoom() {
  _builder.Build(_state.CurrentEventRoomId(), [this] {
    RoomStart();
    OnRoomReset.Raise();
  });
}

// Can be called again without harm: with a quest open, nothing changes. With both lists empty the
// first quest opens at task 0. After a repair the second check fails, because the passed list is
// not empty.
void EventRoomQuestController::RoomStart() {
  auto& open = _state.OpenQuests();
  const auto& passed = _state.PassedQuests();
  if (open.empty() && !passed.empty()) TryFixMissedQuests();
  if (open.empty() && passed.empty())
    if (const IEventRoomQuest* first = _questDatabase.GetFirst()) open.push_back(meta::QuestInfo{first->Id(), 0});
}

// Passed quests and none open: a save cut short between the two lists. The lowest quest
// below the highest passed one that has not passed is opened again.
void EventRoomQuestController::TryFixMissedQuests() {
  auto& open = _state.OpenQuests();
  const auto& passed = _state.PassedQuests();
  // The passed list must not be empty here, since the result is dereferenced; RoomStart checks
  // that.
  const std::int32_t highest = *std::max_element(passed.begin(), passed.end());
  for (std::int32_t id = 0; id < highest; ++id) {
    // Ids the graph does not use are stepped over. With 0, 1 and 3 passed, the loop skips 0 and 1
    // and opens 2; with 0, 1 and 2 passed it opens nothing, as in a finished room.
    if (std::find(passed.begin(), passed.end(), id) != passed.end() || !_questDatabase.Get(id)) continue;
    open.push_back(meta::QuestInfo{id, 0});
    _state.SetProgress(static_cast<std::int32_t>(passed.size()) - 1);
    return;
  }
}

// Call it after the quest has joined the passed list, or its successors would still count it as
// missing. If quest 4 follows 2 and 3, passing 2 gives nothing and passing 3 then gives 4.
std::vector<meta::QuestInfo> EventRoomQuestController::OpenNextQuest(const IEventRoomQuest& quest) const {
  std::vector<meta::QuestInfo> next;
  for (const IEventRoomQuest* after : quest.AfterQuests())
    if (CheckUnlock(*after)) next.push_back(meta::QuestInfo{after->Id(), 0});
  return next;
}

// A quest without predecessors is unlocked at once.
bool EventRoomQuestController::CheckUnlock(const IEventRoomQuest& next) const {
  const auto& passed = _state.PassedQuests();
  for (const IEventRoomQuest* before : next.BeforeQuests())
    if (std::find(passed.begin(), passed.end(), before->Id()) == passed.end()) return false;
  return true;
}

// Each call pays one task. With two tasks, the first call moves the index from 0 to 1 and the
// quest stays open; the second makes it 2 and the quest passes.
void EventRoomQuestController::QuestFinish(std::int32_t questId) {
  auto& open = _state.OpenQuests();
  const auto entry =
      std::find_if(open.begin(), open.end(), [questId](const meta::QuestInfo& q) { return q.Id == questId; });
  const IEventRoomQuest* quest = _questDatabase.Get(questId);
  if (entry == open.end() || !quest) {
    // The quest is null here when the id is not in the database, so listeners must accept null.
    OnFinishQuest.Raise(quest);
    return;
  }
  ++entry->Task;
  if (entry->Task >= static_cast<std::int32_t>(quest->Task().size())) {
    // The iterator is dead from here on; the steps below use the id and the quest instead.
    open.erase(entry);
    _state.SetProgress(_state.Progress() + 1);
    _state.AddPassedQuest(questId);
    for (const meta::QuestInfo& next : OpenNextQuest(*quest)) open.push_back(next);
    OnFinishQuest.Raise(quest);
  }
  _state.SetDirty();
}

// The lists are emptied first, so that RoomStart takes its first-quest branch when the build is
// done.
void EventRoomQuestController::ResetQuests() {
  _state.ClearQuests();
  ResetRoom();
}

void EventRoomQuestController::Dispose() {
  OnFinishQuest.Clear();
  OnRoomReset.Clear();
}

EventRoomQuestExecutor::EventRoomQuestExecutor(economy::ICurrencyStorage& currencyStorage,
                                               IEventRoomQuestController& questController,
                                               contracts::ICutscenesController& cutscenesController,
                                               EventRoomCutsceneStorageSwitch& cutsceneSettlement,
                                               ui::IUiController& uiController, app::IFiberManager& fiberManager)
    : _currencyStorage(currencyStorage),
      _questController(questController),
      _cutscenesController(cutscenesController),
      _cutsceneSettlement(cutsceneSettlement),
      _uiController(uiController),
      _fiberManager(fiberManager) {
  _onSettle =
      _cutsceneSettlement.OnSettle.Subscribe([this](const contracts::CutsceneDataPtr& cutscene) { Settle(cutscene); });
}

void EventRoomQuestExecutor::Execute(const IEventRoomQuest& quest, const meta::Task& task) {
  // One payment at a time: a second would spend the tokens again for the same room change.
  if (_isPaying) return;
  if (!_currencyStorage.HaveCurrency(kEventRoomToken, task.Price)) {
    (void)_fiberManager.StartFiber(NotEnoughTokens());
    return;
  }
  // Id and price are copied because the quest and task may be replaced by a rebuild while the
  // cutscene plays.
  _questId = quest.Id();
  _price = task.Price;
  _cutscene = task.SceneData();
  // Both flags are set before the settlement or cutscene starts: Settle ignores a call that comes
  // while no payment is marked.
  _isPaying = true;
  _isShowCutscene = true;
  if (!_cutscene) {
    _cutsceneSettlement.SettleWithoutCutscene();
    return;
  }
  _cutscenesController.StartCutscene(_cutscene, true);
}

// Cutscenes other than the one being paid for are ignored; a task without one matches on null.
// Clearing the payment first makes a repeated settlement spend nothing.
void EventRoomQuestExecutor::Settle(const contracts::CutsceneDataPtr& cutscene) {
  if (!_isPaying || cutscene != _cutscene) return;
  _isPaying = false;
  _cutscene = nullptr;
  // The balance was checked before the cutscene; the spend's answer does not hold the quest.
  (void)_currencyStorage.SpendCurrency(kEventRoomToken, _price, nullptr);
  _questController.QuestFinish(_questId);
  (void)_fiberManager.StartFiber(CloseAfterCutscene());
}

engine::Routine EventRoomQuestExecutor::NotEnoughTokens() {
  co_await engine::WaitWhile([this] { return _uiController.IsWindowSwitching(); });
  _uiController.OpenSingle(ui::EWindowType::EventRoomTutor);
}

engine::Routine EventRoomQuestExecutor::CloseAfterCutscene() {
  co_await engine::WaitWhile([this] { return _uiController.IsWindowSwitching(); });
  // Dropped before BackFull, so whoever hears of that window switch already reads the cutscene as
  // over.
  _isShowCutscene = false;
  _uiController.BackFull();
}

// After this a cutscene that ends neither spends tokens nor advances a quest.
void EventRoomQuestExecutor::Dispose() { _onSettle.Reset(); }

}  // namespace events

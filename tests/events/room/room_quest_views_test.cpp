// What the player sees of the room's quests: a bubble per open quest, rebuilt when one
// passes and shown only over the event's own room between windows and cutscenes; the
// bubble's and confirm window's price or free mark; the progress bar laid out from its
// last fill, filling once the player is back over the room and paying only the box that
// stands exactly at the new progress.

#include "events/room/scene/room_quest_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/rewards/rewards.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_preview.h"
#include "events/room/scene/room_progress_bar.h"
#include "events/room/scene/room_rewards.h"
#include "events/room/scene/room_settings.h"
#include "fakes/texts.h"
#include "room_quest_state_double.h"
#include "room_settings_double.h"
#include "ui/animations/animation_components.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace room_quest_views_test {

using ui::EWindowType;

// Quest 0 (5 tokens) opens 1 (free) and 2 (7 tokens).
std::shared_ptr<events::IEventRoomSettings> ThreeQuests(std::vector<meta::ProgressRewardItem> rewards = {}) {
  // No port leads into q0, so it is the quest open at the start, and its exit leads to both others
  // at once. Each quest has a single task, so its price is the price of Task()[0].
  const std::string graph = R"({"nodes": [
    {"id": "q0", "type": "QuestNode", "ports": {"exit": ["q1.enter", "q2.enter"]},
     "data": {"Id": 0, "Number": 0, "AnchorPointId": "wall", "Task": [{"Price": 5, "Description": "A"}]}},
    {"id": "q1", "type": "QuestNode", "data": {"Id": 1, "Number": 1, "Task": [{"Price": 0, "Description": "B"}]}},
    {"id": "q2", "type": "QuestNode", "data": {"Id": 2, "Number": 2, "Task": [{"Price": 7, "Description": "C"}]}}]})";
  auto read = meta::ReadQuestGraph(graph, "three");
  EXPECT_TRUE(read) << read.Error().Text();
  return std::make_shared<events::EventRoomSettingsAssets>(std::move(rewards), *read,
                                                           contracts::AssetReferenceAtlasedSprite{});
}

// Records what was asked of it. Removed and shown are separate flags, so a test can tell a bubble
// taken away from one merely hidden.
class Bubble : public events::IEventRoomQuestPanelController {
 public:
  void Initialize(const meta::Quest* openQuest) override { quest = openQuest; }
  // Gives 0 both for a free task and for a bubble not yet given a quest.
  std::int32_t GetTaskPrice() const override { return quest ? quest->Task()[0].Price : 0; }
  void Remove() override { removed = true; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  const meta::Quest* quest = nullptr;
  bool removed = false;
  // As its template makes it: shown.
  bool shown = true;
};

// Keeps its own shared pointer to each bubble made, so a bubble can still be examined after the
// controller has let go of it.
class Bubbles : public events::IEventRoomQuestPanelFactory {
 public:
  std::shared_ptr<events::IEventRoomQuestPanelController> Create() override {
    made.push_back(std::make_shared<Bubble>());
    return made.back();
  }
  std::vector<std::shared_ptr<Bubble>> made;
};

// Opening a window is written down but does not change the current one; tests set current and
// switching themselves to play out a transition.
class Windows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(EWindowType w) override { opened.push_back(w); }
  void OpenSingle(EWindowType w) override { opened.push_back(w); }
  void BackOnce() override {}
  EWindowType current = EWindowType::MainWindow;
  bool switching = false;
  std::vector<EWindowType> opened;
};

// Keeps the pointers it was given, so a test can compare addresses and see that the quest's own
// task was passed, not a copy.
class Confirm : public events::IEventRoomQuestConfirmWindow {
 public:
  void SetData(const meta::IQuest* q, const meta::Task* t) override {
    quest = q;
    task = t;
  }
  const meta::IQuest* quest = nullptr;
  const meta::Task* task = nullptr;
};

// Executing notes the quest's id and finishes nothing; passing a quest is a separate step in these
// tests.
class Executor : public events::IEventRoomQuestExecutor {
 public:
  bool IsShowCutscene() const override { return showCutscene; }
  void Execute(const meta::IQuest& quest, const meta::Task&) override { executed.push_back(quest.Id()); }
  bool showCutscene = false;
  std::vector<std::int32_t> executed;
};

// Declaration order is construction order: the builder takes the settings, state and database, and
// the quest controller takes the builder, so each must stand below what it refers to.
struct Room {
  room_testing::QuestStateDouble state;
  room_testing::RoomSettingsDouble settings;
  events::EventRoomQuestDatabase database;
  events::EventRoomQuestBuilder builder{settings, state, database};
  events::EventRoomQuestController quests{builder, database, state};
  Windows windows;
  Executor executor;
  // The builder already exists when the quests are put in, so a test calls quests.Initialize()
  // afterwards to have them read.
  Room() { settings.settings = ThreeQuests(); }
};

// The cast holds because the panels come from the Bubbles factory. Each must have been initialised
// with a quest, since its id is read through the pointer.
std::vector<std::int32_t> BubbleQuests(const events::EventRoomQuestTaskShowController& shown) {
  std::vector<std::int32_t> ids;
  for (const auto& panel : shown.Panels()) ids.push_back(static_cast<const Bubble&>(*panel).quest->Id());
  return ids;
}

TEST(EventRoomQuestBubbles, EveryOpenQuestHasABubbleMadeAnewWheneverAQuestPasses) {
  Room room;
  Bubbles factory;
  Confirm confirm;
  events::EventRoomQuestTaskShowController bubbles(room.builder, factory, room.state, room.quests, room.windows,
                                                   confirm, room.executor);
  EXPECT_EQ(bubbles.GetMinTaskPrice(), 0) << "no bubble yet";
  // The bubble controller was built before this call and makes its first bubble in response to it,
  // without being called itself.
  room.quests.Initialize();
  EXPECT_EQ(BubbleQuests(bubbles), std::vector<std::int32_t>{0});
  EXPECT_EQ(bubbles.GetMinTaskPrice(), 5);

  // Passing quest 0 opens 1 and 2: every bubble is made again, the old one removed.
  const std::shared_ptr<Bubble> first = factory.made.front();
  // The finish makes new bubbles and so grows factory.made; the test holds the old bubble by its
  // own shared pointer, not by a reference into that vector.
  room.quests.QuestFinish(0);
  EXPECT_TRUE(first->removed);
  EXPECT_EQ(BubbleQuests(bubbles), (std::vector<std::int32_t>{1, 2}));
  // One bubble for quest 0, then one each for quests 1 and 2.
  EXPECT_EQ(factory.made.size(), 3u);
  EXPECT_EQ(bubbles.GetMinTaskPrice(), 0) << "quest 1 is free";

  // An open quest the build does not know gets no bubble.
  room.state.open.push_back({42, 0});
  // This leaves quests 1 and 42 open. The graph has no quest 42, so a bubble for it would have
  // nothing to show.
  room.quests.QuestFinish(2);
  EXPECT_EQ(BubbleQuests(bubbles), std::vector<std::int32_t>{1});

  // A tap hides the bubbles, hands the quest to the confirm window and opens it alone.
  auto* bubble = factory.made.back().get();
  // The last bubble made belongs to quest 1. The event carries that bubble's own quest and task,
  // which is what the address check below relies on.
  bubble->OnClicked.Raise(*bubble->quest, bubble->quest->Task()[0]);
  EXPECT_FALSE(bubble->shown);
  ASSERT_NE(confirm.quest, nullptr);
  EXPECT_EQ(confirm.quest->Id(), 1);
  EXPECT_EQ(confirm.task, &bubble->quest->Task()[0]);
  EXPECT_EQ(room.windows.opened, std::vector<EWindowType>{EWindowType::EventRoomQuestConfirm});
  bubbles.Dispose();
}

TEST(EventRoomQuestBubbles, TheyShowOnlyOnTheWayBackToTheMainWindowOfTheEventsRoomAndNotDuringACutscene) {
  // The first row meets every condition for showing; each row after it changes just one, so a
  // failure points at the condition that was missed.
  struct Case {
    const char* name;
    EWindowType to;
    bool started;
    const char* currentRoom;
    bool cutscene;
    bool shown;  // from hidden
  };
  for (const Case& c : {
           Case{"back over the event's room", EWindowType::MainWindow, true, "Parlor", false, true},
           Case{"another window", EWindowType::EventRoomTutor, true, "Parlor", false, false},
           Case{"a task's cutscene still closing", EWindowType::MainWindow, true, "Parlor", true, false},
           Case{"an earlier room", EWindowType::MainWindow, true, "Library", false, false},
           Case{"the event over", EWindowType::MainWindow, false, "Parlor", false, false},
       }) {
    SCOPED_TRACE(c.name);
    Room room;
    Bubbles factory;
    Confirm confirm;
    events::EventRoomQuestTaskShowController bubbles(room.builder, factory, room.state, room.quests, room.windows,
                                                     confirm, room.executor);
    room.quests.Initialize();
    ASSERT_EQ(factory.made.size(), 1u);
    // A new bubble starts out shown, so it is hidden first; otherwise the first row would pass
    // without anything having been shown.
    bubbles.OnBeforeWindowSwitch(EWindowType::EventRoomQuestConfirm, EWindowType::MainWindow);
    EXPECT_FALSE(factory.made[0]->shown) << "every other window hides them";
    room.state.started = c.started;
    room.state.currentRoom = c.currentRoom;
    room.executor.showCutscene = c.cutscene;
    // The row's state was set after the bubbles were hidden, so the answer has to be worked out at
    // this switch and not remembered from the start.
    bubbles.OnBeforeWindowSwitch(c.to, EWindowType::EventRoomQuestConfirm);
    EXPECT_EQ(factory.made[0]->shown, c.shown);
    bubbles.Dispose();
  }
}

// ---- views from the shipped templates ----

struct Templates {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Registration sits in a member's constructor so that it runs right after the library is built
  // and before a test can instantiate a template from it.
  struct Components {
    explicit Components(engine::TemplateLibrary& t) {
      engine::RegisterUiComponents(t);
      engine::RegisterRenderComponents(t);
      engine::RegisterAnimComponents(t);
      ui::RegisterWindowComponents(t);
      ui::RegisterUiAnimationComponents(t);
      ui::RegisterFrontScreenBlockerComponents(t);
      events::RegisterEventRoomQuestViewComponents(t);
    }
  } components{templates};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
};

TEST(EventRoomQuestBubbles, AFreeTaskShowsTheFreeMarkAndNoDigitsOnTheBubbleAndInTheConfirmWindow) {
  Templates t;
  auto& bubble =
      ui::InstantiateTemplateView<events::EventRoomQuestPanelView>(t.templates, "ui/event_room/quest_bubble", t.root);
  auto& window = ui::InstantiateTemplateView<events::EventRoomQuestConfirmWindowView>(
      t.templates, "ui/event_room/quest_confirm_window", t.root);
  // The same two views take both prices in turn, so the pass with 12 also checks that the free
  // mark left by the pass with 0 is cleared and the digits return.
  for (const std::int32_t price : {0, 12}) {
    SCOPED_TRACE(price);
    bubble.SetPrice(price);
    window.SetPrice(price);
    EXPECT_EQ(bubble.IsFreeShown(), price == 0);
    EXPECT_EQ(bubble.IsPriceShown(), price != 0);
    // A free task must leave the text empty and not write "0" beside the free mark.
    EXPECT_EQ(bubble.PriceText(), price == 0 ? "" : "12");
    EXPECT_EQ(window.IsFreeShown(), price == 0);
    EXPECT_EQ(window.PriceText(), price == 0 ? "" : "12");
  }
  // Placed from the canvas's bottom-left corner.
  bubble.SetAnchorePosition({300.0f, 640.0f});
  EXPECT_EQ(bubble.AnchoredPosition().x, 300.0f);
  EXPECT_EQ(bubble.AnchoredPosition().y, 640.0f);
}

// ---- the progress bar ----

class Bar : public ui::IRewardProgressBar {
 public:
  // Both values start at -1, which no layout in these tests uses, so a bar that was not laid out
  // is easy to tell from one at 0.
  void Initialize(float v, float max) override {
    value = v;
    maxValue = max;
  }
  void SetValue(float v) override { value = v; }
  // The fill ends inside the call: the value jumps to its end and onFinish runs at once. Whatever
  // follows a fill, such as the wiggle, the payment and the box's removal, is therefore done
  // before the caller goes on.
  void SetAnimateValue(float v, std::function<void()> onFinish) override {
    fills.push_back(v);
    value = v;
    if (onFinish) onFinish();
  }
  void SetTitle(const std::string&) override {}
  engine::GameObject* RewardParent() const override { return nullptr; }
  // Ten units for each step of progress, so the place for 2 is x = 20.
  engine::Vec3 GetPosition(float v) const override { return {v * 10.0f, 0.0f, 0.0f}; }
  bool ReadyToFill(float) const override { return true; }
  bool IsBarActive() const override { return true; }
  float value = -1.0f;
  float maxValue = -1.0f;
  std::vector<float> fills;
};

// Stands in for a reward box, remembering its index in the reward list. Destroy sets a flag and
// frees nothing, so a test can look at the box afterwards.
class Box : public meta::IRewardProgressBoxItem {
 public:
  explicit Box(std::size_t i) : index(i) {}
  engine::Vec3 Position() const override { return {static_cast<float>(index), 0.0f, 0.0f}; }
  void SetParent(engine::GameObject*, engine::Vec3) override {}
  void SetRotation(engine::Vec3) override {}
  void Listen() override {}
  void UnListen() override {}
  void Destroy() override { destroyed = true; }
  void Hide() override {}
  // Ends at once, like the bar's fill, so no frame has to pass between the wiggle and what waits
  // for it.
  void PlayWiggle(std::function<void()> onDone) override {
    ++wiggles;
    if (onDone) onDone();
  }
  std::size_t index;
  bool destroyed = false;
  int wiggles = 0;
};

// The list is not cleared when the bar is laid out again: new boxes are added behind the earlier
// ones, and tests must count on from there.
class BoxFactory : public meta::IRewardProgressBoxFactory {
 public:
  std::shared_ptr<meta::IRewardProgressBoxItem> Create(std::size_t index) override {
    made.push_back(std::make_shared<Box>(index));
    return made.back();
  }
  std::vector<std::shared_ptr<Box>> made;
};

class RewardBubble : public economy::IRewardBubbleController {
 public:
  // Stores a copy of the rewards, so they can be read after the call whatever becomes of the
  // caller's vector.
  void ShowBubble(const std::vector<economy::CurrencyItemData>& rewards, engine::Vec3) override {
    shown.push_back(rewards);
  }
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>*, engine::Vec3, const std::string&,
                          const std::string&) override {}
  std::vector<std::vector<economy::CurrencyItemData>> shown;
};

class Taps : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { sounds.push_back(audio); }
  std::vector<contracts::ECommonAudio> sounds;
};

// Queued and single rewards go into one list in the order they were shown.
class RewardWindow : public economy::IRewardsController {
 public:
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  std::vector<economy::RewardInfoPtr> shown;
};

// Joins the real progress bar controller and the real payment controller over the fakes. The
// payment is given the bar's controller and so is declared after it, and both come after the
// objects they refer to.
struct BarRoom {
  Room room;
  Bar bar;
  BoxFactory boxes;
  RewardBubble bubble;
  Taps audio;
  app::testing::FiberTestDouble fibers;
  RewardWindow rewards;
  events::EventRoomProgressBarController controller{room.settings, room.state,  bar,           boxes,        bubble,
                                                    audio,         room.quests, room.executor, room.windows, fibers};
  events::EventRoomRewardBoxController payment{room.settings, room.state, controller, rewards, nullptr, nullptr};
  // Replaces the settings that Room's constructor put in: the same three quests, now with rewards.
  // Both controllers already exist by then, so tests lay the bar out with Initialize afterwards.
  explicit BarRoom(std::vector<meta::ProgressRewardItem> items) { room.settings.settings = ThreeQuests(items); }
  // Disposed in the reverse order of construction, the payment before the bar controller it was
  // given. The members are still alive while this body runs.
  ~BarRoom() {
    payment.Dispose();
    controller.Dispose();
  }
};

meta::ProgressRewardItem Reward(std::int32_t progress, std::int32_t coins) {
  return {progress, "Box" + std::to_string(progress), {}, {{economy::ECurrencyType::Coin, coins}}};
}

TEST(EventRoomProgressBar, LaidOutFromItsLastFillWithTheBoxesAheadATapShowsABoxAndTheFirstOfTwinBoxesIsSelected) {
  // The two rewards at 2 differ in their coins, 20 and 99, so the test can tell which of the twins
  // was picked.
  BarRoom r({Reward(1, 10), Reward(2, 20), Reward(2, 99), Reward(3, 30)});
  // Progress and last fill are equal, so the bar is laid out at 1 with no fill waiting, and the
  // reward at 1 counts as passed.
  r.room.state.lastAnimated = 1;
  r.room.state.progress = 1;
  r.controller.Initialize();
  EXPECT_EQ(r.bar.value, 1.0f);
  EXPECT_EQ(r.bar.maxValue, 3.0f);
  ASSERT_EQ(r.boxes.made.size(), 3u) << "the box at 1 was passed";
  // The reward at 1 has index 0 and gets no box, so the first box made carries index 1.
  EXPECT_EQ(r.boxes.made[0]->index, 1u) << "made by its place in the reward list";

  // The third box made is the fourth reward in the list, the one at 3 with 30 coins.
  r.boxes.made[2]->OnClick.Raise(*r.boxes.made[2]);
  EXPECT_EQ(r.audio.sounds, std::vector<contracts::ECommonAudio>{contracts::ECommonAudio::TAP});
  ASSERT_EQ(r.bubble.shown.size(), 1u);
  EXPECT_EQ(r.bubble.shown[0].at(0).IntField(), 30);

  ASSERT_NE(r.controller.RewardAt(2), nullptr);
  EXPECT_EQ(r.controller.RewardAt(2)->Rewards().at(0).IntField(), 20) << "the first of the two at 2";
  bool done = false;
  // The callback must run even without a box, or a caller waiting for the wiggle would never go
  // on.
  r.controller.WiggleBox(7, [&done] { done = true; });
  EXPECT_TRUE(done) << "no box there: done at once";
  // Each successful call takes away one box: the first twin, then the second. The third call finds
  // nothing left at 2 and answers false.
  EXPECT_TRUE(r.controller.TryRemoveRewardBox(2));
  EXPECT_TRUE(r.boxes.made[0]->destroyed);
  EXPECT_FALSE(r.boxes.made[1]->destroyed);
  EXPECT_TRUE(r.controller.TryRemoveRewardBox(2)) << "then its twin";
  EXPECT_FALSE(r.controller.TryRemoveRewardBox(2));
}

TEST(EventRoomProgressBar, APassedQuestFillsTheBarBackOverTheRoomAndAJumpPaysOnlyTheBoxAtTheNewProgress) {
  BarRoom r({Reward(1, 10), Reward(2, 20), Reward(3, 30)});
  r.controller.Initialize();
  ASSERT_EQ(r.boxes.made.size(), 3u);

  // Two quests passed since the bar last filled; the second as its cutscene ends.
  r.room.state.progress = 2;
  r.room.executor.showCutscene = true;
  r.room.windows.current = EWindowType::Cutscene;
  // The progress was set by hand above, so the event merely reports that a quest has passed; the
  // quest it carries is null.
  r.room.quests.OnFinishQuest.Raise(nullptr);
  r.fibers.Frame(3);
  EXPECT_TRUE(r.bar.fills.empty()) << "not under the cutscene";
  r.room.executor.showCutscene = false;
  r.room.windows.current = EWindowType::MainWindow;
  r.room.windows.switching = true;
  // The cutscene is over and the main window is current, yet the fill must wait for the switching
  // to end as well. The next frame after that is enough, and no second event is raised.
  r.fibers.Frame();
  EXPECT_TRUE(r.bar.fills.empty()) << "not while the windows close";
  r.room.windows.switching = false;
  r.fibers.Frame();
  // One fill straight from 0 to 2, not one for each quest passed.
  EXPECT_EQ(r.bar.fills, std::vector<float>{2.0f});

  // Only the box at exactly 2 wiggles, pays and leaves; the one at 1 stays on the bar.
  EXPECT_EQ(r.boxes.made[0]->wiggles, 0);
  EXPECT_EQ(r.boxes.made[1]->wiggles, 1);
  ASSERT_EQ(r.rewards.shown.size(), 1u);
  // The number in the reason is the progress that was paid, here 2.
  EXPECT_EQ(r.rewards.shown[0]->Reason(), std::optional<std::string>("EventRoom2Progress"));
  // The box at 2 is not the last on the bar, so it gets the ordinary reward look; the box at 3
  // below gets the finish.
  EXPECT_EQ(r.rewards.shown[0]->VisualDataTypeId(), economy::EVisualDataTypeId::EventRoomSaveRoom);
  EXPECT_TRUE(r.boxes.made[1]->destroyed);
  EXPECT_FALSE(r.boxes.made[0]->destroyed);
  // The last fill moves up to the new progress, which is what the next layout starts from.
  EXPECT_EQ(r.room.state.lastAnimated, 2);

  // Built again, the bar no longer has the skipped box; the last box is the finish.
  r.controller.Initialize();
  // Three boxes from the first layout and one from this one. With the last fill at 2, the rewards
  // at 1 and 2 are both behind the bar, though the one at 1 was never paid.
  ASSERT_EQ(r.boxes.made.size(), 4u);
  EXPECT_EQ(r.boxes.made[3]->index, 2u);
  r.room.state.progress = 3;
  // No frame is advanced here: the player is already over the room with no cutscene or switching,
  // so the fill and the payment happen within the event.
  r.room.quests.OnFinishQuest.Raise(nullptr);
  ASSERT_EQ(r.rewards.shown.size(), 2u);
  EXPECT_EQ(r.rewards.shown[1]->VisualDataTypeId(), economy::EVisualDataTypeId::EventRoomFinish);

  // Nothing new passed: no fill.
  r.room.quests.OnFinishQuest.Raise(nullptr);
  // Progress and last fill are both 3 by now, so the repeated event adds nothing to the fills to 2
  // and 3.
  EXPECT_EQ(r.bar.fills.size(), 2u);
}

// ---- the room's preview ----

TEST(EventRoomPreview, OfferedOnlyInTheRunningEventsOwnRoom) {
  struct Case {
    const char* name;
    bool started;
    const char* eventRoom;
    const char* shownRoom;
    bool shown;
  };
  // Both conditions are needed: the second row has a started event but differing rooms, the third
  // has matching rooms but no started event.
  for (const Case& c : {Case{"the event's room", true, "Parlor", "Parlor", true},
                        Case{"another room, from the journal", true, "Parlor", "Library", false},
                        Case{"the event not started", false, "Parlor", "Parlor", false}}) {
    events::EventRoomStorage rooms;
    rooms.SetIsStarted(c.started);
    rooms.SetEventRoomId(c.eventRoom);
    rooms.SetCurrentEventRoomId(c.shownRoom);
    EXPECT_EQ(events::IsEventRoomShown(rooms), c.shown) << c.name;
  }
}

// Builds the text's key from the room's id, so the expected description shows which room was asked
// for.
class PreviewTexts : public room_testing::RoomSettingsDouble {
 public:
  std::string GetPreviewWindowDesc(const std::string& roomId) const override { return "EventRoom/" + roomId; }
};

// Counts the loads and never calls back, so no sprite can arrive and change a picture during a
// test.
class NoAtlases : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite&, SpriteCallback) override { ++loads; }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
  int loads = 0;
};

// Makes the step before opening callable from the test, without a window listener or a whole
// opening.
class OpenedPreview : public events::EventRoomPreviewWindow {
 public:
  using EventRoomPreviewWindow::EventRoomPreviewWindow;
  void Open() { OnBeforeOpen(); }
};

TEST(EventRoomPreview, TheWindowReadsTheRoomsTextAtOnceAndKeepsItsPictureWithoutSettings) {
  Templates t;
  events::RegisterEventRoomPreviewComponents(t.templates);
  // The template is instantiated through this function when the view is asked for. The window and
  // the test share one LazyView, so both see the same view.
  ui::LazyView<events::EventRoomPreviewWindowView> view([&t]() -> events::EventRoomPreviewWindowView& {
    return ui::InstantiateTemplateView<events::EventRoomPreviewWindowView>(t.templates, "ui/event_room/preview_window",
                                                                           t.root);
  });
  events::EventRoomStorage rooms;
  rooms.SetCurrentEventRoomId("Parlor");
  PreviewTexts settings;  // answers with no settings
  NoAtlases atlases;
  // Keys are echoed between "<" and ">", so the brackets in the expected text prove that the key
  // went through the localisation.
  fakes::Texts texts(fakes::EchoKeys{}, "<", ">");
  OpenedPreview window(view, rooms, settings, atlases, texts);
  // Read before the window opens, so it is the template's own picture that the later check
  // compares with.
  const std::string picture = view.Get().RoomPreviewSprite();
  window.Open();
  EXPECT_EQ(view.Get().DescriptionText(), "<EventRoom/Parlor>");
  EXPECT_EQ(view.Get().RoomPreviewSprite(), picture) << "a room without settings keeps the template's picture";
  EXPECT_EQ(atlases.loads, 0);
}

// ---- the room's windows answer from the start of their opening ----

class WindowStack : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  // A request to go back is just counted and closes nothing, so the window stays as it was until
  // the test acts on it.
  void OnBack(ui::IWindow&) override { ++backs; }
  int backs = 0;
};

TEST(EventRoomWindows, TheConfirmAndPreviewWindowsAnswerFromTheirOpeningUntilClosingOrDisposal) {
  Templates t;
  events::RegisterEventRoomPreviewComponents(t.templates);
  NoAtlases atlases;
  fakes::Texts texts(fakes::EchoKeys{}, "<", ">");
  Room room;
  room.quests.Initialize();
  const meta::Quest* quest = room.builder.GetEventRoomQuestFromId(0);
  ASSERT_NE(quest, nullptr);
  ui::LazyView<events::EventRoomQuestConfirmWindowView> confirmView([&t]() -> events::EventRoomQuestConfirmWindowView& {
    return ui::InstantiateTemplateView<events::EventRoomQuestConfirmWindowView>(
        t.templates, "ui/event_room/quest_confirm_window", t.root);
  });
  ui::LazyView<events::EventRoomPreviewWindowView> previewView([&t]() -> events::EventRoomPreviewWindowView& {
    return ui::InstantiateTemplateView<events::EventRoomPreviewWindowView>(t.templates, "ui/event_room/preview_window",
                                                                           t.root);
  });
  events::EventRoomQuestConfirmWindow confirm(confirmView, texts, atlases, room.executor);
  events::EventRoomStorage rooms;
  PreviewTexts settings;
  events::EventRoomPreviewWindow preview(previewView, rooms, settings, atlases, texts);

  WindowStack stack;
  confirm.SetData(quest, &quest->Task()[0]);
  // The opening is started and not completed, so the answers below have to come from handlers
  // already attached at the start.
  confirm.WindowStartOpening(stack, EWindowType::MainWindow);
  confirmView.Get().OnClickYes.Raise();
  EXPECT_EQ(stack.backs, 1) << "yes goes back during the opening";
  EXPECT_EQ(room.executor.executed, std::vector<std::int32_t>{0});
  // Started again after the first answer. The exact count of 2 below also shows that handlers from
  // the first opening have not piled up, since a doubled one would make it 3.
  confirm.WindowStartOpening(stack, EWindowType::MainWindow);
  confirmView.Get().OnClickNo.Raise();
  EXPECT_EQ(stack.backs, 2) << "no goes back during the opening";
  confirm.Dispose();
  // The view outlives the window's disposal and can still raise its events; the window must have
  // let go of them.
  confirmView.Get().OnClickYes.Raise();
  EXPECT_EQ(room.executor.executed.size(), 1u) << "a disposed window answers nothing";

  // The same listener goes on counting, so the preview's close takes the total from 2 to 3.
  preview.WindowStartOpening(stack, EWindowType::MainWindow);
  previewView.Get().OnClose.Raise();
  EXPECT_EQ(stack.backs, 3) << "the preview closes during its opening";
  preview.Dispose();
  previewView.Get().OnClose.Raise();
  EXPECT_EQ(stack.backs, 3);
}

}  // namespace room_quest_views_test

// The room event's exchange window over real saved records: the balance goes and the
// reward is recorded in one commit, the items come and the reward is forgotten in
// another, so a kill at any point neither loses the reward nor pays it twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "economy/currencies/currency_storage.h"
#include "economy/currency_test_support.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/reward_ui_test_support.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/room/home/event_room_exchange.h"
#include "events/room/home/event_room_start_window.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "fakes/counting_save_layer.h"
#include "ui/windows/windows_installer.h"

namespace event_room_exchange_window_test {

using economy::ECurrencyType;
using namespace economy::reward_ui_test;

// The currency the window spends; each balance check for the leftover tokens goes through this
// name.
constexpr ECurrencyType kToken = ECurrencyType::EventRoomToken;

// Grants into the real balance, as the currency behaviours do.
class GrantToBalance : public economy::ICurrencyObtainHandler {
 public:
  explicit GrantToBalance(economy::ICurrencyStorage& currencies) : _currencies(currencies) {}
  // Credits the same storage that the window spends from, so a grant and a spend both show up as
  // changes of one saved record. For the reward used below, the Coin balance rises by 300.
  void OnCurrencyObtained(const economy::CurrencyItemData& item) override {
    _currencies.AddCurrency(item.Type(), item.IntField());
  }

 private:
  // Held by reference, so the storage must outlive this handler; the fixture declares it earlier
  // for that reason.
  economy::ICurrencyStorage& _currencies;
};

class ExchangeValuePanel : public events::IEventRoomValuePanel {
 public:
  void Hide() override { ++hides; }
  int hides = 0;
};

// Two empty storages that Reload fills from the saved data. They share nothing with the fixture's
// own objects, so what they hold is what was committed and not merely what is in memory.
struct ExchangeRestart {
  economy::CurrencyStorage currency;
  economy::RewardMemoryStorage memory;
};

// Runs the real window over the real currency and reward records, with a save layer that logs
// which keys each commit wrote.
class EventRoomExchangeWindow : public ::testing::Test {
 protected:
  EventRoomExchangeWindow() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    economy::RegisterRewardUiComponents(templates);
    events::RegisterEventRoomHomeComponents(templates);
    // The storages are loaded before the tokens are credited, so the 75 tokens are a change made
    // on top of loaded records.
    layer.Load({&currency, &memory});
    currency.AddCurrency(kToken, 75);
    // Built in the body because it needs the window object, which exists only once the members are
    // initialised.
    memoryController = std::make_unique<events::EventRoomRewardMemoryController>(memory, *window);
  }
  // The controller refers to the window, so it is disposed first, while the window is still there.
  ~EventRoomExchangeWindow() override {
    memoryController->Dispose();
    window->Dispose();
  }

  // What a start of the game over the store now would find.
  std::unique_ptr<ExchangeRestart> Reload() {
    auto reloaded = std::make_unique<ExchangeRestart>();
    storage::PrefsStorageBehaviour prefs(*layer.store);
    storage::StorageDefaultValueDatabase defaults;
    storage::StorageTransactions transactions(prefs);
    // Building the mediator is what reads the store into the two fresh storages; no call follows.
    // The mediator and its helpers end with this function, while the filled storages are handed to
    // the caller.
    storage::DataStorageMediator mediator(prefs, defaults, {&reloaded->currency, &reloaded->memory}, transactions);
    return reloaded;
  }
  // Looks at the newest commit only and asks that each given key be in it; further keys are
  // allowed. With no commit at all the answer is false, which also keeps back() off an empty list.
  bool LastCommitHolds(const std::vector<std::string>& keys) const {
    if (layer.saves.Commits.empty()) return false;
    const auto& last = layer.saves.Commits.back();
    return std::all_of(keys.begin(), keys.end(), [&last](const std::string& key) {
      return std::find(last.begin(), last.end(), key) != last.end();
    });
  }
  // Adding one half before the cut to an integer rounds to the nearest step. With a step of 0.02
  // s, for example, 1.2 s is 60 steps even when the float division gives 59.999.
  void Seconds(float seconds) { app.Step(static_cast<int>(seconds / engine::Application::kFixedStep + 0.5f)); }

  // The members below are tied by reference, so each must stand after what it uses. The window
  // comes near the end because it takes the views, the balance, the panel and the save
  // transactions.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  fakes::SaveLayer layer;
  economy::CurrencyStorage currency;
  economy::RewardMemoryStorage memory;
  app::FiberManager fibers{app.GetScene()};
  economy::RewardVisualDatabaseAsset visualsDb;
  economy::RewardVisualDataProvider visuals{visualsDb};
  economy::RewardBoxIconDatabase boxDb;
  economy::currency_test::FakeAtlased atlased;
  economy::RewardBoxIconProvider boxes{boxDb, atlased};
  economy::GiftBoxView::GiftBoxViewFactory giftFactory{templates, app.GetScene()};
  RewardIcons icons;
  Behaviours behaviours;
  economy::currency_test::FakeLocalization localization;
  economy::currency_test::FakeAudio audio;
  TapBlocker blocker;
  GrantToBalance grants{currency};
  ExchangeValuePanel panel;
  // Builds the window's view from its template on demand, through a lambda that captures the
  // fixture.
  events::EventRoomConvertTokensViews views{
      [this]() -> economy::RewardWindowView& {
        return ui::InstantiateTemplateView<events::EventRoomConvertTokensWindowView>(
            templates, "ui/event_room/convert_tokens_window", root);
      },
      localization,
      icons,
      boxes,
      behaviours,
      giftFactory};
  economy::currency_test::FakeUi windows;
  // It gets the same transactions object that the save layer counts, which is how its commits
  // become visible to LastCommitHolds.
  std::unique_ptr<events::EventRoomConvertTokensWindow> window = std::make_unique<events::EventRoomConvertTokensWindow>(
      views, fibers, visuals, grants, blocker, audio, nullptr, nullptr, layer.transactions, windows, currency, panel);
  std::unique_ptr<events::EventRoomRewardMemoryController> memoryController;
  Listener listener;
};

TEST_F(EventRoomExchangeWindow, TheBalanceGoesWithTheRewardRecordedAndTheItemsComeWithItForgotten) {
  // The reward names no box, unlike the one in the next test, and the visuals database is empty,
  // so the window goes directly to the items.
  const auto reward =
      std::make_shared<const economy::RewardInfo>("RoomEventEnd", economy::EVisualDataTypeId::EventRoomConvertTokens,
                                                  std::vector<economy::CurrencyItemData>{{ECurrencyType::Coin, 300}});
  window->SetData(reward);
  EXPECT_EQ(window->Type(), ui::EWindowType::EventRoomTokenConverter);
  EXPECT_TRUE(memory.RecordedRewards().empty()) << "nothing is recorded before the tokens go";

  window->WindowStartOpening(listener, ui::EWindowType::MainWindow);
  // Steps until the window reports that it is open, for at most 100 steps, so a window that never
  // opens fails the check below instead of hanging the test.
  for (int i = 0; i < 100 && listener.opened == 0; ++i) app.Step(1);
  ASSERT_EQ(listener.opened, 1);
  // Without a box the items show at once: the balance is spent now.
  EXPECT_EQ(panel.hides, 1);
  EXPECT_TRUE(LastCommitHolds({"CurrencyData", "RewardMemoryStorageData"}))
      << "the spend and the recording are one commit";
  {
    // Reads the store at the moment between the two commits: the 75 tokens are gone, the 300 coins
    // are not there yet, and the recorded reward is the one trace of what the player is owed.
    const auto killed = Reload();
    EXPECT_EQ(killed->currency.GetCurrency(kToken), 0);
    EXPECT_EQ(killed->currency.GetCurrency(ECurrencyType::Coin), 0);
    EXPECT_EQ(killed->memory.RecordedRewards().size(), 1u) << "a kill here offers the reward again at the next start";
  }

  // The items get time to appear before the tap, and the closing gets time after it. A tap sent
  // without the first wait could fall before the window listens for it.
  Seconds(1.2f);
  blocker.Tap();
  Seconds(1.0f);
  // These are the same two keys as at the spend, so the earlier commit would satisfy this check as
  // well. The 300 coins and the empty record found by the reload prove that a second commit took
  // place.
  EXPECT_TRUE(LastCommitHolds({"CurrencyData", "RewardMemoryStorageData"}))
      << "the grant and the forgetting are one commit";
  const auto granted = Reload();
  EXPECT_EQ(granted->currency.GetCurrency(ECurrencyType::Coin), 300);
  EXPECT_EQ(granted->currency.GetCurrency(kToken), 0);
  EXPECT_TRUE(granted->memory.RecordedRewards().empty()) << "never offered a second time";
  EXPECT_EQ(listener.backs, 1);
}

// Where the exchange shows a box, it is the reached tier's own chest, not the default box.
TEST_F(EventRoomExchangeWindow, TheBoxScreenShowsTheTiersOwnChest) {
  // Its own visuals database, in which this reward type asks for a chest; the fixture's database
  // has no such entry.
  economy::RewardVisualDatabaseAsset boxVisualsDb;
  economy::RewardVisualData data;
  data._visualDataTypeId = economy::EVisualDataTypeId::EventRoomConvertTokens;
  data._showChest = true;
  boxVisualsDb._rewards.push_back({data});
  economy::RewardVisualDataProvider boxVisuals{boxVisualsDb};
  economy::RewardBoxIconDatabase chestsDb;
  // Default and "gold" point to different blueprints, so falling back to the default would give an
  // object with another name than the one checked below.
  chestsDb._defaultRewardBoxBlueprint = "ui/rewards/gift_box";
  chestsDb._rewardBoxBlueprints = {{"gold", "ui/rewards/story_chest_gold"}};
  economy::RewardBoxIconProvider chests{chestsDb, atlased};
  events::EventRoomConvertTokensViews chestViews{
      [this]() -> economy::RewardWindowView& {
        return ui::InstantiateTemplateView<events::EventRoomConvertTokensWindowView>(
            templates, "ui/event_room/convert_tokens_window", root);
      },
      localization,
      icons,
      chests,
      behaviours,
      giftFactory};
  events::EventRoomConvertTokensWindow chestWindow(chestViews, fibers, boxVisuals, grants, blocker, audio, nullptr,
                                                   nullptr, layer.transactions, windows, currency, panel);
  // The last argument is the box key. It matches the "gold" entry of the blueprint table above,
  // and that match selects the chest.
  chestWindow.SetData(std::make_shared<const economy::RewardInfo>(
      "RoomEventEnd", economy::EVisualDataTypeId::EventRoomConvertTokens,
      std::vector<economy::CurrencyItemData>{{ECurrencyType::Coin, 300}}, "gold"));
  chestWindow.WindowStartOpening(listener, ui::EWindowType::MainWindow);
  // Checked straight after the opening call with no step in between, so the chest has to be in
  // place when the opening starts.
  ASSERT_NE(chestViews.view.Get().ChestView(), nullptr);
  EXPECT_EQ(chestViews.view.Get().ChestView()->Owner().Name(), "StoryChest");
  // Disposed by hand while its views, providers and databases are alive; they are locals declared
  // before it and are destroyed after it.
  chestWindow.Dispose();
}

}  // namespace event_room_exchange_window_test

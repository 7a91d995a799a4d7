/*
 * Opens the daily reward window on its real template in a headless application, and checks what
 * the day cards show and what closing the window grants. SetToday hands over the data,
 * WindowStartOpening builds the view from it, and app.Step plays the animations frame by frame.
 * Doubles for icons, behaviours and the obtain handler give predictable texts and record the
 * grants. The order matters throughout: data before opening, and enough steps before checking
 * something that waits for a clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/daily/daily_installer.h"
#include "economy/daily/daily_reward_window.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/storage_transactions.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace economy {
namespace {

class Icons : public ICurrencyIconProvider {
 public:
  void GetIcon(ECurrencyType type, IconCallback onCallback) override {
    onCallback("sprites/currency/" + std::string(CurrencyName(type)));
  }
  bool IsCurrencyHasIcon(ECurrencyType) override { return true; }
};

class Behaviour : public ICurrencyBehaviourModel {
 public:
  ECurrencyType CurrencyType() const override { return ECurrencyType::Hard; }
  ECurrencyTimeType CurrencyTimeType() const override { return timeType; }
  void ExecuteObtain(const CurrencyItemData&, std::function<void()>) override {}
  std::string GetFormattedData(const CurrencyItemData& item) override {
    // Timed amounts are divided by 60 as whole numbers: 120 reads "2h", and 90 would read "1h".
    // Counted ones read like "x300".
    return timeType == ECurrencyTimeType::Unlimited ? std::to_string(item.IntField() / 60) + "h"
                                                    : "x" + std::to_string(item.IntField());
  }
  ECurrencyTimeType timeType = ECurrencyTimeType::Once;
};

class Behaviours : public ICurrencyBehaviourModelProvider {
 public:
  Behaviours() { timed.timeType = ECurrencyTimeType::Unlimited; }
  ICurrencyBehaviourModel& GetBehaviour(ECurrencyType type) override {
    // InfiniteLife gets the timed behaviour and all other currencies share the counted one, so its
    // CurrencyType answer says nothing about the type asked for.
    return type == ECurrencyType::InfiniteLife ? static_cast<ICurrencyBehaviourModel&>(timed) : counted;
  }
  Behaviour counted, timed;
};

class Granted : public ICurrencyObtainHandler {
 public:
  void OnCurrencyObtained(const CurrencyItemData& item) override { items.push_back(item); }
  std::vector<CurrencyItemData> items;
};

using Listener = ui::test::CountingWindowListener;

class DailyWindow : public ::testing::Test {
 protected:
  DailyWindow() {
    // Components must be known to the library before a template using them is instantiated. That
    // happens at the first view.Get(), so registering in the constructor is early enough.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterDailyRewardComponents(templates);
    _obtained = window.OnObtainRewards.Subscribe([this](const RewardInfo& info) { reasons.push_back(*info.Reason()); });
  }

  void SetToday(int day, std::vector<CurrencyItemData> items) {
    auto data = std::make_shared<DailyRewardWindowData>();
    data->NewRewardDay = day;
    data->NewRewardItems = std::move(items);
    // The data points at the fixture's own list, so received must outlive the window's use of it.
    // Tests fill it before opening.
    data->ReceivedRewards = &received;
    window.SetData(data, std::make_shared<RewardInfo>("DailyD" + std::to_string(day + 1), EVisualDataTypeId::Daily,
                                                      data->NewRewardItems));
  }
  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(20);
  }
  DailyRewardWindowItemPackView& Pack(std::size_t day) { return *view.Get().PackViews().at(day); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // Nothing is built here; the lambda runs at first use and needs templates and root, both
  // declared above.
  ui::LazyView<DailyRewardWindowView> view{[this]() -> DailyRewardWindowView& {
    return ui::InstantiateTemplateView<DailyRewardWindowView>(templates, "ui/windows/daily_reward_window", root);
  }};
  Icons icons;
  Behaviours behaviours;
  Granted granted;
  // The builder, and the window after it, are built from the members above, so their place in this
  // list matters: members are constructed in the order declared.
  DailyRewardWindowViewBuilder builder{view, icons, behaviours};
  fakes::CountingTransactions transactions;
  DailyRewardWindow window{view, builder, granted, transactions};
  Listener listener;
  DailyRewardStateInfos received;
  std::vector<std::string> reasons;

 private:
  engine::Subscription _obtained;
};

TEST_F(DailyWindow, ShowsClaimedDaysTakenAndOpensToday) {
  received.push_back(std::make_shared<DailyRewardStateInfo>(engine::DateTime(2024, 3, 8), 0,
                                                            std::vector<CurrencyItemData>{{ECurrencyType::Coin, 100}}));
  received.push_back(std::make_shared<DailyRewardStateInfo>(engine::DateTime(2024, 3, 9), 1,
                                                            std::vector<CurrencyItemData>{{ECurrencyType::Coin, 200}}));
  SetToday(2, {{ECurrencyType::Coin, 300}});
  // Called directly and not through Open, to look at the cards before a single frame has run. Days
  // 0 and 1 are in the history and show as taken, day 2 is today's, and days 3 to 6 are still
  // closed.
  window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
  ASSERT_EQ(view.Get().PackViews().size(), 7u);
  EXPECT_EQ(Pack(0).State(), EDailyRewardWindowItemPackState::Taken);
  EXPECT_TRUE(Pack(0).IsTakenMarkShown());
  EXPECT_EQ(Pack(1).ItemViews()[0]->Text(), "x200");
  EXPECT_TRUE(Pack(1).ItemViews()[0]->IsTaken());
  EXPECT_EQ(Pack(2).State(), EDailyRewardWindowItemPackState::Opened);
  EXPECT_EQ(Pack(2).ItemViews()[0]->IconSprite(), "sprites/currency/Coin");
  for (std::size_t day = 3; day < 7; ++day) {
    EXPECT_EQ(Pack(day).State(), EDailyRewardWindowItemPackState::Closed);
    for (auto* item : Pack(day).ItemViews())
      EXPECT_FALSE(item->Owner().ActiveSelf()) << "a closed day shows no amounts it does not know, day " << day;
  }
  EXPECT_FALSE(view.Get().IsConfirmButtonVisible());

  app.Step(20);  // open animation done: the pack's opening starts
  ASSERT_EQ(listener.opened, 1);
  EXPECT_TRUE(Pack(2).IsOpeningShown());
  EXPECT_FALSE(view.Get().IsConfirmButtonVisible()) << "hidden until the opening clip has played";
  app.Step(40);
  EXPECT_TRUE(view.Get().IsConfirmButtonVisible());

  // Confirm does not close the window by itself; it asks the listener to go back, and the closing
  // follows from there.
  view.Get().OnConfirm.Raise();
  EXPECT_EQ(listener.backs, 1);
}

TEST_F(DailyWindow, ClosingAnyWayGrantsEveryItemOnce) {
  // Three items for a card with two slots, so that granting by visible slot would lose the star
  // item.
  SetToday(6, {{ECurrencyType::Coin, 700}, {ECurrencyType::InfiniteLife, 120}, {ECurrencyType::Star, 3}});
  Open();
  const auto& items = Pack(6).ItemViews();
  ASSERT_EQ(items.size(), 2u) << "the last day's card has two slots";
  EXPECT_TRUE(items[1]->IsUnlimitedSlot()) << "a timed item sits on the unlimited background";
  EXPECT_EQ(items[1]->Text(), "2h");

  // The grant hangs on closing and not on the confirm button, so leaving early with back costs the
  // player nothing.
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);  // back before the opening ended
  EXPECT_EQ(granted.items.size(), 3u) << "items beyond the slots are granted too";
  EXPECT_EQ(reasons, std::vector<std::string>{"DailyD7"});
  app.Step(20);
  // Opened again without a new SetToday. The first closing used up the data, so the second closing
  // must leave the counts at three items and one reason.
  window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
  app.Step(20);
  EXPECT_TRUE(view.Get().IsConfirmButtonVisible()) << "without data: all closed, confirm at once";
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
  EXPECT_EQ(granted.items.size(), 3u);
  EXPECT_EQ(reasons.size(), 1u);
}

}  // namespace
}  // namespace economy

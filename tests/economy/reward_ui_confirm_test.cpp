/*
 * Covers the thanks shown after a purchase in two halves. The controller half picks how the window
 * is requested, by replace, single or enqueue, from the current window and the switching flag that
 * the test sets on Stack. The window half opens the real view from its template and drives it by
 * frames until the listener reports it opened or closed. The halves are tested apart: Stack merely
 * records requests, so the window opens when a test calls Open().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "currency_test_support.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "reward_ui_test_support.h"
#include "ui/windows/windows_installer.h"

namespace economy {
namespace {

using namespace reward_ui_test;

// Records the opening requests; Current and the switching flag are set by the test.
class Stack : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switching; }
  // Kept as text, the method and the window's number, so one comparison checks both the kind and
  // the order of the requests.
  void OpenEnqueue(ui::EWindowType type) override { requests.push_back("enqueue " + std::to_string(int(type))); }
  void OpenSingle(ui::EWindowType type) override { requests.push_back("single " + std::to_string(int(type))); }
  void OpenReplace(ui::EWindowType type) override { requests.push_back("replace " + std::to_string(int(type))); }
  // Does nothing, since a window's wish to close is counted by the listener and not here.
  void BackOnce() override {}
  ui::EWindowType current = ui::EWindowType::MainWindow;
  bool switching = false;
  std::vector<std::string> requests;
};

// A database with a single record, for the ConfirmPurchase type. The description key is left empty
// on purpose, to show that it does not reach the screen as a key.
RewardVisualDatabaseAsset PurchaseVisuals() {
  RewardVisualDatabaseAsset asset;
  RewardVisualDataAsset purchase;
  purchase._data._visualDataTypeId = EVisualDataTypeId::ConfirmPurchase;
  purchase._data._itemsTitle = "UI/THANKS";
  purchase._data._itemsDescription = "";
  purchase._data._itemsTapText = "UI/TAP";
  asset._rewards.push_back(purchase);
  return asset;
}

class ConfirmPurchase : public ::testing::Test {
 protected:
  // Registering in the body, after the members are built, is early enough because the view is lazy
  // and its template is not instantiated before its first use.
  ConfirmPurchase() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterRewardUiComponents(templates);
    localization.texts = {{"UI/THANKS", "Thank you!"}, {"UI/TAP", "Tap to continue"}};
  }
  ~ConfirmPurchase() override { window.Dispose(); }

  RewardInfoPtr Purchase(std::vector<CurrencyItemData> items) {
    // The reward is shared and const: the items are moved in once and cannot be changed by the
    // window afterwards.
    return std::make_shared<const RewardInfo>("ConfirmPurchase", EVisualDataTypeId::ConfirmPurchase, std::move(items));
  }
  // Data goes in before the opening starts. Frames run until the listener is told, with 100 as the
  // limit so that a stuck opening fails instead of hanging. A failed ASSERT leaves this helper
  // only; the calling test goes on.
  void Open(RewardInfoPtr reward) {
    window.SetData(std::move(reward));
    window.WindowStartOpening(listener, ui::EWindowType::Shop);
    for (int i = 0; i < 100 && listener.opened == 0; ++i) app.Step(1);
    ASSERT_EQ(listener.opened, 1);
  }
  ConfirmPurchaseWindowView& View() { return view.Get(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The lambda runs at first use and reads the templates and root through `this`.
  ui::LazyView<ConfirmPurchaseWindowView> view{[this]() -> ConfirmPurchaseWindowView& {
    return ui::InstantiateTemplateView<ConfirmPurchaseWindowView>(templates, "ui/windows/confirm_purchase_window",
                                                                  root);
  }};
  app::FiberManager fibers{app.GetScene()};
  RewardVisualDatabaseAsset visualsDb = PurchaseVisuals();
  RewardVisualDataProvider visuals{visualsDb};
  RewardIcons icons;
  Behaviours behaviours;
  currency_test::FakeLocalization localization;
  currency_test::FakeAudio audio;
  TapBlocker blocker;
  ConfirmPurchaseWindowController window{view, fibers, visuals, blocker, localization, icons, behaviours, audio};
  Stack stack;
  ConfirmPurchaseController controller{stack, window, fibers};
  Listener listener;
};

// A shop purchase replaces the window when the shop is current and opens as single over the main
// window, while ShowRewardSingle replaces even there. During a switch no request is made until the
// flag is cleared.
TEST_F(ConfirmPurchase, ShopPurchaseReplacesTheCurrentWindowElseOpensAlone) {
  stack.current = ui::EWindowType::Shop;
  controller.ShowRewardSingleShop(Purchase({{ECurrencyType::Coin, 500}}));
  stack.current = ui::EWindowType::MainWindow;
  controller.ShowRewardSingleShop(Purchase({{ECurrencyType::Coin, 500}}));
  controller.ShowRewardSingle(Purchase({{ECurrencyType::Coin, 500}}));
  EXPECT_EQ(stack.requests, (std::vector<std::string>{"replace 127", "single 127", "replace 127"}));

  stack.requests.clear();
  stack.switching = true;
  controller.ShowRewardSingle(Purchase({{ECurrencyType::Coin, 500}}));
  // The waiting runs on fibers, which move with the application's frames; without steps the check
  // below would prove nothing.
  app.Step(5);
  EXPECT_TRUE(stack.requests.empty()) << "waits while a switch runs";
  stack.switching = false;
  app.Step(2);
  EXPECT_EQ(stack.requests, std::vector<std::string>{"replace 127"});
}

TEST_F(ConfirmPurchase, ThanksStandOverACutsceneWindowOpenedDuringTheSwitch) {
  // The offer window was on top when the purchase asked; the bought pet's arrival put the
  // cutscene window over it before the switch ended.
  stack.current = ui::EWindowType::SpecialOffer;
  stack.switching = true;
  // Both calls are made while the switch runs, so each has to wait for its end.
  controller.ShowRewardSingleShop(Purchase({{ECurrencyType::Coin, 500}}));
  controller.ShowRewardSingle(Purchase({{ECurrencyType::Coin, 500}}));
  // Changed before the flag is cleared: the choice goes by the window that is current after the
  // switch, not by the one at the time of asking. Both kinds of call then enqueue.
  stack.current = ui::EWindowType::Cutscene;
  stack.switching = false;
  app.Step(2);
  EXPECT_EQ(stack.requests, (std::vector<std::string>{"enqueue 127", "enqueue 127"}));
}

// Of three items the lamp is content and is not counted, so two remain and the row at index 1
// shows. The coins and the tool take its slots 0 and 1 without a gap.
TEST_F(ConfirmPurchase, RowOfTheItemCountShowsAndContentTakesNoSlot) {
  Open(Purchase({{ECurrencyType::Coin, 500}, {ECurrencyType::Decor, 1, "lamp"}, {ECurrencyType::Tool1, 3}}));
  const auto& rows = View().RewardGroupItems();
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t n = 0; n < rows.size(); ++n) EXPECT_EQ(rows[n]->IsVisible(), n == 1) << "row " << n + 1;
  EXPECT_EQ(rows[1]->Items()[0]->Text(), "x500");
  EXPECT_EQ(rows[1]->Items()[1]->Text(), "x3");
  EXPECT_EQ(View().Title(), "Thank you!");
  EXPECT_EQ(View().Description(), "") << "an empty key gives an empty text, not the key";
  EXPECT_EQ(View().TapText(), "Tap to continue");
  EXPECT_EQ(audio.played, std::vector<int>({13, 14}));
}

// An early tap is dropped, not saved up: when the first second has passed, a new tap is still
// needed.
TEST_F(ConfirmPurchase, OnlyATapAfterTheFirstSecondClosesIt) {
  Open(Purchase({{ECurrencyType::Coin, 500}}));
  // The window holds the blocker once while open; the level must be back at 0 after closing, or
  // input would stay blocked.
  EXPECT_EQ(blocker.level, 1);
  blocker.Tap();
  // 60 frames outlast the first second.
  app.Step(60);
  EXPECT_EQ(listener.backs, 0) << "the first second's taps do not count";
  blocker.Tap();
  app.Step(2);
  // The tap asks the listener to go back and does not close the window itself, so the test starts
  // the closing below.
  EXPECT_EQ(listener.backs, 1);
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
  for (int i = 0; i < 100 && listener.closed == 0; ++i) app.Step(1);
  EXPECT_EQ(blocker.level, 0);
  EXPECT_FALSE(View().IsItemsVisible()) << "reset after closing";
}

}  // namespace
}  // namespace economy

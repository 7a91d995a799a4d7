/*
 * Checks the reward bubble controller against its two real views, the plain bubble and the one
 * with a text and a preview button, both built from the content templates. Showing a bubble fills
 * its slots at once, and the tests read the result straight from the view. Time moves only when
 * Run() calls the controller's CustomUpdate; the application itself is not stepped. The two views
 * share one countdown and are hidden together. A preview goes out through the notifier, and the
 * window request it leads to is read from the fake UI.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "currency_test_support.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "reward_ui_test_support.h"
#include "ui/windows/template_view.h"

namespace economy {
namespace {

using namespace reward_ui_test;

// Calls back before GetIcon returns, so a sprite can be checked right after the bubble is shown.
// The path is made from the currency's name: Star gives "sprites/currency/Star".
class Icons : public ICurrencyIconProvider {
 public:
  void GetIcon(ECurrencyType type, IconCallback onCallback) override {
    onCallback("sprites/currency/" + std::string(CurrencyName(type)));
  }
  bool IsCurrencyHasIcon(ECurrencyType) override { return true; }
};

// Returns a value just so that it can initialise a member: the registration then runs among the
// member initialisers, ahead of the views that need it.
bool Register(engine::TemplateLibrary& templates) {
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  RegisterRewardUiComponents(templates);
  return true;
}

class RewardBubble : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the controller lets go while its views and the
  // notifier still exist.
  ~RewardBubble() override {
    controller.Dispose();
    notifier.Dispose();
  }
  // The controller's frame update for `seconds`, a frame of 0.02 s at a time.
  void Run(float seconds) {
    // 2.9 s makes about 145 frames; the summed float may be off by one frame, so the tests stay
    // 0.1 s clear of the 3 s limit on both sides.
    for (float t = 0; t < seconds; t += 0.02f) controller.CustomUpdate(0.02f);
  }
  // The index must be below the number of slots, which is 3 for the plain bubble.
  bool SlotShown(IRewardBubbleView& view, std::size_t i) { return view.RewardObjects()[i]->ActiveSelf(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Must stay above the two views: their templates hold components that have to be registered
  // before they are instantiated.
  bool registered = Register(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Bubbles");
  RewardBubbleView& plain = ui::InstantiateTemplateView<RewardBubbleView>(templates, "ui/reward_bubble", root);
  RewardBubbleWithTextView& withText =
      ui::InstantiateTemplateView<RewardBubbleWithTextView>(templates, "ui/reward_bubble_with_text", root);
  Behaviours behaviours;
  currency_test::FakeUi ui;
  Icons icons;
  RewardBubbleContentPreviewNotifier notifier;
  // Declared last because it takes references to the views and all the doubles above.
  RewardBubbleController controller{plain, withText, behaviours, ui, icons, notifier};
};

// Two rewards in three slots leave the third hidden. The bubble is still up after 2.9 s and gone
// after 3.1 s.
TEST_F(RewardBubble, PlainBubbleFillsItsSlotsAndHidesItselfAfterThreeSeconds) {
  ASSERT_EQ(plain.RewardObjects().size(), 3u);
  EXPECT_FALSE(plain.IsShown()) << "views start hidden";
  controller.ShowBubble({{ECurrencyType::Coin, 20}, {ECurrencyType::Star, 2}}, {120, 300, 0});
  EXPECT_TRUE(plain.IsShown());
  EXPECT_TRUE(SlotShown(plain, 0));
  EXPECT_TRUE(SlotShown(plain, 1));
  EXPECT_FALSE(SlotShown(plain, 2));
  EXPECT_EQ(plain.RewardAmount()[0]->Text(), "x20");
  EXPECT_EQ(plain.RewardImages()[1]->Sprite(), "sprites/currency/Star");
  EXPECT_NEAR(plain.Body()->WorldPosition().x, 120.0f, 1e-3f) << "the body sits at the box";
  EXPECT_NEAR(plain.Body()->WorldPosition().y, 300.0f, 1e-3f);
  Run(2.9f);
  EXPECT_TRUE(plain.IsShown());
  Run(0.2f);
  EXPECT_FALSE(plain.IsShown());
  EXPECT_FALSE(controller.IsAnimating());
}

// The amount of a timed item is a number of minutes: 120 / 60 gives "2h". Its slot swaps the base
// decoration for the unlimited one.
TEST_F(RewardBubble, TimedItemShowsItsDurationDecoration) {
  controller.ShowBubble({{ECurrencyType::InfiniteLife, 120}}, {});
  EXPECT_TRUE(plain.RewardUnlimitedObjects()[0]->ActiveSelf());
  EXPECT_FALSE(plain.RewardBaseObjects()[0]->ActiveSelf());
  EXPECT_EQ(plain.RewardUnlimitedAmount()[0]->Text(), "2h");
}

TEST_F(RewardBubble, ContentInTheTextBubbleOffersAPreviewThatReopensTheBattlePass) {
  std::vector<std::string> previews;
  // Keeps the callback handed to the listener, so the test decides when the preview is over.
  std::function<void()> done;
  auto subscription = notifier.OnContentPreview.Subscribe(
      [&](const std::string& id, const std::string& reason, const std::string&, const std::function<void()>& back) {
        previews.push_back(id + "/" + reason);
        done = back;
      });
  // The pet has index 0 and the coins index 1. Slots are not closed up, so the coins stay in slot
  // 1 beside a hidden slot 0.
  const std::vector<CurrencyItemData> rewards{{ECurrencyType::Pet, 1, "cat"}, {ECurrencyType::Coin, 20}};
  controller.ShowBubbleWithText(&rewards, {}, "Box", "BattlePass");
  EXPECT_TRUE(withText.IsShown());
  EXPECT_FALSE(SlotShown(withText, 0)) << "slot i shows reward i: the pet leaves its slot hidden";
  EXPECT_TRUE(SlotShown(withText, 1));
  EXPECT_EQ(withText.RewardAmount()[1]->Text(), "x20");
  EXPECT_EQ(withText.RewardText()->Text(), "Box");
  ASSERT_NE(withText.PreviewButton(), nullptr);
  EXPECT_TRUE(withText.PreviewButton()->Owner().ActiveSelf());

  withText.PreviewButton()->OnClick.Raise();
  EXPECT_FALSE(withText.IsShown());
  EXPECT_EQ(previews, std::vector<std::string>{"cat/BattlePass"});
  ASSERT_TRUE(done);
  // The tap alone opens no window; the request follows when the listener calls back.
  EXPECT_TRUE(ui.requests.empty());
  done();
  EXPECT_EQ(ui.requests, std::vector<std::string>{"single 136"});
}

TEST_F(RewardBubble, TextBubbleWithoutItemsOrTextHidesThoseParts) {
  // Reads the size anew at each call, as the controller changes it between the checks.
  const auto bodyHeight = [&] { return withText.Body()->GetComponent<engine::RectTransform>()->SizeDelta().y; };
  // Taken before the first show, while the body still has its height from the template.
  const float designed = bodyHeight();
  controller.ShowBubbleWithText(nullptr, {}, "Only a text", "");
  EXPECT_FALSE(withText.RewardBlockObject()->ActiveSelf());
  EXPECT_FALSE(withText.PreviewButton()->Owner().ActiveSelf());
  const auto* text = withText.RewardText()->Owner().GetComponent<engine::RectTransform>();
  const auto* image = withText.Body()->GetComponent<engine::UiImage>();
  // The sliced image's top and bottom borders at their drawn scale, the least height the body may
  // have.
  const float ends = (image->Borders().top + image->Borders().bottom) * image->BorderScale();
  // The text's offset counts twice, once above and once below: a text 60 high at offset -20 would
  // need 60 + 2 * 20 = 100, unless the borders need more.
  EXPECT_FLOAT_EQ(bodyHeight(), std::max(text->SizeDelta().y + 2.0f * std::abs(text->AnchoredPosition().y), ends))
      << "a text alone gets a body of its own height (and the sliced body's top and foot), not the items' empty box";
  EXPECT_LT(bodyHeight(), designed);
  const std::vector<CurrencyItemData> coins{{ECurrencyType::Coin, 5}};
  // Shown again without hiding first, which proves that the shrunken body does not stick to the
  // next content.
  controller.ShowBubbleWithText(&coins, {}, "", "");
  EXPECT_FALSE(withText.RewardText()->Owner().ActiveSelf()) << "an empty text hides the text object";
  EXPECT_TRUE(withText.RewardBlockObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(bodyHeight(), designed) << "items get the designed body back";
}

// The second show comes at 2 s and restarts the countdown, so at 4 s the text bubble is still up
// although its own 3 s have passed. One tap on the plain bubble's background then hides both.
TEST_F(RewardBubble, BothBubblesShareOneTimerAndOneTap) {
  const std::vector<CurrencyItemData> coins{{ECurrencyType::Coin, 5}};
  controller.ShowBubbleWithText(&coins, {}, "Box", "");
  Run(2.0f);
  controller.ShowBubble(coins, {});
  EXPECT_TRUE(withText.IsShown());
  EXPECT_TRUE(plain.IsShown());
  Run(2.0f);
  EXPECT_TRUE(withText.IsShown()) << "showing either restarts the shared time";
  plain.BackgroundButton()->OnClick.Raise();
  EXPECT_FALSE(plain.IsShown());
  EXPECT_FALSE(withText.IsShown());
}

// With nobody subscribed there is no one to call back, so the tap must neither fail nor request a
// window by itself.
TEST_F(RewardBubble, PreviewWithoutListenersOnlyHidesTheBubble) {
  const std::vector<CurrencyItemData> decor{{ECurrencyType::Decor, 1, "lamp"}};
  controller.ShowBubbleWithText(&decor, {}, "", "");
  withText.PreviewButton()->OnClick.Raise();
  EXPECT_FALSE(withText.IsShown());
  EXPECT_TRUE(ui.requests.empty());
}

}  // namespace
}  // namespace economy

// The closing alert of a block-close offer: each answer is heard once per tap, with one
// tap sound, yes before the stack goes back to its bottom window, no closing only itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "shop/special_offers/special_offer_window.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace {

// Counts sounds of whatever kind, so a second sound for one tap would show in the total.
class AlertTaps : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

// Writes into the same log as the answer handlers of the test, which is what makes the order of an
// answer and the window change visible. It reports the alert as the current window and no switch
// in progress.
class AlertStack : public ui::IUiController {
 public:
  explicit AlertStack(std::vector<std::string>& log) : log(log) {}
  ui::EWindowType Current() const override { return ui::EWindowType::SpecialOfferAlert; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void BackOnce() override { log.push_back("back once"); }
  void BackFull() override { log.push_back("back full"); }
  std::vector<std::string>& log;
};

class AlertOpened : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override {}
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override {}
};

TEST(SpecialOfferAlert, EachTapIsOneAnswerOneSoundAndYesComesBeforeGoingBackFull) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  // The alert is built from the game's own template, so the component types have to be registered
  // before the view is first instantiated.
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  shop::RegisterSpecialOfferComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The view is made on first use. The lambda captures the templates and the root by reference, so
  // both must outlive it.
  ui::LazyView<shop::SpecialOfferAlertWindowView> view{[&]() -> shop::SpecialOfferAlertWindowView& {
    return ui::InstantiateTemplateView<shop::SpecialOfferAlertWindowView>(
        templates, "ui/special_offers/special_offer_alert", root);
  }};
  std::vector<std::string> log;
  AlertTaps audio;
  AlertStack stack(log);
  shop::SpecialOfferAlertWindowController alert(view, audio, stack);
  auto yes = alert.OnClickYesButton.Subscribe([&] { log.push_back("yes"); });
  auto no = alert.OnClickNoButton.Subscribe([&] { log.push_back("no"); });
  AlertOpened listener;
  // Opening three times guards against handlers piling up: if each opening added another one, a
  // single tap would log "yes" three times and play three sounds.
  for (int i = 0; i < 3; ++i) alert.WindowStartOpening(listener, ui::EWindowType::SpecialOffer);
  auto* yesButton = view.Get().Owner().FindDeep("ButtonYes")->GetComponent<engine::Button>();
  auto* noButton = view.Get().Owner().FindDeep("ButtonNo")->GetComponent<engine::Button>();
  yesButton->OnClick.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"yes", "back full"}));
  EXPECT_EQ(audio.taps, 1);
  noButton->OnClick.Raise();
  // The log is cumulative, so this also shows that "no" added no second "back full".
  EXPECT_EQ(log, (std::vector<std::string>{"yes", "back full", "no", "back once"}));
  EXPECT_EQ(audio.taps, 2);
  // The controller lets go first, while the view and its buttons still exist.
  alert.Dispose();
  view.Dispose();
}

}  // namespace

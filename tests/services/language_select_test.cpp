// The language window of the home scene on its shipped templates and texts, the
// settings' language kept across scenes, and template texts that follow the language.
#include "services/localization/language_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "fakes/counting_save_layer.h"
#include "services/localization.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/localized_text.h"
#include "ui/windows/windows_installer.h"

namespace {

using contracts::ECommonAudio;

// Keeps the sounds in the order they were asked for, so a test can check both which sound was
// played and how often.
class LanguageTaps : public contracts::ICommonAudioController {
 public:
  void PlaySound(ECommonAudio audio) override { played.push_back(audio); }
  std::vector<ECommonAudio> played;
};

// The window is built from the members above it, so they stand in the order they are needed: it is
// constructed last and destroyed first.
struct LanguageWindow : ::testing::Test {
  // The component types have to be registered before the first Open(), because the window's
  // template is instantiated from them. The settings are loaded from a save layer that holds
  // nothing yet, which is why the stored language starts out as "".
  LanguageWindow() {
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    texts.SetLocalization(localization.get());
    ui::RegisterLocalizedText(templates, &texts);
    ui::RegisterWindowComponents(templates);
    services::RegisterLanguageComponents(templates);
    layer.Load({&settings});
  }
  // The steps after the call give the opening time to finish, so that the view exists and the
  // listener has counted it before a test looks.
  void Open() {
    window.WindowStartOpening(listener, ui::EWindowType::Settings);
    app.Step(30);
  }
  void Close() {
    window.WindowStartClosing(listener, ui::EWindowType::Settings);
    app.Step(30);
  }
  // Gives one string per language in the view's own order: its name, a colon, the first text of
  // its button, and a "*" if the button is selected, as in "German:Deutsch*". The view is used
  // unchecked, so Open() must have run before.
  std::vector<std::string> ButtonTexts() {
    std::vector<std::string> shown;
    for (const auto& [name, button] : lazy.TryGet()->LanguageViews())
      shown.push_back(name + ":" + button->Texts().at(0)->Text() + (button->IsSelected() ? "*" : ""));
    return shown;
  }
  engine::UiText& Title() { return *lazy.TryGet()->Owner().FindDeep("Title")->GetComponent<engine::UiText>(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  std::unique_ptr<services::GlossaLocalization> localization =
      services::GlossaLocalization::FromFolder(DINER_CONTENT_DIR "/localization");
  ui::LocalizedTextSource texts;
  fakes::SaveLayer layer;
  storage::GameSettingsStorage settings;
  LanguageTaps audio;
  ui::test::CountingWindowListener listener;
  // The constructor body registers the component types only after every member is built, so the
  // template cannot be instantiated here. The lambda puts that off until the view is asked for.
  ui::LazyView<services::LanguageSelectWindowView> lazy{[this]() -> services::LanguageSelectWindowView& {
    return ui::InstantiateTemplateView<services::LanguageSelectWindowView>(templates,
                                                                           "ui/windows/language_select_window", root);
  }};
  services::LanguageButtonView::LanguageButtonViewFactory buttons{templates, "ui/widgets/language_button"};
  services::LocalizationButtonViewFactory factory{buttons};
  services::LanguageSelectWindow window{lazy, settings, *localization, audio, factory};
};

TEST_F(LanguageWindow, OpensWithOneButtonPerLanguageOnceAndStoresTheCurrentOneWhenNoneIsStored) {
  ASSERT_EQ(settings.Language(), "");
  Open();
  Close();
  Open();
  // Makes sure the window really opened twice; otherwise the four buttons counted below would
  // prove nothing about reopening.
  ASSERT_EQ(listener.opened, 2);
  EXPECT_EQ(ButtonTexts(),
            (std::vector<std::string>{"English:English*", "French:Français", "German:Deutsch", "Spanish:Español"}));
  EXPECT_EQ(lazy.TryGet()->ButtonsHolder().ChildCount(), 4u) << "reopening builds no second set";
  EXPECT_EQ(settings.Language(), "English");
  // Marking the current language while the window opens is not a choice of the player, so it must
  // not sound like a tap.
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(LanguageWindow, ChoosingALanguageTapsStoresItSwitchesTheTextsAndMarksItsButton) {
  Open();
  int changes = 0;
  // Counts changes of the texts, while the subscription to the window below records choices. The
  // two differ when the current language is chosen again: two choices, one change.
  auto changed = localization->OnLanguageChange.Subscribe([&] { ++changes; });
  std::vector<std::string> reported;
  auto report = window.OnLanguageChanged.Subscribe([&](const std::string& name) { reported.push_back(name); });
  EXPECT_EQ(Title().Text(), "Language");

  // Raising the button's own event stands for a press, without going through pointer input.
  lazy.TryGet()->LanguageViews().at("German")->Owner().GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(settings.Language(), "German");
  EXPECT_EQ(localization->CurrentLanguage(), "German");
  EXPECT_EQ(Title().Text(), "Sprache") << "template texts follow the language";
  EXPECT_EQ(ButtonTexts(),
            (std::vector<std::string>{"English:English", "French:Français", "German:Deutsch*", "Spanish:Español"}));
  // The current one again: reported and tapped, but the texts do not change.
  lazy.TryGet()->LanguageViews().at("German")->Owner().GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(reported, (std::vector<std::string>{"German", "German"}));
  EXPECT_EQ(audio.played, std::vector<ECommonAudio>(2, ECommonAudio::TAP));
  EXPECT_EQ(changes, 1);

  // The close button only asks to go back, which the listener counts; the window does not close
  // itself here.
  lazy.TryGet()->Owner().FindDeep("ButtonClose")->GetComponent<engine::Button>()->OnClick.Raise();
  EXPECT_EQ(listener.backs, 1);
}

// Needs no window: the label sits directly in the scene. LocalizedText writes into the UiText of
// the same object as soon as it is added, and again when the language changes, keeping its
// argument: "Day 3" becomes "Tag 3".
TEST_F(LanguageWindow, AKeyedTextWithAnArgumentFillsItInEveryLanguage) {
  engine::GameObject& label = app.GetScene().CreateObject("DayLabel");
  auto& text = label.AddComponent<engine::UiText>();
  label.AddComponent<ui::LocalizedText>(&texts, "DAILY/DAY", "3");
  EXPECT_EQ(text.Text(), "Day 3");
  localization->SetLanguage("German");
  EXPECT_EQ(text.Text(), "Tag 3");
}

TEST_F(LanguageWindow, EachSceneAppliesTheStoredLanguageAndTheChoiceSurvivesARestart) {
  settings.SetLanguage("Spanish");
  // A second storage loaded from the same layer plays the restarted game. It sees "Spanish" only
  // if SetLanguage has already handed the choice to the layer, as no save is asked for here.
  storage::GameSettingsStorage reloaded;
  layer.Load({&reloaded});
  ASSERT_EQ(reloaded.Language(), "Spanish");

  int changes = 0;
  auto changed = localization->OnLanguageChange.Subscribe([&] { ++changes; });
  services::LocalizationController(reloaded, *localization).Initialize();
  EXPECT_EQ(localization->CurrentLanguage(), "Spanish");
  EXPECT_EQ(localization->Get("UI/SETTINGS_LANGUAGE"), "Idioma");
  // The second controller stands for the next scene. Spanish is already in use by then, so the
  // count stays at the one change made by the first.
  services::LocalizationController(reloaded, *localization).Initialize();
  EXPECT_EQ(changes, 1) << "a scene that finds the stored language in use changes nothing";
}

}  // namespace

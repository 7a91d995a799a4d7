// The offer window's titles: the shipped templates hold one title per shipped language,
// each drawn only in its own language; a language no member names keeps the template's
// title, a member without a title shows none, and a template naming no language is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "shop/special_offers/special_offer_window.h"
#include "shop/window/shop_views.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace {

// Gives a test a headless application, a template library over the shipped content and a canvas to
// build windows under. The component types are registered in the constructor body, before a test
// instantiates a template that names them.
struct Titles {
  Titles() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    shop::RegisterShopComponents(templates);
    shop::RegisterSpecialOfferComponents(templates);
  }
  // Collects the object names of the titles whose own active flag is set, in the order the view
  // lists them. An empty result means that no title is drawn, which the Russian case expects.
  std::vector<std::string> Shown(const shop::SpecialOfferWindowView& view) const {
    std::vector<std::string> shown;
    for (const auto* title : view.Titles())
      if (title->Owner().ActiveSelf()) shown.push_back(title->Owner().Name());
    return shown;
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Its initializer calls into app, so it has to stay declared after app.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
};

TEST(SpecialOfferTitles, EachWindowDrawsTheTitleOfThePlayersLanguageAlone) {
  Titles fixture;
  // The rows run in order on one view and depend on each other: "english" and "Klingon" expect
  // TitleEnglish because the English row ran just before them. Moving either below the Spanish row
  // would change its expected title to TitleSpanish.
  const struct {
    const char* language;
    std::vector<std::string> shown;
  } cases[] = {
      {"German", {"TitleGerman"}},
      {"Spanish", {"TitleSpanish"}},
      {"French", {"TitleFrench"}},
      {"4", {"TitleFrench"}},
      {"English", {"TitleEnglish"}},
      // Not a member: the last choice stays.
      {"english", {"TitleEnglish"}},
      {"Klingon", {"TitleEnglish"}},
      // A member no title is drawn for.
      {"Russian", {}},
  };
  for (const char* name : {"ui/special_offers/special_offer_window", "ui/special_offers/special_offer_pet_window"}) {
    auto& view = ui::InstantiateTemplateView<shop::SpecialOfferWindowView>(fixture.templates, name, fixture.root);
    // Checked before the first ShowTitles call, so this is the title the template itself leaves
    // active.
    EXPECT_EQ(fixture.Shown(view), std::vector<std::string>{"TitleEnglish"}) << name << " as made";
    for (const auto& c : cases) {
      view.ShowTitles(c.language);
      EXPECT_EQ(fixture.Shown(view), c.shown) << name << " in " << c.language;
    }
  }
}

TEST(SpecialOfferTitles, ATitleNamingNoLanguageIsRefused) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const fs::path dir = fs::temp_directory_path() / ("diner-offer-titles-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the library reads it.
  std::ofstream(dir / "title.json") << R"({"name": "Title", "components": [
      {"type": "SpecialOfferWindowTitleView", "targetLanguage": "Klingon"}]})";
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{dir.string()};
  shop::RegisterSpecialOfferComponents(templates);
  try {
    // Reaching the next line means nothing was thrown. ADD_FAILURE records that without leaving
    // the test, so the directory is still removed below.
    templates.Instantiate("title", app.GetScene());
    ADD_FAILURE() << "a title of no language was made";
  } catch (const engine::TemplateError& error) {
    // The message has to quote the rejected value, so that whoever edits the template can find it.
    EXPECT_NE(std::string(error.what()).find("Klingon"), std::string::npos) << error.what();
  }
  fs::remove_all(dir);
}

}  // namespace

#pragma once
// What the game hands the engine from its settings, for tests that build parts of the
// game without the whole Game: the window size, the scenes' default view and the
// sorting layers its templates name.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/application.h"
#include "engine/app/application_settings.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace fakes {

inline const engine::ApplicationSettings& GameSettings() {
  static const engine::ApplicationSettings settings = [] {
    auto loaded = engine::ApplicationSettings::Load(DINER_CONTENT_DIR "/settings/application.json");
    if (!loaded) throw std::runtime_error(loaded.Error().Text());
    return std::move(*loaded);
  }();
  return settings;
}

// Where the game's clock starts in tests and benchmarks, as in the shot scripts
// (scripts/shots-common.sh): inside the shipped first battle-pass season and room
// event, whatever the day the tests run on.
inline engine::DateTime GameClockStart() { return engine::DateTime(2027, 1, 10, 12, 0, 0); }

// A headless window of the game's size, its clock starting at GameClockStart.
inline std::unique_ptr<engine::HeadlessPlatform> GameWindow() {
  auto window = std::make_unique<engine::HeadlessPlatform>(GameSettings().windowWidth, GameSettings().windowHeight);
  window->SetFixedClockStart(GameClockStart());
  return window;
}

// The application as the game sets it up: its window and its scenes' default view.
inline void UseGameView(engine::Application& app) { app.GetScene().SetDefaultView(GameSettings().view); }

// The library as the game sets it up: the game's sorting layer names.
inline void UseGameLayers(engine::TemplateLibrary& templates) {
  templates.SetSortingLayers(ui::SortingLayers::Table());
}

}  // namespace fakes

#pragma once
// What the game tells the engine about itself, read from a JSON file of its content:
//
//   { "organization": "Studio", "application": "Game", "windowTitle": "Game",
//     "windowSize": [480, 800], "referenceResolution": [720, 1200], "background": "#FFFFFF" }
//
// "organization" and "application" name the per-user data folder (and the
// application is the web requests' user agent); the window opens at "windowSize"
// titled "windowTitle" (the application's name when absent); "referenceResolution"
// and "background" are the scene's default view (ViewDefaults).

#include <string>

#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {

struct ApplicationSettings {
  std::string organization;
  std::string application;
  std::string windowTitle;
  int windowWidth = 0;
  int windowHeight = 0;
  ViewDefaults view;

  // Every field but the title is required.
  static Result<ApplicationSettings> FromJson(const std::string& text);
  static Result<ApplicationSettings> Load(const std::string& path);
};

}  // namespace engine

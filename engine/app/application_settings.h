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

#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace engine {

struct ApplicationSettings {
  std::string organization;
  std::string application;
  std::string windowTitle;
  int windowWidth = 0;
  int windowHeight = 0;
  ViewDefaults view;

  // Every field but the title is required. On failure `error` names the file, the
  // field and the problem.
  static std::optional<ApplicationSettings> FromJson(const std::string& text, const std::string& file,
                                                     std::string& error);
  static std::optional<ApplicationSettings> Load(const std::string& path, std::string& error);
};

}  // namespace engine

#pragma once
// Starts the game: engine services, the project scope, the first scene; runs the
// frame loop; tears everything down in order.

#include <string>

namespace composition {

struct GameOptions {
  std::string contentDir;
  std::string generatedContentDir;
  std::string dataDir;  // empty: the platform's per-user data folder
  bool headless = false;
  int frames = -1;         // negative: until the window closes
  std::string screenshot;  // written from the last frame when set
};

// Returns the process exit code; errors are printed with what went wrong and where.
int RunGame(const GameOptions& options);

}  // namespace composition

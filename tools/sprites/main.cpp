// Draws the game's sprites with cairo into <out>/sprites/..., at the interface's
// reference resolution (1080 x 1920). Run by the build; every sprite can be
// regenerated, none is committed. The drawings register themselves (tools/sprites/).
//
//   sprite_gen <output content folder>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sprite_kit.h"

namespace {

bool Save(sprites::Canvas& c, const std::filesystem::path& root, const std::string& name) {
  const auto path = root / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_flush(c.surface);
  if (cairo_surface_write_to_png(c.surface, path.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sprite_gen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sprite_gen <output content folder>\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "sprites";
  bool ok = true;
  for (const auto& def : sprites::Registry()) {
    sprites::Canvas c(def.width, def.height);
    def.draw(c);
    ok &= Save(c, out, def.name);
  }
  if (ok) std::ofstream(out / ".stamp") << sprites::Registry().size() << "\n";
  return ok ? 0 : 1;
}

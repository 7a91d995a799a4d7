#pragma once
// A content folder of links to the game's own, but for the story level scene's template,
// whose installer list gets the given names added at its end (those it does not list yet):
// for playing the areas whose installers the shipped template does not list yet.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace composition {

class SceneInstallersContent {
 public:
  explicit SceneInstallersContent(const std::vector<std::string>& names, const std::string& tag)
      : _root(std::filesystem::temp_directory_path() / ("diner-" + tag + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    const fs::path content(DINER_CONTENT_DIR);
    fs::create_directories(_root / "templates" / "scenes");
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates"))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), _root / "templates" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates" / "scenes")) {
      const fs::path to = _root / "templates" / "scenes" / entry.path().filename();
      if (entry.path().filename() != "core_story.json") {
        fs::create_symlink(entry.path(), to);
        continue;
      }
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string scene = text.str();
      const std::string key = "\"installers\": \"";
      const std::size_t begin = scene.find(key) + key.size();
      const std::size_t close = scene.find('"', begin);
      std::string list = scene.substr(begin, close - begin);
      for (const std::string& name : names)
        if ((", " + list + ",").find(", " + name + ",") == std::string::npos) list += ", " + name;
      scene.replace(begin, close - begin, list);
      std::ofstream(to) << scene;
    }
  }
  ~SceneInstallersContent() { std::filesystem::remove_all(_root); }
  SceneInstallersContent(const SceneInstallersContent&) = delete;
  SceneInstallersContent& operator=(const SceneInstallersContent&) = delete;
  std::string Dir() const { return _root.string(); }

 private:
  std::filesystem::path _root;
};

}  // namespace composition

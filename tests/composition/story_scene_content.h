#pragma once
// A content folder of links to the game's own, but for the story level scene's template,
// copied with the installer names a test needs added at the end of its list (where it
// does not list them yet). It lives in a temporary folder for the test's life.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace composition::testing {

class StorySceneContent {
 public:
  StorySceneContent(const std::string& tag, const std::vector<std::string>& installers)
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
      for (const std::string& name : installers)
        if ((", " + list + ",").find(", " + name + ",") == std::string::npos) list += ", " + name;
      scene.replace(begin, close - begin, list);
      std::ofstream(to) << scene;
    }
  }
  ~StorySceneContent() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  StorySceneContent(const StorySceneContent&) = delete;
  StorySceneContent& operator=(const StorySceneContent&) = delete;

  std::string Dir() const { return _root.string(); }
  // Writes a file into the folder and names its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const auto path = _root / name;
    std::ofstream(path) << text;
    return path.string();
  }

 private:
  std::filesystem::path _root;
};

}  // namespace composition::testing

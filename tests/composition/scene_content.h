#pragma once
// A content folder for the headless player that is the game's own (linked) but for one
// scene template (the story level scene's unless named), which lists some installers more at the end of its list
// (those it does not list yet) or some fewer: an area's installers tried in the real level
// scene before the scene lists them, or an area played without another's rules.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

namespace composition::testing {

class SceneContent {
 public:
  // `installers` are added where the list lacks them; `without` are taken out; of the
  // scene template `sceneFile` (the story level scene's unless named).
  SceneContent(const std::string& tag, const std::vector<std::string>& installers,
               const std::vector<std::string>& without = {}, const std::string& sceneFile = "core_story.json")
      : _root(std::filesystem::temp_directory_path() / ("diner-" + tag + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    const fs::path content = DINER_CONTENT_DIR;
    fs::remove_all(_root);
    fs::create_directories(_root / "templates" / "scenes");
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates"))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), _root / "templates" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(content / "templates" / "scenes")) {
      const fs::path to = _root / "templates" / "scenes" / entry.path().filename();
      if (entry.path().filename() != sceneFile) {
        fs::create_symlink(entry.path(), to);
        continue;
      }
      std::ifstream in(entry.path());
      nlohmann::json scene = nlohmann::json::parse(in);
      // The scene context's list, wherever it stands among the root's components, and
      // the level scene's sequence lists, which name launcher installers too.
      nlohmann::json* context = &scene["components"][0];
      std::vector<nlohmann::json*> lists;
      for (auto& component : scene["components"]) {
        const std::string type = component.value("type", "");
        if (type == "SceneContext") context = &component;
        if (type != "CoreSOLaunchersInstaller") continue;
        for (const char* key : {"_sequencesBeginLevel", "_sequencesEndLevel", "_assetObjectInstallers"})
          if (component.contains(key)) lists.push_back(&component[key]);
      }
      auto& listed = (*context)["installers"];
      lists.insert(lists.begin(), &listed);
      const auto has = [](const std::string& list, const std::string& name) {
        return (", " + list + ",").find(", " + name + ",") != std::string::npos;
      };
      std::string list = listed.get<std::string>();
      for (const std::string& name : installers) {
        bool found = false;
        for (auto* other : lists) found = found || has(other->get<std::string>(), name);
        if (!found) list += ", " + name;
      }
      listed = list;
      for (auto* other : lists) {
        std::string text = other->get<std::string>();
        for (const std::string& name : without) {
          std::string padded = ", " + text + ",";
          if (const auto at = padded.find(", " + name + ","); at != std::string::npos)
            padded.erase(at, name.size() + 2);
          text = padded.size() > 3 ? padded.substr(2, padded.size() - 3) : std::string();
        }
        *other = text;
      }
      std::ofstream(to) << scene.dump(2);
    }
  }
  ~SceneContent() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  SceneContent(const SceneContent&) = delete;
  SceneContent& operator=(const SceneContent&) = delete;

  std::string Dir() const { return _root.string(); }
  // A file of the test's own in the folder (a level); its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const auto path = _root / name;
    std::ofstream(path) << text;
    return path.string();
  }

 private:
  std::filesystem::path _root;
};

// A cell of a level file's lists.
inline nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

}  // namespace composition::testing

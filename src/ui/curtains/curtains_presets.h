#pragma once
// The curtain skin shown before a level of each difficulty (designer data,
// content/ui/curtains_presets.json):
//
//   { "presets": [ { "mode": "Normal", "skinName": "normal" }, { "mode": "Hard", "skinName": "hard" } ] }
//
// "mode" is a member name or its number. The list must hold Normal: it is the fallback
// of every other difficulty.

#include <string>
#include <vector>

#include "ui/curtains/curtains.h"

namespace ui {

class CurtainsPresetDatabase {
 public:
  struct CurtainsPreset {
    app::EDifficultType mode = app::EDifficultType::Normal;
    std::string skinName;
  };

  CurtainsPresetDatabase() = default;
  explicit CurtainsPresetDatabase(std::vector<CurtainsPreset> presets) : presets(std::move(presets)) {}
  const std::vector<CurtainsPreset>& Presets() const { return presets; }

 private:
  std::vector<CurtainsPreset> presets;
};

// Parses the presets; a bad entry is logged (naming `source` and the entry) and left
// out; text that is not a JSON object gives no presets.
CurtainsPresetDatabase ParseCurtainsPresetDatabase(const std::string& text, const std::string& source);
// Reads the file; a missing file is logged and gives no presets.
CurtainsPresetDatabase LoadCurtainsPresetDatabase(const std::string& path);

}  // namespace ui

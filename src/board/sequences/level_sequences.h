#pragma once
// The enum-driven sequences' launcher ids (content/board/level_sequences.json), read once
// for the run, and the Order each launcher installer of a scene's sequence lists gives
// its step.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/sequences/core_launchers.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/core/load_result.h"

namespace board {

struct LevelSequencesData {
  // The enum-driven sequences.
  std::vector<LauncherSequenceData> _sequences;
};

// A field of the wrong kind, or a sequence or launcher id without a member, is an error
// naming the field.
engine::Result<LevelSequencesData> ReadLevelSequencesData(const std::string& text);
engine::Result<LevelSequencesData> LoadLevelSequencesData(const std::string& path);

class SOLauncherOrders : public ISOLauncherOrders {
 public:
  explicit SOLauncherOrders(const std::vector<SOLauncherContext>& contexts);
  // A name no context has is logged as a warning (its step runs first, at 0).
  std::int32_t OrderOf(const std::string& installerName) const override;

 private:
  std::map<std::string, std::int32_t> _orders;
};

}  // namespace board

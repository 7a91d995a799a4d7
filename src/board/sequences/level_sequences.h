#pragma once
// The designer's sequence lists (content/board/level_sequences.json): the Order of each
// launcher installer of the level's begin and end, and the enum-driven sequences'
// launcher ids. Read once for the run; the level scenes take their orders from it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/sequences/core_launchers.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/core/load_result.h"

namespace board {

// One launcher installer of a sequence list and the Order it gives its launcher.
struct SOLauncherContextData {
  std::string _installer;
  std::int32_t _order = 0;
};

struct LevelSequencesData {
  std::vector<SOLauncherContextData> _sequencesBeginLevel;
  std::vector<SOLauncherContextData> _sequencesEndLevel;
  // The enum-driven sequences.
  std::vector<LauncherSequenceData> _sequences;
};

// A field of the wrong kind, an installer without a name or named twice (in either
// list), or a sequence or launcher id without a member is an error naming the field.
engine::Result<LevelSequencesData> ReadLevelSequencesData(const std::string& text);
engine::Result<LevelSequencesData> LoadLevelSequencesData(const std::string& path);

class SOLauncherOrders : public ISOLauncherOrders {
 public:
  explicit SOLauncherOrders(const LevelSequencesData& data);
  // A name in neither list is logged as a warning (its step runs first, at 0).
  std::int32_t OrderOf(const std::string& installerName) const override;

 private:
  std::map<std::string, std::int32_t> _orders;
};

}  // namespace board

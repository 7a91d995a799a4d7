#pragma once
// The undo history of the edited level: serialized snapshots after each edit, the cursor
// on the one the edited level equals (-1: the base text, the level as opened or made new),
// at most kMaxSnapshots of them. An edit after an undo drops the redo entries; a touch that
// changed nothing records nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "board/model/level_data.h"

namespace board {
class ILevelDataSerializer;
}

namespace editor {

class ILevelEditorModel;

class LevelHistory {
 public:
  static constexpr std::int32_t kMaxSnapshots = 50;

  LevelHistory(ILevelEditorModel& model, board::ILevelDataSerializer& serializer);

  // A level that starts a history of its own (start-up, New, Open): its file, the record
  // and its text as the base; the history empty.
  void Start(std::string fileName, std::shared_ptr<board::LevelData> level);
  // After an edit: appends the edited level's text unless it equals the snapshot at the
  // cursor. True when a snapshot was recorded.
  bool Record();
  // Nothing while the history is empty; the edited level is replaced by the snapshot
  // before (the base text from the oldest on) or after (the newest stays the newest).
  void Undo();
  void Redo();

 private:
  void ShowText(const std::string& text);

  ILevelEditorModel& _model;
  board::ILevelDataSerializer& _serializer;
};

}  // namespace editor

/*
 * Keeps undo and redo as whole-level texts stored in the model, so the class holds no state beyond
 * its two references. An edit is serialized and appended after the cursor, and stepping the cursor
 * reads a text back into the edited level. Start has to come first for each level, since it sets
 * the base text that undo falls back to.
 */
#include "editor/shell/level_history.h"

#include <utility>
#include <vector>

#include "board/loading/level_data_serializer.h"
#include "editor/model/level_editor_model.h"

namespace editor {

LevelHistory::LevelHistory(ILevelEditorModel& model, board::ILevelDataSerializer& serializer)
    : _model(model), _serializer(serializer) {}

void LevelHistory::Start(std::string fileName, std::shared_ptr<board::LevelData> level) {
  // Serialized first, because the level is moved into the model below.
  std::string text = _serializer.Serialize(*level);
  _model.SetFileName(std::move(fileName));
  _model.SetLevelData(std::move(level));
  _model.SetLevelDataJson(std::move(text));
  _model.SetLevelDataCash({});
  _model.SetIndexDataCash(0);
}

bool LevelHistory::Record() {
  if (!_model.LevelData()) return false;
  std::string text = _serializer.Serialize(*_model.LevelData());
  std::vector<std::string> history = _model.LevelDataCash();
  std::int32_t cursor = _model.IndexDataCash();
  const auto count = static_cast<std::int32_t>(history.size());
  // The bounds are needed: after undoing to the base the cursor is -1 and indexes nothing.
  if (count > 0 && cursor >= 0 && cursor < count && history[cursor] == text) return false;
  if (text.empty()) return false;
  // An edit after undo: the later snapshots are no longer reachable.
  if (count > 0 && cursor < count - 1) history.erase(history.begin() + (cursor + 1), history.end());
  history.push_back(std::move(text));
  cursor = static_cast<std::int32_t>(history.size()) - 1;
  // The 51st snapshot makes the size 51 and the cursor 50; dropping the oldest leaves 50 and 49.
  // The base text is untouched, so undo past the oldest kept snapshot jumps straight to it.
  if (static_cast<std::int32_t>(history.size()) > kMaxSnapshots) {
    history.erase(history.begin());
    --cursor;
  }
  _model.SetLevelDataCash(std::move(history));
  _model.SetIndexDataCash(cursor);
  return true;
}

void LevelHistory::Undo() {
  const auto& history = _model.LevelDataCash();
  if (history.empty()) return;
  const std::int32_t cursor = _model.IndexDataCash() - 1;
  if (cursor < 0) {
    // Further undos stay at -1, from which redo goes to index 0.
    _model.SetIndexDataCash(-1);
    ShowText(_model.LevelDataJson());
  } else {
    _model.SetIndexDataCash(cursor);
    if (cursor < static_cast<std::int32_t>(history.size())) ShowText(history[cursor]);
  }
}

void LevelHistory::Redo() {
  const auto& history = _model.LevelDataCash();
  if (history.empty()) return;
  const auto count = static_cast<std::int32_t>(history.size());
  std::int32_t cursor = _model.IndexDataCash() + 1;
  if (cursor >= count) cursor = count - 1;
  _model.SetIndexDataCash(cursor);
  ShowText(history[cursor]);
}

void LevelHistory::ShowText(const std::string& text) {
  // The history holds the writer's own texts, so a read gives a level; should one not,
  // the edited level stays rather than becoming none.
  if (auto level = _serializer.Deserialize(text, "undo history")) _model.SetLevelData(std::move(level));
}

}  // namespace editor

#pragma once
// The edited level: the one record every part of the editor reaches, its file, the text
// undo falls back to, and the undo history. Tools change the record in place; replacing
// the whole record (new, open, resize, undo, redo) goes through SetLevelData, whose event
// makes the panels, the drawing and the selected tool follow.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/model/level_data.h"
#include "engine/core/event.h"

namespace editor {

class ILevelEditorModel {
 public:
  virtual ~ILevelEditorModel() = default;

  // Raised after every set, also when the value did not change.
  engine::Event<ILevelEditorModel&> OnFileNameChanged;
  engine::Event<ILevelEditorModel&> OnLevelDataChanged;

  // Full path the level was last opened from or saved to; empty when it has none.
  virtual const std::string& FileName() const = 0;
  virtual void SetFileName(std::string fileName) = 0;

  // Shared: the board plays this very record when the edited level is played.
  virtual const std::shared_ptr<board::LevelData>& LevelData() const = 0;
  virtual void SetLevelData(std::shared_ptr<board::LevelData> level) = 0;

  // The base text of undo: the level as last opened, made new or made at start.
  virtual const std::string& LevelDataJson() const = 0;
  virtual void SetLevelDataJson(std::string json) = 0;

  // Snapshots oldest first, at most 50; the cursor is the snapshot the edited level
  // equals, -1 for the base text.
  virtual const std::vector<std::string>& LevelDataCash() const = 0;
  virtual void SetLevelDataCash(std::vector<std::string> history) = 0;
  virtual std::int32_t IndexDataCash() const = 0;
  virtual void SetIndexDataCash(std::int32_t index) = 0;
};

}  // namespace editor

namespace editor {

class LevelEditorModel : public ILevelEditorModel {
 public:
  const std::string& FileName() const override { return _fileName; }
  void SetFileName(std::string fileName) override;
  const std::shared_ptr<board::LevelData>& LevelData() const override { return _levelData; }
  void SetLevelData(std::shared_ptr<board::LevelData> level) override;
  const std::string& LevelDataJson() const override { return _levelDataJson; }
  void SetLevelDataJson(std::string json) override { _levelDataJson = std::move(json); }
  const std::vector<std::string>& LevelDataCash() const override { return _levelDataCash; }
  void SetLevelDataCash(std::vector<std::string> history) override { _levelDataCash = std::move(history); }
  std::int32_t IndexDataCash() const override { return _indexDataCash; }
  void SetIndexDataCash(std::int32_t index) override { _indexDataCash = index; }

 private:
  std::string _fileName;
  std::shared_ptr<board::LevelData> _levelData;
  std::string _levelDataJson;
  std::vector<std::string> _levelDataCash;
  std::int32_t _indexDataCash = 0;
};

}  // namespace editor

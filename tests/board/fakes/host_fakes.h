#pragma once
// Stand-ins around the host, the targets window and the soft tutorials: a board model
// that only holds the level record, the canvas's character place, a bubble content that
// records where it was put and its disposal, a host that records calls, a pointer whose
// release the test sets, and a story level number.

#include <memory>
#include <string>
#include <vector>

#include "board/goals/redorev_bubble.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/app/input.h"
#include "ui/windows/canvas_ui_provider.h"

namespace board::testing {

class RecordLevelModel : public ILevelModel {
 public:
  const LevelData* CurrentData() const override { return data.get(); }
  RectInt Size() const override { return {}; }
  std::int32_t LevelWater() const override { return -1; }
  void SetLevelWater(std::int32_t) override {}
  std::int32_t PositionYWater() const override { return -1; }
  IBlockModel* GetBlock(Vector2Int) const override { return nullptr; }
  IBlockModel* GetBlockOrDefault(Vector2Int) const override { return nullptr; }
  void PutBlock(std::shared_ptr<IBlockModel> chip) override {
    if (chip) OnBlockPut.Raise(*chip);
  }
  BlockSequence IterateLevel() const override { return {}; }
  BlockSequence GetIterateLevel(std::int32_t, std::int32_t, bool) const override { return {}; }
  BlockSequence GetIterateRevertLevel(std::int32_t, std::int32_t, bool) const override { return {}; }
  bool HasFrameAt(Vector2Int) const override { return false; }
  bool CheckBounds(Vector2Int) const override { return false; }
  bool IsOpenCell(Vector2Int) const override { return false; }
  void SwapBlocks(IBlockModel&, IBlockModel&) override {}
  void Clear() override {}

  void SetLevel(ELevelDifficulty difficulty, std::vector<GoalData> goals) {
    data = std::make_shared<LevelData>();
    data->Difficulty = difficulty;
    data->Goals = std::move(goals);
  }
  std::shared_ptr<LevelData> data;
};

class FakeCanvas : public ui::ICanvasUIProvider {
 public:
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    if (type == ui::EAttachableUiElementType::CharacterBubble) return characterPlace;
    return type == ui::EAttachableUiElementType::Bubble ? frontPlace : nullptr;
  }
  engine::GameObject* characterPlace = nullptr;
  engine::GameObject* frontPlace = nullptr;  // the reward bubbles' place, never the host's
};

class FakeBubbleContent : public IRedorevBubbleContent {
 public:
  void SetParent(engine::GameObject& p) override { parent = &p; }
  void Dispose() override { ++disposed; }
  engine::GameObject* parent = nullptr;
  int disposed = 0;
};

// "show 9", "show 8 +content", "hide 1", "hide 5".
class RecordingBubble : public IRedorevBubbleController {
 public:
  void Show(ECharacterEmote e) override { calls.push_back("show " + std::to_string(static_cast<int>(e))); }
  void Show(ECharacterEmote e, IRedorevBubbleContent&) override {
    calls.push_back("show " + std::to_string(static_cast<int>(e)) + " +content");
  }
  void Hide() override { calls.push_back("hide 1"); }
  void HideSpeed(float speed) override { calls.push_back("hide " + std::to_string(static_cast<int>(speed))); }
  std::vector<std::string> calls;
};

// The pointer goes up in the frames the test says.
class FakePointer : public engine::IInput {
 public:
  bool GetPointerDown() const override { return false; }
  bool GetPointer() const override { return up; }
  bool GetPointerUp() const override { return up; }
  engine::Vec2 PointerPosition() const override { return {}; }
  bool GetKeyDown(int) const override { return false; }
  bool up = false;
};

class FixedStoryLevel : public IMainStoryLevelNameProvider {
 public:
  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override { return "Story"; }
  std::int32_t GetLevelNumber() override { return level; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(level); }
  std::string GetLevelNameByLevel(std::int32_t n) override { return "QZ_" + std::to_string(n); }
  std::string PeekLevelName() override { return GetLevelName(); }
  std::int32_t level = 1;
};

}  // namespace board::testing

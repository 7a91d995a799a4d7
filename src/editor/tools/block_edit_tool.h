#pragma once
// The edit-tool contract: a tool edits the edited level's lists in place in answer to
// touches on its cells, and is switched on and off as it is selected and as the edited
// level is replaced (a tool with a panel builds it on and drops it off).

#include <cstdint>
#include <map>
#include <vector>

#include "board/model/level_data.h"
#include "editor/tools/mouse_touch_data.h"

namespace editor {

// Also the key of the tools' icons. The hit-point variants above the first have no tool.
enum class EBlockEditToolType : std::int32_t {
  None = 0,
  Frame = 1,
  ChipBlue = 2,
  ChipCyan = 3,
  ChipGreen = 4,
  ChipOrange = 5,
  ChipPurple = 6,
  ChipRed = 7,
  ChipYellow = 8,
  ChipRandom = 9,
  Ice1Hp = 10,
  Ice2Hp = 11,
  Ice3Hp = 12,
  Dynamite = 13,
  Bomb = 14,
  RocketVertical = 15,
  RocketHorizontal = 16,
  Rainbow = 17,
  Chain = 18,
  Box1Hp = 19,
  Box2Hp = 20,
  Box3Hp = 21,
  Cup1Hp = 22,
  Cup2Hp = 23,
  Cup3Hp = 24,
  Foam = 25,
  Donut = 26,
  BoxWithItem1Hp = 27,
  BoxWithItem2Hp = 28,
  BoxWithItem3Hp = 29,
  ItemInBox = 30,
  Carpet = 31,
  Jelly1Hp = 32,
  Jelly2Hp = 33,
  Spawner = 34,
  Despawner = 35,
  Salver = 36,
  Ribbon1Hp = 37,
  Ribbon2Hp = 38,
  Ribbon3Hp = 39,
  Ribbon4Hp = 40,
  Ribbon5Hp = 41,
  SolidBlockClearing = 42,
  Conveyor = 43,
  Ticket = 44,
  Portal = 45,
  Plaid = 46,
  AllSolidBlockClearing = 47,
  LayerClearing = 48,
  MarkGenerator = 49,
  Mark = 50,
  Hole = 51,
  ChocolateDuck = 52,
  Donut_old = 53,
  Coffeemachine = 54,
  Marshmallow = 55,
  DespawnerUP = 56,
  IceBombTimeBlue = 57,
  IceBombTimeCyan = 58,
  IceBombTimeGreen = 59,
  IceBombTimeOrange = 60,
  IceBombTimePurple = 61,
  IceBombTimeRed = 62,
  IceBombTimeYellow = 63,
  IceBombTimeRandom = 64,
  BoxWithItem4Hp = 65,
  BoxWithItem5Hp = 66,
  Airplane = 67,
  Box4Hp = 68,
  Box5Hp = 69,
  Honey = 70,
  Pancakes = 71,
  ChipDownRandom = 72,
  RubbishCup1Hp = 73,
  RubbishCup2Hp = 74,
  RubbishCup3Hp = 75,
  Cocos = 76,
  Chain2Hp = 77,
  Curtain = 78,
  SpecialSpawning = 79,
  BoostersSpawning = 80,
};

class IBlockEditTool {
 public:
  virtual ~IBlockEditTool() = default;
  virtual EBlockEditToolType ToolType() const = 0;
  // `level` is the edited record itself; the tool changes its lists and reports nothing (a
  // touch that does not qualify leaves the level as it was).
  virtual void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) = 0;
  // On when selected and again after each replacement of the edited level, off before;
  // the calls alternate, starting with on.
  virtual void HandleSwitch(board::LevelData& level, bool isActive) = 0;
};

class IBlockEditToolStorage {
 public:
  virtual ~IBlockEditToolStorage() = default;
  // Null when no tool answers the type.
  virtual IBlockEditTool* Get(EBlockEditToolType toolType) const = 0;
};

// Every bound tool under its type; a later tool of one type replaces an earlier one.
class BlockEditToolStorage : public IBlockEditToolStorage {
 public:
  explicit BlockEditToolStorage(const std::vector<IBlockEditTool*>& tools);
  IBlockEditTool* Get(EBlockEditToolType toolType) const override;

 private:
  std::map<EBlockEditToolType, IBlockEditTool*> _tools;
};

}  // namespace editor

/*
 * Supplies the tables that pair enum members with their names in content files. The block and goal
 * tables are generated by walking the enum's numbers and asking its name function, while the
 * colour and special tables are written out by hand. Each table is a function-local static, built
 * on the first call and shared by reference afterwards.
 */
#include "board/model/content_kinds.h"

#include "board/model/block_model_factory.h"
#include "engine/core/record_codec.h"

namespace board {

using codec::KindNames;

const KindNames<EBlockType>& BlockKinds() {
  static const KindNames<EBlockType> names = [] {
    KindNames<EBlockType> n{"block kind", {}};
    // The bound is inclusive and the walk has no gap check, so every number from 0 to
    // kLastBlockType must be a block type with a name.
    for (std::int32_t i = 0; i <= kLastBlockType; ++i)
      n.members.emplace_back(static_cast<EBlockType>(i), BlockTypeName(static_cast<EBlockType>(i)));
    return n;
  }();
  return names;
}

const KindNames<EChipType>& ChipKinds() {
  // Written out by hand, so a new colour has no name in content until it gets a row here.
  static const KindNames<EChipType> names{"chip colour",
                                          {{EChipType::NONE, "NONE"},
                                           {EChipType::BLUE, "BLUE"},
                                           {EChipType::CYAN, "CYAN"},
                                           {EChipType::GREEN, "GREEN"},
                                           {EChipType::ORANGE, "ORANGE"},
                                           {EChipType::PURPLE, "PURPLE"},
                                           {EChipType::RED, "RED"},
                                           {EChipType::YELLOW, "YELLOW"}}};
  return names;
}

const KindNames<EBombType>& BombKinds() {
  static const KindNames<EBombType> names{"special kind",
                                          {{EBombType::NONE, "NONE"},
                                           {EBombType::VERTICAL, "VERTICAL"},
                                           {EBombType::HORIZONTAL, "HORIZONTAL"},
                                           {EBombType::SMALL, "SMALL"},
                                           {EBombType::BIG, "BIG"},
                                           {EBombType::AIRPLANE, "AIRPLANE"}}};
  return names;
}

const KindNames<EGoalType>& GoalKinds() {
  static const KindNames<EGoalType> names = [] {
    KindNames<EGoalType> n{"goal kind", {}};
    // Numbers that are no known goal are passed over, so the enum may have gaps. EventRoomMark has
    // to remain the highest member, since anything above it would be left out.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(EGoalType::EventRoomMark); ++i)
      if (IsKnownGoalType(i))
        n.members.emplace_back(static_cast<EGoalType>(i), GoalTypeName(static_cast<EGoalType>(i)));
    return n;
  }();
  return names;
}

}  // namespace board

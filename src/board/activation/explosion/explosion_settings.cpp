#include "board/activation/explosion/explosion_settings.h"

namespace board {

const char* ExplosionPatternTypeName(EBlockExplosionPatternType type) {
  switch (type) {
    case EBlockExplosionPatternType::None: return "None";
    case EBlockExplosionPatternType::AirStart: return "AirStart";
    case EBlockExplosionPatternType::Bomb: return "Bomb";
    case EBlockExplosionPatternType::BigBomb: return "BigBomb";
    case EBlockExplosionPatternType::Rainbow: return "Rainbow";
    case EBlockExplosionPatternType::Horizontal: return "Horizontal";
    case EBlockExplosionPatternType::Vertical: return "Vertical";
    case EBlockExplosionPatternType::Cross: return "Cross";
    case EBlockExplosionPatternType::BigCross: return "BigCross";
    case EBlockExplosionPatternType::Hammer: return "Hammer";
    case EBlockExplosionPatternType::AirplaneFinish: return "AirplaneFinish";
    case EBlockExplosionPatternType::Airplane2: return "Airplane2";
  }
  return "unknown";
}

const ExplosionData* BlockExploisonDataProvider::GetExploisonData(EBombType bombType) const {
  for (const SingleExploison& entry : _database.SingleExploisons())
    if (entry.BombType == bombType && entry.ExploisonAsset) return &entry.ExploisonAsset->ExplosionData();
  return nullptr;
}

const ExplosionData* BlockExploisonDataProvider::GetExploisonData(EBombType bombTypeA, EBombType bombTypeB) const {
  for (const DoubleExploison& entry : _database.DoubleExploisons())
    if (entry.BombTypes.size() >= 2 && entry.BombTypes[0] == bombTypeA && entry.BombTypes[1] == bombTypeB &&
        entry.ExploisonAsset)
      return &entry.ExploisonAsset->ExplosionData();
  return nullptr;
}

}  // namespace board

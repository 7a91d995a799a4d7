/*
 * Answers settings lookups by scanning the database's tables from the front, for one kind or an
 * ordered pair, and gives shapes their names as text. Answers point into the shared records and
 * the provider only refers to the database, so both must outlive their use.
 */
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
  // Reached only by a value that is none of the enumerators, such as one cast from a number.
  return "unknown";
}

const ExplosionData* BlockExplosionDataProvider::GetExplosionData(EBombType bombType) const {
  // An entry without a record is passed over, so a later entry of the same kind can still answer.
  for (const SingleExplosion& entry : _database.SingleExplosions())
    if (entry.BombType == bombType && entry.ExplosionAsset) return &entry.ExplosionAsset->ExplosionData();
  return nullptr;
}

const ExplosionData* BlockExplosionDataProvider::GetExplosionData(EBombType bombTypeA, EBombType bombTypeB) const {
  // The size is tested before the two kinds are read; a list {A, B, C} answers (A, B).
  for (const DoubleExplosion& entry : _database.DoubleExplosions())
    if (entry.BombTypes.size() >= 2 && entry.BombTypes[0] == bombTypeA && entry.BombTypes[1] == bombTypeB &&
        entry.ExplosionAsset)
      return &entry.ExplosionAsset->ExplosionData();
  return nullptr;
}

}  // namespace board

#pragma once
// The settings of each kind of explosion: the shape, the effect and sound played when it
// starts and its two timings, looked up by one special kind or by an ordered pair of kinds.
// Designer data (content/board/explosions.json).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "board/ports/core_audio.h"
#include "board/ports/visual_effect_type.h"
#include "engine/core/load_result.h"

namespace board {

// The shapes of explosions; each is provided by one shape class.
enum class EBlockExplosionPatternType : std::int32_t {
  None = 0,
  AirStart = 1,
  Bomb = 2,
  BigBomb = 3,
  Rainbow = 4,
  Horizontal = 5,
  Vertical = 6,
  Cross = 7,
  BigCross = 8,
  Hammer = 9,
  AirplaneFinish = 10,
  Airplane2 = 11,
};

const char* ExplosionPatternTypeName(EBlockExplosionPatternType type);

struct ExplosionData {
  EBlockExplosionPatternType ExplosionPattern = EBlockExplosionPatternType::None;
  // Played at the activated block when the explosion starts.
  EVisualEffectType EffectType = EVisualEffectType::NONE;
  ECoreAudio AudioType{0};
  // Seconds between two consecutive waves.
  float IterationDelay = 0.0f;
  // Seconds between the start of the explosion and its first wave.
  float StartDelay = 0.0f;
};

// One settings record that several table entries may share.
class BlockExplosionAsset {
 public:
  explicit BlockExplosionAsset(board::ExplosionData explosionData) : _explosionData(explosionData) {}
  const board::ExplosionData& ExplosionData() const { return _explosionData; }

 private:
  board::ExplosionData _explosionData;
};

struct SingleExplosion {
  EBombType BombType = EBombType::NONE;
  // Never none: the reader refuses an entry that names no record.
  std::shared_ptr<const BlockExplosionAsset> ExplosionAsset;
};

struct DoubleExplosion {
  // Only the first two kinds form the key, in their order.
  std::vector<EBombType> BombTypes;
  std::shared_ptr<const BlockExplosionAsset> ExplosionAsset;
};

struct BlockExplosionDatabaseAsset {
  std::vector<SingleExplosion> _singleExplosions;
  std::vector<DoubleExplosion> _doubleExplosions;
  const std::vector<SingleExplosion>& SingleExplosions() const { return _singleExplosions; }
  const std::vector<DoubleExplosion>& DoubleExplosions() const { return _doubleExplosions; }
};

// Reads the tables; the error names the file, the entry and the reason.
engine::Result<BlockExplosionDatabaseAsset> LoadBlockExplosionDatabaseAsset(const std::string& path);
// The same from a text; `source` is the file the error names.
engine::Result<BlockExplosionDatabaseAsset> ParseBlockExplosionDatabaseAsset(const std::string& text,
                                                                             const std::string& source);

class IBlockExplosionDataProvider {
 public:
  virtual ~IBlockExplosionDataProvider() = default;
  // The first entry of the kind, or none.
  virtual const ExplosionData* GetExplosionData(EBombType bombType) const = 0;
  // The first entry of the ordered pair, or none; (A, B) does not answer (B, A).
  virtual const ExplosionData* GetExplosionData(EBombType bombTypeA, EBombType bombTypeB) const = 0;
};

class BlockExplosionDataProvider : public IBlockExplosionDataProvider {
 public:
  explicit BlockExplosionDataProvider(const BlockExplosionDatabaseAsset& database) : _database(database) {}
  const ExplosionData* GetExplosionData(EBombType bombType) const override;
  const ExplosionData* GetExplosionData(EBombType bombTypeA, EBombType bombTypeB) const override;

 private:
  const BlockExplosionDatabaseAsset& _database;
};

}  // namespace board

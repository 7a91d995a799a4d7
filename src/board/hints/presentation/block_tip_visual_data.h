#pragma once
// What the move hint draws and how it moves: the sprites of each block layer's copy, the
// sorting layer of a copy by block type, three curves of a pass and three timings. Read
// from content/board/block_tip_visuals.json once per level scene; sprites are loaded on
// demand from the sprite atlases.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/anim/animation_curve.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace economy {
struct AssetReferenceSpriteModel;
}

namespace board {

struct ChipColorData {
  EChipType type = EChipType::NONE;
  engine::Color color;
};

struct ChipSpriteData {
  EChipType _type = EChipType::NONE;
  contracts::AssetReferenceAtlasedSprite _spriteReference;
  EChipType Type() const { return _type; }
  const contracts::AssetReferenceAtlasedSprite& SpriteReference() const { return _spriteReference; }
};

struct BombSpriteData {
  EBombType _type = EBombType::NONE;
  contracts::AssetReferenceAtlasedSprite _spriteReference;
  EBombType Type() const { return _type; }
  const contracts::AssetReferenceAtlasedSprite& SpriteReference() const { return _spriteReference; }
};

// One sprite of a list, chosen by a layer's variant (its health).
struct IntSpriteData {
  std::int32_t _variant = 0;
  contracts::AssetReferenceAtlasedSprite _spriteReference;
  std::int32_t Variant() const { return _variant; }
  const contracts::AssetReferenceAtlasedSprite& SpriteReference() const { return _spriteReference; }
};

struct BlockSpriteData {
  EBlockType type = EBlockType::CHIP;
  // An empty list gives no sprite.
  std::vector<IntSpriteData> sprites;
};

struct BlockLayerData {
  EBlockType type = EBlockType::CHIP;
  std::string layer;
};

struct BlockTipVisualInfoDatabaseAsset {
  std::vector<ChipColorData> _chipColors;
  engine::Color _bomb;
  engine::Color _rainbow;
  std::vector<ChipSpriteData> _chipSprites;
  std::vector<ChipSpriteData> _iceBombSprites;
  std::vector<BombSpriteData> _bombSprites;
  std::vector<BlockSpriteData> _blockSprites;
  std::vector<BlockSpriteData> _blockBGSprites;
  std::vector<BlockLayerData> _blockLayer;
  engine::AnimationCurve _moveCurve;
  engine::AnimationCurve _scaleCurve = engine::AnimationCurve::Constant(1.0f);
  engine::AnimationCurve _allScaleCurve = engine::AnimationCurve::Constant(1.0f);
  float _before_delay = 4.0f;
  float _tip_duration = 1.0f;
  float _between_tips_delay = 1.0f;

  const std::vector<ChipColorData>& ChipColors() const { return _chipColors; }
  engine::Color BombColor() const { return _bomb; }
  engine::Color RainbowColor() const { return _rainbow; }
  const std::vector<ChipSpriteData>& ChipSprites() const { return _chipSprites; }
  const std::vector<ChipSpriteData>& IceBombSprites() const { return _iceBombSprites; }
  const std::vector<BombSpriteData>& BombSprites() const { return _bombSprites; }
  const std::vector<BlockSpriteData>& BlockSprites() const { return _blockSprites; }
  const std::vector<BlockSpriteData>& BlockBGSprites() const { return _blockBGSprites; }
  const std::vector<BlockLayerData>& BlockLayer() const { return _blockLayer; }
  const engine::AnimationCurve& MoveCurve() const { return _moveCurve; }
  const engine::AnimationCurve& ScaleCurve() const { return _scaleCurve; }
  const engine::AnimationCurve& AllScaleCurve() const { return _allScaleCurve; }
  float Before_delay() const { return _before_delay; }
  float Tip_duration() const { return _tip_duration; }
  float Between_tips_delay() const { return _between_tips_delay; }
};

// {"BlockTipVisualInfoDatabaseAsset": {...}}: kinds by member name or number, sprites as
// {"AtlasName", "SpriteName"}, curves as clip-file key lists. The error names the file and
// the field. Rows are read as written: a sprite list without rows answers none, and of two
// layer rows of one block type the first is used.
engine::Result<BlockTipVisualInfoDatabaseAsset> ParseBlockTipVisualInfoDatabase(const std::string& text,
                                                                                const std::string& source);
engine::Result<BlockTipVisualInfoDatabaseAsset> LoadBlockTipVisualInfoDatabase(const std::string& path);

// The key of a base-layer sprite.
struct BlockTipInfoData {
  EBlockType BlockType = EBlockType::CHIP;
  EChipType ChipType = EChipType::NONE;
  EBombType BombType = EBombType::NONE;
  std::int32_t SpriteVariant = 0;
};

// An answer of none is the null model; a sprite that failed to load comes as a default one.
using TipSpriteCallback = std::function<void(const economy::AssetReferenceSpriteModel* sprite)>;
using TipSlotSpriteCallback =
    std::function<void(const economy::AssetReferenceSpriteModel* sprite, std::int32_t dataInt)>;

class IBlockTipVisualInfoDatabase {
 public:
  virtual ~IBlockTipVisualInfoDatabase() = default;
  virtual void GetSprite(const BlockTipInfoData& data, TipSpriteCallback onSpriteCallback) = 0;
  virtual void GetSpriteChip(EChipType type, TipSpriteCallback onSpriteCallback) = 0;
  // Hands dataInt back unchanged, so the caller knows which slot the sprite is for.
  virtual void GetBGSprite(EBlockType blockType, std::int32_t spriteVariant, std::int32_t dataInt,
                           TipSlotSpriteCallback spriteCallback) = 0;
  virtual std::optional<std::string> GetBlockLayer(const BlockTipInfoData& data) const = 0;
  virtual const engine::AnimationCurve& GetMoveCurve() const = 0;
  virtual const engine::AnimationCurve& GetScaleCurve() const = 0;
  virtual const engine::AnimationCurve& GetAllScaleCurve() const = 0;
  virtual float Before_delay() const = 0;
  virtual float Tip_duration() const = 0;
  virtual float Between_tips_delay() const = 0;
};

// Lookup tables built once from the asset (the first row of a kind wins); the timings are
// read from the asset at every request.
class BlockTipVisualInfoDatabase : public IBlockTipVisualInfoDatabase {
 public:
  BlockTipVisualInfoDatabase(const BlockTipVisualInfoDatabaseAsset& asset,
                             contracts::IFetchablesAtlasedController& fetchablesAtlasedController);

  void GetSprite(const BlockTipInfoData& data, TipSpriteCallback onSpriteCallback) override;
  void GetSpriteChip(EChipType type, TipSpriteCallback onSpriteCallback) override;
  void GetBGSprite(EBlockType blockType, std::int32_t spriteVariant, std::int32_t dataInt,
                   TipSlotSpriteCallback spriteCallback) override;
  std::optional<std::string> GetBlockLayer(const BlockTipInfoData& data) const override;
  const engine::AnimationCurve& GetMoveCurve() const override { return _asset.MoveCurve(); }
  const engine::AnimationCurve& GetScaleCurve() const override { return _asset.ScaleCurve(); }
  const engine::AnimationCurve& GetAllScaleCurve() const override { return _asset.AllScaleCurve(); }
  float Before_delay() const override { return _asset.Before_delay(); }
  float Tip_duration() const override { return _asset.Tip_duration(); }
  float Between_tips_delay() const override { return _asset.Between_tips_delay(); }

  // A variant below 1 takes the first row; else the row of that variant, or the first; none
  // from an empty list.
  static const IntSpriteData* PickByVariant(const std::vector<IntSpriteData>& sprites, std::int32_t variant);

 private:
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, TipSpriteCallback callback);

  const BlockTipVisualInfoDatabaseAsset& _asset;
  contracts::IFetchablesAtlasedController& _fetchablesAtlasedController;
  std::map<EChipType, contracts::AssetReferenceAtlasedSprite> _chips;
  std::map<EChipType, contracts::AssetReferenceAtlasedSprite> _iceBombs;
  std::map<EBombType, contracts::AssetReferenceAtlasedSprite> _bombs;
  std::map<EBlockType, const std::vector<IntSpriteData>*> _blocks;
  std::map<EBlockType, const std::vector<IntSpriteData>*> _blocksBG;
  std::map<EBlockType, std::string> _layers;
};

}  // namespace board

#pragma once
// What one in-level tool is: its behaviour (what the touched cells mean, and what the
// tool does to them), its designer settings (the block kinds it refuses) and the
// currency that counts it. The tool controller works only through these.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "board/model/tool_type.h"
#include "board/model/vector2_int.h"
#include "board/ports/visual_effect_type.h"
#include "contracts/fetchables/fetchables.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace board {

// A behaviour's answer to the cells touched so far.
enum class ECheckToolType : std::int32_t {
  // Invalid: give the tool up.
  DROP = 0,
  // Enough cells: run the tool now.
  START = 1,
  // Valid so far; another cell is needed.
  NEED_MORE = 2,
  // Forget the last touch, keep the earlier ones.
  IGNORE = 3,
};

// The panel's button order: button i belongs to AllTools[i].
inline constexpr std::array<EToolType, 3> AllTools{EToolType::SHOVEL, EToolType::TONGS, EToolType::HAMMER};

class IToolBehaviour : public engine::IDisposable {
 public:
  virtual EToolType ToolType() const = 0;
  // All cells touched since the tool was selected, newest last; once per accepted touch.
  virtual ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) = 0;
  // The cells to mark while another touch is awaited (only after NEED_MORE); none for
  // no marks. No side effects.
  virtual std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>& positions) = 0;
  // Carries the tool out and calls OnFinish exactly once when its work is over; returns
  // at once.
  virtual void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) = 0;
  // Drops whatever the behaviour still shows.
  void Dispose() override = 0;
};

class IToolBehaviourDatabase : public engine::IDisposable {
 public:
  // None for a tool without a behaviour.
  virtual IToolBehaviour* GetToolBehaviour(EToolType tool) const = 0;
};

// Every behaviour of the scope under its tool; a later one of a tool replaces an earlier.
class ToolBehaviourDatabase : public IToolBehaviourDatabase {
 public:
  explicit ToolBehaviourDatabase(const std::vector<IToolBehaviour*>& behaviours);
  IToolBehaviour* GetToolBehaviour(EToolType tool) const override;
  // Disposes every behaviour.
  void Dispose() override;

 private:
  std::map<EToolType, IToolBehaviour*> _behaviours;
};

// One tool's designer record. JSON: "_tool" (number), "_blacklist" (block kind numbers).
struct ToolSettingsData {
  EToolType _tool = EToolType::NONE;
  std::vector<EBlockType> _blacklist;
  EToolType Tool() const { return _tool; }
  const std::vector<EBlockType>& Blacklist() const { return _blacklist; }
};

class IToolSettingsDatabase {
 public:
  virtual ~IToolSettingsDatabase() = default;
  // None when no record names the tool.
  virtual const ToolSettingsData* Get(EToolType tool) const = 0;
};

class ToolSettingsDatabase : public IToolSettingsDatabase {
 public:
  explicit ToolSettingsDatabase(std::vector<ToolSettingsData> settings) : _settings(std::move(settings)) {}
  const ToolSettingsData* Get(EToolType tool) const override;

 private:
  std::vector<ToolSettingsData> _settings;
};

// Tools are counted as the currencies Tool1 (shovel), Tool2 (tongs) and Tool3 (hammer).
class IToolCurrencyConverter {
 public:
  virtual ~IToolCurrencyConverter() = default;
  // Tool1 for a value that is no tool, NONE included.
  virtual economy::ECurrencyType Convert(EToolType tool) const = 0;
  // NONE for a currency that is no tool.
  virtual EToolType Convert(economy::ECurrencyType currency) const = 0;
  virtual bool TryConvert(economy::ECurrencyType currency, EToolType& tool) const = 0;
};

class ToolCurrencyConverter : public IToolCurrencyConverter {
 public:
  ToolCurrencyConverter();
  economy::ECurrencyType Convert(EToolType tool) const override;
  EToolType Convert(economy::ECurrencyType currency) const override;
  bool TryConvert(economy::ECurrencyType currency, EToolType& tool) const override;

 private:
  std::map<EToolType, economy::ECurrencyType> _toCurrency;
  std::map<economy::ECurrencyType, EToolType> _toTool;
};

// ---- designer data ----

// One tool's icon, a sprite of a sprite atlas. JSON: "_tool", "_sprite" ({"AtlasName",
// "SpriteName"}).
struct ToolIconData {
  EToolType _tool = EToolType::NONE;
  contracts::AssetReferenceAtlasedSprite _sprite;
  EToolType Tool() const { return _tool; }
  const contracts::AssetReferenceAtlasedSprite& Icon() const { return _sprite; }
};

struct ToolSpritesAsset {
  std::vector<ToolIconData> _toolNormalIcons;
  std::vector<ToolIconData> _toolDisabledIcons;
  const std::vector<ToolIconData>& ToolNormalIcons() const { return _toolNormalIcons; }
  const std::vector<ToolIconData>& ToolDisabledIcons() const { return _toolDisabledIcons; }
};

// One clip of the tongs' figure and how long it plays.
struct AnimationDurationData {
  std::string _animationName;
  float _animationDuration = 0.0f;
  const std::string& AnimationName() const { return _animationName; }
  float AnimaitonDuration() const { return _animationDuration; }
};

// The templates of the three figures the tools play on the board.
struct ToolVisualEffectsFactoryData {
  std::string _hammer;
  std::string _tongs;
  std::string _shovel;
  const std::string& Hammer() const { return _hammer; }
  const std::string& Tongs() const { return _tongs; }
  const std::string& Shovel() const { return _shovel; }
};

// A tool paired with a board effect of its own; nothing plays it yet.
struct ToolVisualEffectData {
  EToolType _toolType = EToolType::NONE;
  EVisualEffectType _toolEffect{};
  EToolType ToolType() const { return _toolType; }
  EVisualEffectType ToolEffect() const { return _toolEffect; }
};

// content/board/tools.json: the panel's template, the icons, the blacklists, the figures
// and the sorting layer a block carried by the tongs is drawn on.
struct ToolsDatabaseAsset {
  std::string _coreToolPanelView;
  ToolSpritesAsset _toolSpritesAsset;
  std::vector<ToolSettingsData> _toolSettings;
  ToolVisualEffectsFactoryData _toolVisualEffectsFactoryData;
  std::string _effectSortingLayer = "Default";
};

// Every tool at most once in each list, known tools and block kinds only; the error
// names the file, the field and the reason.
engine::Result<ToolsDatabaseAsset> ParseToolsDatabaseAsset(const std::string& text, const std::string& source);

}  // namespace board

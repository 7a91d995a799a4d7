#pragma once
// The kinds of interface canvas, their render settings (sorting layer, order, plane
// distance) and the rule that picks a canvas's width-or-height scaling weight from
// the screen's shape. Designer data: content/ui/canvas_settings.json and
// content/ui/canvas_match_settings.json.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/load_result.h"

namespace engine {
class IPlatform;
}

namespace ui {

enum class ECanvasType : std::int32_t {
  TutorialOutline = 0,
  RewardBubble = 1,
  BubbleDialog = 2,
  UICanvas = 3,
  CharacterDialog = 4,
  QuestNotification = 5,
  ScreenBlocker = 6,
  ScorePopup = 7,
  HardTutorialText = 8,
  Preloader = 9,
  UpdateVersion = 10,
  CoreBackground = 11,
  FrontBlocker = 12,
};

inline bool IsCanvasType(std::int32_t value) { return value >= 0 && value <= 12; }

struct CanvasCameraSpaceData {
  // World units from the interface camera to the canvas plane.
  float PlaneDistance = 100.0f;
  std::string SortingLayerName = "UI";
};

struct CanvasRenderModeData {
  ECanvasType CanvasType = ECanvasType::UICanvas;
  int Order = 0;
  CanvasCameraSpaceData CameraSpaceData;
};

class CanvasSettingsDatabaseAsset {
 public:
  CanvasSettingsDatabaseAsset() = default;
  explicit CanvasSettingsDatabaseAsset(std::vector<CanvasRenderModeData> canvasData)
      : _canvasData(std::move(canvasData)) {}
  const std::vector<CanvasRenderModeData>& CanvassData() const { return _canvasData; }

 private:
  std::vector<CanvasRenderModeData> _canvasData;
};

// {"_canvasData": [{"CanvasType": 3, "Order": 1, "CameraSpaceData": {"PlaneDistance": 100,
// "SortingLayerName": "UI"}}]}. A bad text answers an error naming the entry.
engine::Result<CanvasSettingsDatabaseAsset> ReadCanvasSettingsDatabaseAsset(const std::string& text);

struct CanvasMatchData {
  // Upper bound of screen width / screen height for this band.
  float Aspect = 0.0f;
  // 0 follows the screen width, 1 its height.
  float MatchValue = 0.5f;
};

class CanvasMatchSettingsDatabase {
 public:
  CanvasMatchSettingsDatabase() = default;
  CanvasMatchSettingsDatabase(float defaultMatchData, std::vector<CanvasMatchData> canvasMatchDatas,
                              std::vector<ECanvasType> matchCanvases)
      : _defaultMatchData(defaultMatchData),
        _canvasMatchDatas(std::move(canvasMatchDatas)),
        _matchCanvases(std::move(matchCanvases)) {}
  float DefaultMatchData() const { return _defaultMatchData; }
  const std::vector<CanvasMatchData>& CanvasMatchDatas() const { return _canvasMatchDatas; }
  const std::vector<ECanvasType>& MatchCanvases() const { return _matchCanvases; }

 private:
  float _defaultMatchData = 0.5f;
  std::vector<CanvasMatchData> _canvasMatchDatas;
  std::vector<ECanvasType> _matchCanvases;
};

// {"_defaultMatchData": 0.5, "_canvasMatchDatas": [{"Aspect": 0.5, "MatchValue": 1}],
// "_matchCanvases": [3]}. Weights outside 0..1 and aspects not above 0 are refused.
engine::Result<CanvasMatchSettingsDatabase> ReadCanvasMatchSettingsDatabase(const std::string& text);

class ICanvasSettingsDataProvider {
 public:
  virtual ~ICanvasSettingsDataProvider() = default;
  // nullptr when the settings have no entry of that kind.
  virtual const CanvasRenderModeData* GetCanvasData(ECanvasType canvasType) const = 0;
  virtual std::string GetSortingLayer(ECanvasType canvasType) const = 0;
  virtual int GetSortingOrder(ECanvasType canvasType) const = 0;
};

class CanvasSettingsDataProvider : public ICanvasSettingsDataProvider {
 public:
  static constexpr std::string_view DefaultSortingLayer = "UI";
  static constexpr int DefaultSortOrder = 1;

  // A kind listed twice keeps its first entry.
  explicit CanvasSettingsDataProvider(const CanvasSettingsDatabaseAsset& canvasSettingsDatabase);
  const CanvasRenderModeData* GetCanvasData(ECanvasType canvasType) const override;
  std::string GetSortingLayer(ECanvasType canvasType) const override;
  int GetSortingOrder(ECanvasType canvasType) const override;

 private:
  std::map<ECanvasType, CanvasRenderModeData> _canvasDatas;
};

class ICanvasMatch {
 public:
  virtual ~ICanvasMatch() = default;
  // The width-or-height weight of that kind on the current screen.
  virtual float GetCanvasScalerMatch(ECanvasType canvasType) const = 0;
};

// Reads the screen at every request, so canvases set up after a resize get the new weight.
class CanvasMatchController : public ICanvasMatch {
 public:
  CanvasMatchController(const CanvasMatchSettingsDatabase& matchSettingsDatabase, const engine::IPlatform& screen);
  float GetCanvasScalerMatch(ECanvasType canvasType) const override;

  // The rule on a given screen: the narrowest band whose Aspect holds the screen's
  // width / height decides (equal bands: the earlier one); no band or a kind the rules
  // do not cover gives the default.
  static float Match(const CanvasMatchSettingsDatabase& settings, ECanvasType canvasType, int screenWidth,
                     int screenHeight);

 private:
  const CanvasMatchSettingsDatabase& _matchSettingsDatabase;
  const engine::IPlatform& _screen;
};

}  // namespace ui

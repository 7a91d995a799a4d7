#pragma once
// The level scene's debug tabs: "Core" (the running level), "Field Debug" (the move
// engine's hidden state on the board) and "Info" (this build and player), with their
// pages and the overlay on the board.

#include <string>
#include <string_view>
#include <vector>

#include "app/feature_installer.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/tabs/core_board_tab.h"
#include "debug/tabs/field_debug_state.h"
#include "debug/tabs/info_tab.h"

namespace engine {
class UiText;
}
namespace board {
class IBlockViewFactory;
class ILevelGoalModel;
class ITileMapLayerFactory;
class ITilemapLayerView;
class ITilemapTileProvider;
}  // namespace board

namespace debug {

// ---- Core ----

class CoreDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  static constexpr int kPreboostBoxes = 4;
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ButtonWin() const { return *_buttonWin; }
  IDebugConsoleButtonView& ButtonFail() const { return *_buttonFail; }
  IDebugConsoleButtonView& ButtonShuffle() const { return *_buttonShuffle; }
  IDebugConsoleTextBoxViewWithButton& LevelSelectTextBox() const { return *_levelSelectTextBox; }
  IDebugConsoleTextBoxView& MovesTextBox() const { return *_movesTextBox; }
  const std::vector<IDebugConsoleTextBoxViewWithButton*>& PreboostButtons() const { return _preboostButtons; }

 private:
  IDebugConsoleButtonView* _buttonWin = nullptr;
  IDebugConsoleButtonView* _buttonFail = nullptr;
  IDebugConsoleButtonView* _buttonShuffle = nullptr;
  IDebugConsoleTextBoxViewWithButton* _levelSelectTextBox = nullptr;
  IDebugConsoleTextBoxView* _movesTextBox = nullptr;
  std::vector<IDebugConsoleTextBoxViewWithButton*> _preboostButtons;
};

class CoreDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  CoreDebugConsoleTab(CoreDebugConsoleTabView& view, CoreBoardDebugActions& actions,
                      board::ILevelGoalModel& levelGoalModel, board::ILevelLoader& levelLoader);
  std::string Name() const override { return "Core"; }
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override { ShowMoves(); }

 private:
  void ShowMoves();

  CoreDebugConsoleTabView& _view;
  CoreBoardDebugActions& _actions;
  engine::SubscriptionBag _subscriptions;
};

// ---- Field Debug ----

class FieldDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleTextBoxViewWithButton& FieldShowButton() const { return *_debugFieldShowButton; }
  IDebugConsoleTextBoxViewWithButton& DamageShowButton() const { return *_debugDamageShowButton; }
  IDebugConsoleTextBoxViewWithButton& SoftTutorialButton() const { return *_debugSoftTutorialButton; }
  IDebugConsoleTextBoxView& DebugShowFieldX() const { return *_debugShowFieldX; }
  IDebugConsoleTextBoxViewWithButton& DebugShowFieldY() const { return *_debugShowFieldY; }
  void SetLogText(const std::string& text);
  const std::string& LogText() const;

 private:
  IDebugConsoleTextBoxViewWithButton* _debugFieldShowButton = nullptr;
  IDebugConsoleTextBoxViewWithButton* _debugDamageShowButton = nullptr;
  IDebugConsoleTextBoxViewWithButton* _debugSoftTutorialButton = nullptr;
  IDebugConsoleTextBoxView* _debugShowFieldX = nullptr;
  IDebugConsoleTextBoxViewWithButton* _debugShowFieldY = nullptr;
  engine::UiText* _logText = nullptr;
};

class FieldDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  FieldDebugConsoleTab(FieldDebugConsoleTabView& view, IStateDebuggingModel& stateDebuggingModel);
  std::string Name() const override { return "Field Debug"; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void UpdateText();

  FieldDebugConsoleTabView& _view;
  IStateDebuggingModel& _stateDebuggingModel;
  FieldDebugActions _actions;
  engine::SubscriptionBag _subscriptions;
};

// One translucent tile layer over the board, positioned with it at every level drawn.
class FieldDebugView : public engine::Behaviour, public board::IBoolMapView {
 public:
  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(board::ITileMapLayerFactory& layerFactory, board::ITilemapTileProvider& tileProvider) override;
  // The tile first, then the tint, so a hidden cell keeps its tile and shows nothing.
  void SetTileColor(board::Vector2Int position, engine::Color color);
  // Puts the overlay's tile into the cell; false does nothing (a cell hides by its tint).
  void Set(board::Vector2Int index, bool value) override;
  // Tints the whole layer.
  void SetColor(engine::Color color) override;
  void Clear() override;

 private:
  board::ITilemapLayerView* _layer = nullptr;
  board::ITilemapTileProvider* _tileProvider = nullptr;
};

class FieldDebugViewController : public IFieldDebugViewController, public board::ILevelViewInitialize {
 public:
  static constexpr const char* Template = "debug/field_debug_view";
  FieldDebugViewController(board::IBlockViewFactory& blockViewFactory, board::ITilemapTileProvider& tileProvider,
                           board::ITileMapLayerFactory& tileMapLayerFactory);
  void InitView(board::ILevelViewTransform& root) override;
  void StartDraw(const board::ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Show(board::Vector2Int position, bool isShow) override;

 private:
  board::IBlockViewFactory& _blockViewFactory;
  board::ITilemapTileProvider& _tileProvider;
  board::ITileMapLayerFactory& _tileMapLayerFactory;
  FieldDebugView* _view = nullptr;
};

// ---- Info ----

class DebugConsoleGeneralInfoTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  const std::vector<IDebugConsoleReadOnlyTextView*>& TextViews() const { return _textViews; }

 private:
  std::vector<IDebugConsoleReadOnlyTextView*> _textViews;
};

class IDebugConsoleGeneralInfoTabViewBuilder {
 public:
  virtual ~IDebugConsoleGeneralInfoTabViewBuilder() = default;
  virtual void Build() = 0;
};

// Lays the generators' lines into the page's text widgets, in generator order, without
// gaps; left-over widgets are hidden and lines past the last widget dropped.
class DebugConsoleGeneralInfoTabViewBuilder : public IDebugConsoleGeneralInfoTabViewBuilder {
 public:
  // The page's text widgets, in their order on the page.
  DebugConsoleGeneralInfoTabViewBuilder(std::vector<IDebugConsoleReadOnlyTextView*> textViews,
                                        std::vector<IDebugConsoleGeneralInfoGenerator*> infoEntities);
  void Build() override;

 private:
  std::vector<IDebugConsoleReadOnlyTextView*> _textViews;
  std::vector<IDebugConsoleGeneralInfoGenerator*> _infoEntities;
};

class DebugConsoleGeneralInfoTab : public AbstractDebugConsoleTab {
 public:
  DebugConsoleGeneralInfoTab(DebugConsoleGeneralInfoTabView& view, IDebugConsoleGeneralInfoTabViewBuilder& viewBuilder)
      : AbstractDebugConsoleTab(view), _viewBuilder(viewBuilder) {}
  std::string Name() const override { return "Info"; }

 protected:
  void OnBeforeOpen() override { _viewBuilder.Build(); }

 private:
  IDebugConsoleGeneralInfoTabViewBuilder& _viewBuilder;
};

// ---- installers ----

// Level scene, under the debug gate: the tab's view, the quick win and lose buttons,
// then the tab.
void CoreDebugConsoleTabInstaller(engine::di::Scope& scope, engine::GameObject& root);
void FieldDebugInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Any scene that has the generators' sources (the home and level scenes).
void CommonDebugConsoleGeneralInfoInstaller(engine::di::Scope& scope, engine::GameObject& root);

class CoreDebugTabsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreDebugConsoleTabInstaller", "FieldDebugInstaller",
  // "CommonDebugConsoleGeneralInfoInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug

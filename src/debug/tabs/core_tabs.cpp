/*
 * Connects the level scene's debug pages to the game: views look up their widgets by name, tabs
 * subscribe to those widgets and to the models, and installers bind both into the scene's scope. A
 * click or an edit goes from widget to tab to an actions object, and the change comes back through
 * model events that refresh the page. The overlay on the board and the info page take the other
 * direction only, from game state to screen. A view must be bound before its tab is built, because
 * the tab's constructor already dereferences the widgets.
 */
#include "debug/tabs/core_tabs.h"

#include "board/boosters/take_preboost.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/input/mouse_index_provider.h"
#include "board/loading/level_data_sources.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/views/block_view_factory.h"
#include "config/content_limit.h"
#include "contracts/analytics/device_id.h"
#include "contracts/analytics/level_analytics.h"
#include "debug/console/core_quick_buttons.h"
#include "debug/console/debug_console_gate.h"
#include "debug/tabs/debug_texts.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "engine/di/container.h"
#include "engine/ui/ui_text.h"
#include "events/chain/model/event_chain_config.h"
#include "events/duck/model/duck_config.h"
#include "events/money_box/model/money_box_config.h"
#include "meta/profile/feedback_request.h"
#include "meta/quests/day_settings.h"

namespace debug {

namespace {

// Alpha 77 of 255 is about 30 %, so the block under a locked cell can still be made out.
constexpr engine::Color kColorLock{255, 0, 0, 77};
// Zero alpha is how a cell is hidden: its tile stays in the layer and only the tint changes.
constexpr engine::Color kTransparent{0, 0, 0, 0};

}  // namespace

// ---- Core ----

void CoreDebugConsoleTabView::BindView(std::string_view templateName) {
  // The widget pointers are null until this has run, and the accessors dereference them without a
  // check.
  _buttonWin = &Widget<DebugConsoleButtonView>("ButtonWin", templateName);
  _buttonFail = &Widget<DebugConsoleButtonView>("ButtonFail", templateName);
  _buttonShuffle = &Widget<DebugConsoleButtonView>("ButtonShuffle", templateName);
  _levelSelectTextBox = &Widget<DebugConsoleTextBoxViewWithButton>("LevelSelect", templateName);
  _movesTextBox = &Widget<DebugConsoleTextBoxView>("Moves", templateName);
  // The template counts its boxes from 1, so index 0 is "Preboost1" and the last one "Preboost4".
  // The list is appended to, so binding twice would hold each box twice.
  for (int i = 0; i < kPreboostBoxes; ++i)
    _preboostButtons.push_back(
        &Widget<DebugConsoleTextBoxViewWithButton>("Preboost" + std::to_string(i + 1), templateName));
}

// Wires the page for the life of the tab. The handlers capture this, and the bag keeps their
// subscriptions until Dispose clears it, so Dispose has to come before the tab goes away.
CoreDebugConsoleTab::CoreDebugConsoleTab(CoreDebugConsoleTabView& view, CoreBoardDebugActions& actions,
                                         board::ILevelGoalModel& levelGoalModel, board::ILevelLoader& levelLoader)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  _subscriptions += view.ButtonWin().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.Win(); });
  _subscriptions += view.ButtonFail().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.Lose(); });
  _subscriptions += view.ButtonShuffle().OnClick.Subscribe([this](IDebugConsoleButtonView&) { _actions.Shuffle(); });
  _subscriptions += view.LevelSelectTextBox().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& box) { _actions.LoadLevel(box.Text()); });
  // An edit goes to the model, and the model's change event leads back to ShowMoves, whose focus
  // check breaks the circle while the tester is typing.
  _subscriptions += view.MovesTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView& box) { _actions.SetMoves(box.Text()); });
  _subscriptions += levelGoalModel.OnMovesChange.Subscribe([this](board::ILevelGoalModel&) { ShowMoves(); });
  _subscriptions += levelLoader.OnLevelReady.Subscribe([this] {
    // A name the tester typed stays after the jump.
    if (_view.LevelSelectTextBox().Text().empty()) _view.LevelSelectTextBox().SetText(_actions.CurrentLevelName());
  });
  const auto& boxes = view.PreboostButtons();
  // Boxes and booster types are paired by index up to the shorter of the two lists, so a box
  // without a type gets neither label nor handler, and a type without a box cannot be dropped from
  // this page.
  for (std::size_t i = 0; i < boxes.size() && i < std::size(board::kAllPreboostTypes); ++i) {
    const board::EPreboostType kind = board::kAllPreboostTypes[i];
    boxes[i]->SetLabel(PreboostTypeName(kind));
    // The kind is captured by value, as the loop's variable is gone by the time of the click.
    _subscriptions += boxes[i]->OnButtonClicked.Subscribe([this, kind](IDebugConsoleTextBoxViewWithButton& box) {
      // The count is copied before the box is emptied; read afterwards, it would be lost and the
      // drop would fall back to a single booster.
      const std::string count = box.Text();
      box.SetText("");
      _actions.DropPreboosts(kind, count);
    });
  }
}

// Runs on each change of the moves and before the page opens. A focused box is left alone, or a
// move made meanwhile would replace the half-typed number.
void CoreDebugConsoleTab::ShowMoves() {
  if (!_view.MovesTextBox().IsFocused()) _view.MovesTextBox().SetText(_actions.MovesText());
}

// ---- Field Debug ----

void FieldDebugConsoleTabView::BindView(std::string_view templateName) {
  _debugFieldShowButton = &Widget<DebugConsoleTextBoxViewWithButton>("FieldShow", templateName);
  _debugDamageShowButton = &Widget<DebugConsoleTextBoxViewWithButton>("DamageShow", templateName);
  _debugSoftTutorialButton = &Widget<DebugConsoleTextBoxViewWithButton>("SoftTutorial", templateName);
  _debugShowFieldX = &Widget<DebugConsoleTextBoxView>("ShowFieldX", templateName);
  _debugShowFieldY = &Widget<DebugConsoleTextBoxViewWithButton>("ShowFieldY", templateName);
  _logText = &engine::BindChildComponent<engine::UiText>(Owner(), "LogText", templateName);
  // Clears the template's own text, so the log stays blank until the model reports its first
  // change.
  _logText->SetText("");
}

void FieldDebugConsoleTabView::SetLogText(const std::string& text) { _logText->SetText(text); }
const std::string& FieldDebugConsoleTabView::LogText() const { return _logText->Text(); }

// The actions work on the same model whose log this tab listens to, so a cell chosen here and the
// log shown below it come from one shared state.
FieldDebugConsoleTab::FieldDebugConsoleTab(FieldDebugConsoleTabView& view, IStateDebuggingModel& stateDebuggingModel)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _stateDebuggingModel(stateDebuggingModel),
      _actions(stateDebuggingModel) {
  // Builds a click handler from a pointer to one of the toggle methods. The handler copies both
  // this and the pointer, so it does not depend on this local lambda once the constructor has
  // returned.
  auto toggle = [this](void (FieldDebugActions::*action)()) {
    return [this, action](IDebugConsoleTextBoxViewWithButton&) {
      (_actions.*action)();
      // Only after the action, since the labels are read from the state it has just switched.
      UpdateText();
    };
  };
  _subscriptions += view.FieldShowButton().OnButtonClicked.Subscribe(toggle(&FieldDebugActions::ToggleFieldShow));
  _subscriptions += view.DamageShowButton().OnButtonClicked.Subscribe(toggle(&FieldDebugActions::ToggleDamageShow));
  _subscriptions += view.SoftTutorialButton().OnButtonClicked.Subscribe(toggle(&FieldDebugActions::ToggleSoftTutorial));
  // Just the Y box has a button, so its click sends the pair: X is read from the neighbouring box
  // at that moment, and editing X alone changes nothing.
  _subscriptions += view.DebugShowFieldY().OnButtonClicked.Subscribe(
      [this](IDebugConsoleTextBoxViewWithButton& y) { _actions.WatchCell(_view.DebugShowFieldX().Text(), y.Text()); });
  _subscriptions +=
      _stateDebuggingModel.OnChangedLog.Subscribe([this] { _view.SetLogText(_stateDebuggingModel.DebugLog()); });
  // Shows the current state at once; otherwise the labels would be the template's until the first
  // click.
  UpdateText();
}

void FieldDebugConsoleTab::UpdateText() {
  // The box repeats the label's last word, which a narrow page cuts off.
  auto show = [](IDebugConsoleTextBoxViewWithButton& box, const std::string& label) {
    box.SetLabel(label);
    // For a label ending in " off" the box shows "off". With no space in the label, rfind gives
    // npos, adding 1 wraps it to 0, and the whole label is shown.
    box.SetText(label.substr(label.rfind(' ') + 1));
  };
  show(_view.FieldShowButton(), _actions.FieldShowLabel());
  show(_view.DamageShowButton(), _actions.DamageShowLabel());
  show(_view.SoftTutorialButton(), _actions.SoftTutorialLabel());
}

// Has to run before any cell is drawn. If the factory gives no layer, the pointer stays null and
// the drawing methods below do nothing, so the level plays on without the overlay.
void FieldDebugView::Initialize(board::ITileMapLayerFactory& layerFactory, board::ITilemapTileProvider& tileProvider) {
  _tileProvider = &tileProvider;
  _layer = layerFactory.CreateAnimatedLayer();
  if (!_layer) return;
  _layer->Transform().SetParent(&Owner(), false);
  // At the view's origin, so moving the view in StartDraw moves the layer with it.
  _layer->Transform().GetTransform().localPosition = {};
  // Over the blocks, so a locked cell reads red whatever lies in it.
  _layer->SetSortingLayer("Effects");
  _layer->SetSortingOrder(0);
}

// The tint is sent straight away and does not wait for the tile, which Set may receive later.
void FieldDebugView::SetTileColor(board::Vector2Int position, engine::Color color) {
  Set(position, true);
  if (_layer) _layer->SetColor(position, color);
}

void FieldDebugView::Set(board::Vector2Int index, bool value) {
  if (!value || !_layer || !_tileProvider) return;
  // The tile may come later, when the view may be gone.
  _tileProvider->GetTile(board::ETilemapTileType::FieldDebug, 0,
                         [self = Owner().Weak(this), index](const board::TileAsset* tile) {
                           // The weak handle is tested first, because the layer may be read only
                           // while the view still exists. A null tile leaves the cell as it was.
                           if (self && tile && self->_layer) self->_layer->SetTile(index, *tile);
                         });
}

void FieldDebugView::SetColor(engine::Color color) {
  if (_layer) _layer->SetColor(color);
}

void FieldDebugView::Clear() {
  if (_layer) _layer->Clear();
}

FieldDebugViewController::FieldDebugViewController(board::IBlockViewFactory& blockViewFactory,
                                                   board::ITilemapTileProvider& tileProvider,
                                                   board::ITileMapLayerFactory& tileMapLayerFactory)
    : _blockViewFactory(blockViewFactory), _tileProvider(tileProvider), _tileMapLayerFactory(tileMapLayerFactory) {}

// Comes before StartDraw and Show, which both do nothing while there is no view. The view is held
// by a plain pointer and is not deleted here.
void FieldDebugViewController::InitView(board::ILevelViewTransform& root) {
  _view = board::CreateLayerView<FieldDebugView>(_blockViewFactory, Template, root.ViewRoot());
  if (_view) _view->Initialize(_tileMapLayerFactory, _tileProvider);
}

// Prepares the overlay for a newly drawn level: marks of the former one are cleared, then the view
// moves to the board's position. The level itself is not read, as cells are marked later through
// Show.
void FieldDebugViewController::StartDraw(const board::ILevelModel&, engine::Vec3 positionForTilemap) {
  if (!_view) return;
  _view->Clear();
  _view->Owner().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  // The world position above takes x and y only, so the depth is written separately, relative to
  // the parent.
  _view->Owner().GetTransform().localPosition.z = positionForTilemap.z;
}

// Hiding takes the same path as showing and also asks for the tile, so the two differ in tint
// alone.
void FieldDebugViewController::Show(board::Vector2Int position, bool isShow) {
  if (_view) _view->SetTileColor(position, isShow ? kColorLock : kTransparent);
}

// ---- Info ----

// Every "Line<n>" the template holds, from 1 on: their number is the most lines it shows.
void DebugConsoleGeneralInfoTabView::BindView(std::string_view templateName) {
  // The first missing number ends the search: with "Line1", "Line2" and "Line4" in the template,
  // two widgets are found.
  for (int n = 1; Owner().FindDeep("Line" + std::to_string(n)); ++n)
    _textViews.push_back(&Widget<DebugConsoleReadOnlyTextView>("Line" + std::to_string(n), templateName));
}

DebugConsoleGeneralInfoTabViewBuilder::DebugConsoleGeneralInfoTabViewBuilder(
    std::vector<IDebugConsoleReadOnlyTextView*> textViews, std::vector<IDebugConsoleGeneralInfoGenerator*> infoEntities)
    : _textViews(std::move(textViews)), _infoEntities(std::move(infoEntities)) {}

// Starts a new count each time the page opens and lets every generator write at the shared
// position. With five widgets and generators giving two lines and one, the count ends at 3 and
// widgets 3 and 4 are hidden. A late answer of four lines then fills those two, showing them
// again, and its last two lines are dropped.
void DebugConsoleGeneralInfoTabViewBuilder::Build() {
  // Shared by every generator of this build, also by one that answers later.
  auto counter = std::make_shared<std::size_t>(0);
  // The callback points at this builder's own list, so the builder must still exist when a late
  // generator answers.
  const std::vector<IDebugConsoleReadOnlyTextView*>* widgets = &_textViews;
  const GeneralInfoCallback fill = [counter, widgets](const std::vector<GeneralInfoData>& lines) {
    for (const GeneralInfoData& line : lines) {
      // Once the page is full, the remaining lines of this generator and of those after it end
      // here.
      if (*counter >= widgets->size()) return;
      IDebugConsoleReadOnlyTextView& widget = *(*widgets)[*counter];
      // The widget may have been hidden by an earlier build, or by this one before a late answer.
      widget.SetVisible(true);
      widget.SetLabel(line.Name);
      widget.SetContent(line.Value);
      ++*counter;
    }
  };
  for (IDebugConsoleGeneralInfoGenerator* generator : _infoEntities) generator->CreateData(fill);
  // Has to follow the loop above, when the count covers all generators that answered at once.
  for (std::size_t i = *counter; i < _textViews.size(); ++i) _textViews[i]->SetVisible(false);
}

// ---- installers ----

void CoreDebugConsoleTabInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<CoreDebugConsoleTabView>(scope, root, "debug/core_tab");
  BindCoreDebugConsolePanel(scope, root);
  scope.Bind<CoreBoardDebugActions>().AsSelf();
  // Bound as a disposable too, the interface through which its subscriptions are dropped.
  scope.Bind<CoreDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
}

void FieldDebugInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<FieldDebugConsoleTabView>(scope, root, "debug/field_debug_tab");
  scope.Bind<StateDebuggingModel>().As<IStateDebuggingModel, engine::IDisposable>();
  // One object under two interfaces: level drawing reaches it as ILevelViewInitialize to create
  // and place the overlay, and cells are marked through IFieldDebugViewController.
  scope.Bind<FieldDebugViewController>().As<IFieldDebugViewController, board::ILevelViewInitialize>();
  // The tab does not ask for this controller or the next one, so NonLazy has them created without
  // anyone resolving them.
  scope.Bind<FieldDebugTileController>().AsSelf().NonLazy();
  scope.Bind<FieldDebugInfoController>().AsSelf().NonLazy();
  scope.Bind<FieldDebugConsoleTab>().As<IDebugConsoleTab, engine::IDisposable>();
}

void CommonDebugConsoleGeneralInfoInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<DebugConsoleGeneralInfoTabView>(scope, root, "debug/info_tab");
  scope.Bind<DebugConsoleGeneralInfoTab>().As<IDebugConsoleTab>();
  // The builder takes two plain lists, which a factory has to collect from the scope. It does so
  // when the builder is resolved, so the generators bound further down are found as well.
  scope.Bind<DebugConsoleGeneralInfoTabViewBuilder>().As<IDebugConsoleGeneralInfoTabViewBuilder>().FromFactory(
      [](engine::di::Scope& s) {
        return std::make_unique<DebugConsoleGeneralInfoTabViewBuilder>(
            s.Resolve<DebugConsoleGeneralInfoTabView>().TextViews(), s.ResolveAll<IDebugConsoleGeneralInfoGenerator>());
      });
  // The quest lines where the scene has the days' settings (the home scene).
  if (scope.HasBinding<meta::IDaySettingsProvider>())
    scope.Bind<QuestsInfo>().As<IDebugConsoleGeneralInfoGenerator, engine::IDisposable>();
  scope.Bind<FeatureUnlockLevelInfo>().As<IDebugConsoleGeneralInfoGenerator>();
  scope.Bind<GameVersionInfo>().As<IDebugConsoleGeneralInfoGenerator>();
  scope.Bind<CohortInfo>().As<IDebugConsoleGeneralInfoGenerator>();
  scope.Bind<AnalyticsInfo>().As<IDebugConsoleGeneralInfoGenerator>();
}

void CoreDebugTabsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // The names are separate strings, so renaming a class does not rename its entry here; the same
  // goes for the installers below.
  RegisterDebugConsoleView<CoreDebugConsoleTabView>(templates, "CoreDebugConsoleTabView");
  RegisterDebugConsoleView<FieldDebugConsoleTabView>(templates, "FieldDebugConsoleTabView");
  RegisterDebugConsoleView<FieldDebugView>(templates, "FieldDebugView");
  RegisterDebugConsoleView<DebugConsoleGeneralInfoTabView>(templates, "DebugConsoleGeneralInfoTabView");
}

void CoreDebugTabsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  RegisterDebugSceneInstaller(registry, context, "CoreDebugConsoleTabInstaller", CoreDebugConsoleTabInstaller);
  RegisterDebugSceneInstaller(registry, context, "FieldDebugInstaller", FieldDebugInstaller);
  RegisterDebugSceneInstaller(registry, context, "CommonDebugConsoleGeneralInfoInstaller",
                              CommonDebugConsoleGeneralInfoInstaller);
}

}  // namespace debug

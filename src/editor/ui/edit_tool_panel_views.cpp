// The edit tools' panels, each bound from its template, and the factory that makes them.
//
// Sections:
//   the panels' common part           parts bound by path; a view discarded leaves its layouts at once
//   size                              the level's width and height fields
//   one entry of a generator's table  one spawn row of the data panel
//   generators                        the spawners panel: colour strip, blocks, rows
//   colours of random ice bombs       the chip colours panel
//   plaid                             width, height and amount fields, the goals panel
//   special spawning                  count, generator and the icon list
//   portal                            the portal tool's pending ends and numbered markers
//   the factory                       the panel each tool shows while it is selected

#include "editor/ui/edit_tool_panel_views.h"

#include <utility>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/loop/spawning/presentation/special_spawning_views.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "editor/drawing/level_drawing.h"
#include "editor/tools/block_icon_providers.h"
#include "editor/ui/drawing_widgets.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/windows/template_view.h"

namespace editor {

namespace {

// Binds the edit tools' panels to the named parts of their templates, fills them with texts, icons
// and rows, and passes what the user does back to the tools as events carrying an index, a type or
// a text. The factory at the end takes each panel view from the widget factory or a template,
// gives it the shared context and puts it in a scrolling area; that context must be set before a
// panel builds child widgets or fetches pictures. Lists are replaced as a whole on every update,
// so an index in an event means a position in the last list given. The portal view keeps weak
// references to objects in the scene instead.
constexpr const char* kSmallButton = "editor/widgets/small_button";
constexpr engine::Color kRow{0xFF, 0xF4, 0xE0, 0xFF};
constexpr engine::Color kRowSelected{0x9B, 0xE3, 0xC5, 0xFF};

// Out of every layout at once; freed at the frame's end.
void Discard(engine::GameObject& object) {
  // Destroying takes effect only at the end of the frame, so the object is switched off first;
  // otherwise a list rebuilt in the same frame would be laid out together with the old entries.
  object.SetActive(false);
  object.Destroy();
}

// The vectors hold plain pointers that the scene's objects own, so the vector is emptied in the
// same call and no pointer is left to an object about to be freed.
template <typename View>
void DiscardAll(std::vector<View*>& views) {
  for (View* view : views) Discard(view->Owner());
  views.clear();
}

// Spawn rows are known here only by their interface, which gives its object through Transform()
// and has no Owner(), so they need an overload of their own.
void DiscardAll(std::vector<IBlockSpawningDataView*>& rows) {
  for (IBlockSpawningDataView* row : rows) Discard(row->Transform());
  rows.clear();
}

IInputFieldView& SpawnField(IBlockSpawningDataView& row, ESpawnDataField field) {
  switch (field) {
    case ESpawnDataField::Weight: return row.WeightField();
    case ESpawnDataField::Required: return row.RequiredField();
    case ESpawnDataField::Count: return row.CountField();
  }
  // Reached only by a value outside the three enumerators; it then falls back to the weight field,
  // as the function must return a reference.
  return row.WeightField();
}

// From bytes 0..255 to floats 0..1: 255 becomes 1.0 and 51 becomes 0.2.
EditorColor ToEditorColor(engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Finds a child widget and binds that widget's own parts at once, so the caller can already use
// it, for instance to set a button's text, inside its own BindParts.
template <typename T>
T& BoundPart(engine::GameObject& root, std::string_view path, std::string_view templateName) {
  auto& part = engine::BindChildComponent<T>(root, path, templateName);
  part.BindView(templateName);
  return part;
}

}  // namespace

// ---- the panels' common part ----

void EditToolPanelView::DisposePanel() { Discard(Owner()); }

template <typename View>
View& EditToolPanelView::Make(std::string_view templateName, IPanelView& panel) {
  // Made without a parent in the panel's own scene, then handed to `panel`, which places it.
  // Context() dereferences a pointer that Setup fills, so this must not run before Setup.
  View& view = ui::InstantiateTemplateView<View>(Context().templates, templateName, Owner().GetScene(), nullptr);
  panel.AttachChild(view.Owner());
  return view;
}

// ---- size ----

template <typename Interface>
void WidthHeightPanelView<Interface>::BindParts(std::string_view templateName) {
  _width = &BoundPart<InputFieldView>(Owner(), "Fields/WidthField", templateName);
  _height = &BoundPart<InputFieldView>(Owner(), "Fields/HeightField", templateName);
}

template <typename Interface>
void WidthHeightPanelView<Interface>::SetTitle(const std::string& text) {
  // The title is optional: with no such child, or no text component on it, the call does nothing.
  if (engine::GameObject* title = this->Owner().Find("Title"))
    if (auto* label = title->GetComponent<engine::UiText>()) label->SetText(text);
}

// The template's member functions are defined in this file, so other files can link only against
// the instantiations listed here. A panel for another tool interface needs its own line.
template class WidthHeightPanelView<ISizeEditPanelView>;
template class WidthHeightPanelView<IMarkGeneratorEditPanelView>;

// ---- one entry of a generator's table ----

void BlockSpawningDataView::BindParts(std::string_view templateName) {
  _select = &Part<engine::Button>("", templateName);
  // May be null; SetSelected checks for it, and a row without a background still remembers whether
  // it is selected.
  _background = Owner().GetComponent<engine::UiImage>();
  _icon = &Part<engine::UiImage>("Icon", templateName);
  _remove = &BoundPart<ButtonView>(Owner(), "RemoveButton", templateName);
  _remove->SetText("X");
  // The slots are fixed: WeightField, RequiredField and CountField return 0, 1 and 2, and Field
  // uses the enum's numeric value as the index. The enum's order and these three lines must change
  // together.
  _fields[0] = &BoundPart<InputFieldView>(Owner(), "WeightField", templateName);
  _fields[1] = &BoundPart<InputFieldView>(Owner(), "RequiredField", templateName);
  _fields[2] = &BoundPart<InputFieldView>(Owner(), "CountField", templateName);
}

InputFieldView& BlockSpawningDataView::Field(ESpawnDataField field) { return *_fields[static_cast<int>(field)]; }

void BlockSpawningDataView::SetSelected(bool selected) {
  _selected = selected;
  if (_background) _background->SetColor(selected ? kRowSelected : kRow);
}

void BlockSpawningDataView::SetIcon(const std::string& sprite) { _icon->SetSprite(sprite); }

const std::string& BlockSpawningDataView::Icon() const { return _icon->Sprite(); }

void BlockSpawningDataView::Click() {
  // Raises the event by hand, so the interactable check has to be made here: a click on a disabled
  // row does nothing.
  if (_select->IsInteractable()) _select->OnClick.Raise();
}

// ---- generators ----

void SpawnersEditPanelView::BindParts(std::string_view templateName) {
  _strip = &Part<engine::UiImage>("ColorStrip", templateName);
  _colorsPanel = &BoundPart<PanelWithGridView>(Owner(), "ColorStrip/ColorsPanel", templateName);
  _add = &BoundPart<ButtonView>(Owner(), "ColorStrip/AddGeneratorButton", templateName);
  _removeGenerator = &BoundPart<ButtonView>(Owner(), "ColorStrip/RemoveGeneratorButton", templateName);
  _blocksPanel = &BoundPart<PanelWithGridView>(Owner(), "BlocksPanel", templateName);
  _dataPanel = &BoundPart<PanelView>(Owner(), "DataScroll/Viewport/DataPanel", templateName);
  // Looked up without binding and allowed to be missing; SetRows checks it before use.
  _header = Owner().Find("DataHeader");
  _add->SetText("+");
  _removeGenerator->SetText("-");
  // The panel raises its own events for its buttons, so a tool subscribes to the panel and needs
  // no access to the buttons.
  _parts += _add->OnClicked.Subscribe([this] { OnAddGeneratorClicked.Raise(); });
  _parts += _removeGenerator->OnClicked.Subscribe([this] { OnRemoveGeneratorClicked.Raise(); });
}

void SpawnersEditPanelView::SetBlockButtons(const std::vector<BlockIconKey>& icons) {
  DiscardAll(_blockButtons);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    auto& button = Make<ButtonView>(kSmallButton, *_blocksPanel);
    button.SetText("");
    button.SetIcon(Context().GetSpriteFor(icons[i]));
    // The index is copied into the handler, as the loop variable is gone by the time of a click.
    // It is the position in `icons`, which the tool must map back to a block.
    _parts +=
        button.OnClicked.Subscribe([this, index = static_cast<std::int32_t>(i)] { OnBlockButtonClicked.Raise(index); });
    _blockButtons.push_back(&button);
  }
}

void SpawnersEditPanelView::SetGeneratorColors(const std::vector<engine::Color>& colors) {
  // The old handlers go before the buttons they listen to, and the new buttons are numbered from 0
  // again, so a handler's id matches the list now shown.
  _generatorClicks.Clear();
  DiscardAll(_generatorButtons);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    auto& button = Make<ButtonView>(kSmallButton, *_colorsPanel);
    button.SetText("");
    button.SetColor(ToEditorColor(colors[i]));
    _generatorClicks +=
        button.OnClicked.Subscribe([this, id = static_cast<std::int32_t>(i)] { OnGeneratorClicked.Raise(id); });
    _generatorButtons.push_back(&button);
  }
}

// Half way to white, so the strip's title reads on any generator's colour.
void SpawnersEditPanelView::SetColor(engine::Color color) {
  // The sum is computed as an int, so 255 + 255 does not wrap in a byte. Each channel lands in
  // 127..255: 0 gives 127, 100 gives 177 and 255 stays 255. The alpha passed in is ignored and the
  // strip is opaque.
  auto soft = [](std::uint8_t c) { return static_cast<std::uint8_t>((c + 255) / 2); };
  _strip->SetColor({soft(color.r), soft(color.g), soft(color.b), 255});
}
// The softened colour as drawn, not the one that was passed to SetColor.
engine::Color SpawnersEditPanelView::StripColor() const { return _strip->GetColor(); }

// Rebuilds the whole table. The first row alone decides whether the header shows, so the rows of
// one call are expected to agree on ShowsFields; an empty list leaves the header as it was.
void SpawnersEditPanelView::SetRows(const std::vector<SpawnDataRow>& rows) {
  // The text handlers below keep plain pointers to the rows' input fields, so they must be dropped
  // before the rows are discarded.
  _rowEvents.Clear();
  DiscardAll(_rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    IBlockSpawningDataView& row = Context().widgets.CreateBlockSpawningDataView();
    _dataPanel->AttachChild(row.Transform());
    row.SetIcon(Context().GetSpriteFor(rows[i].Icon));
    // This array and `texts` are walked with one index and must keep the same order: weight,
    // required, count.
    const std::pair<ESpawnDataField, IInputFieldView*> fields[] = {{ESpawnDataField::Weight, &row.WeightField()},
                                                                   {ESpawnDataField::Required, &row.RequiredField()},
                                                                   {ESpawnDataField::Count, &row.CountField()}};
    const std::string* texts[] = {&rows[i].Weight, &rows[i].Required, &rows[i].Count};
    for (std::size_t f = 0; f < 3; ++f) {
      // The texts are filled in before the handlers are subscribed, so filling a row can't reach
      // OnRowTextEntered. Hidden fields get their text too.
      fields[f].second->SetText(*texts[f]);
      fields[f].second->SetActive(rows[i].ShowsFields);
    }
    row.SetSelected(rows[i].Selected);
    _rowEvents += row.SelectButton().OnClick.Subscribe([this, index] { OnRowClicked.Raise(index); });
    _rowEvents += row.RemoveButton().OnClicked.Subscribe([this, index] { OnRowRemoveClicked.Raise(index); });
    // The init captures copy the field and the input pointer out of the local array, which dies
    // with this pass of the loop. The text is read when the event fires, so the tool gets what
    // stands in the field then.
    for (const auto& [field, input] : fields)
      _rowEvents += input->OnTextEntered.Subscribe(
          [this, index, field = field, input = input] { OnRowTextEntered.Raise(index, field, input->Text()); });
    _rows.push_back(&row);
  }
  // A special generator's sequence has no numbers to head.
  if (_header && !rows.empty()) _header->SetActive(rows.front().ShowsFields);
}

void SpawnersEditPanelView::SetRowText(std::int32_t row, ESpawnDataField field, const std::string& text) {
  // Changes one field in place and keeps the rows and their handlers. Rows outside the table are
  // ignored: with three rows, 0 to 2 are accepted, -1 and 3 are not. The sign is tested before the
  // cast, which would turn -1 into a huge index.
  if (row >= 0 && row < static_cast<std::int32_t>(_rows.size()))
    SpawnField(*_rows[static_cast<std::size_t>(row)], field).SetText(text);
}

// ---- colours of random ice bombs ----

void ChipColorsEditPanelView::BindParts(std::string_view templateName) {
  _colorsPanel = &BoundPart<PanelWithGridView>(Owner(), "ColorsPanel", templateName);
}

void ChipColorsEditPanelView::SetColorButtons(const std::vector<ChipColorButton>& buttons) {
  _clicks.Clear();
  DiscardAll(_buttons);
  _enabled.clear();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto& button = Make<ButtonView>(kSmallButton, *_colorsPanel);
    button.SetText("");
    // A chip's colour serves as the variant in its icon key.
    button.SetIcon(Context().GetSpriteFor({board::EBlockType::CHIP, static_cast<std::int32_t>(buttons[i].Color)}));
    _clicks +=
        button.OnClicked.Subscribe([this, index = static_cast<std::int32_t>(i)] { OnColorClicked.Raise(index); });
    _buttons.push_back(&button);
    // A placeholder that keeps `_enabled` as long as `_buttons`. SetEnabled checks its index
    // against `_buttons` and then writes to `_enabled`, so both entries must exist before the
    // call: for i = 2 both hold three entries and index 2 passes.
    _enabled.push_back(false);
    SetEnabled(static_cast<std::int32_t>(i), buttons[i].Enabled);
  }
}

// Changes only the tint and the remembered flag. The click handler stays, so a greyed button still
// raises OnColorClicked and a tool can switch the colour back on.
void ChipColorsEditPanelView::SetEnabled(std::int32_t button, bool enabled) {
  if (button < 0 || button >= static_cast<std::int32_t>(_buttons.size())) return;
  const auto i = static_cast<std::size_t>(button);
  _enabled[i] = enabled;
  _buttons[i]->SetColor(enabled ? NormalColor : DisabledColor);
}

// ---- plaid ----

void PlaidEditPanelView::BindParts(std::string_view templateName) {
  _width = &BoundPart<InputFieldView>(Owner(), "Fields/WidthField", templateName);
  _height = &BoundPart<InputFieldView>(Owner(), "Fields/HeightField", templateName);
  _amount = &BoundPart<InputFieldView>(Owner(), "Fields/AmountField", templateName);
  _goalsPanel = &BoundPart<PanelWithGridView>(Owner(), "GoalsPanel", templateName);
}

void PlaidEditPanelView::SetTexts(const std::string& width, const std::string& height, const std::string& amount) {
  _width->SetText(width);
  _height->SetText(height);
  _amount->SetText(amount);
}

// Without a goal icon provider the buttons are still made and can be clicked; they just get no
// picture.
void PlaidEditPanelView::SetGoalButtons(const std::vector<board::EGoalType>& goals) {
  _clicks.Clear();
  DiscardAll(_goalButtons);
  for (std::size_t i = 0; i < goals.size(); ++i) {
    // The factory returns an interface, but the panel needs the concrete widget for its Owner(). A
    // factory that returned another class would make this cast throw std::bad_cast.
    auto& button = dynamic_cast<BlockDrawingToolView&>(Context().widgets.CreateDrawingTool());
    _goalsPanel->AttachChild(button.Owner());
    button.SetSelected(false);
    // The icon may come after the panel is gone.
    if (auto* icons = Context().goalIcons)
      icons->GetSpriteAsync(goals[i], [weak = button.Owner().Weak(&button)](const std::string& sprite) {
        if (auto* b = weak.Get()) b->SetIcon(sprite);
      });
    _clicks += button.OnClicked.Subscribe([this, index = static_cast<std::int32_t>(i)] { OnGoalClicked.Raise(index); });
    _goalButtons.push_back(&button);
  }
}

void PlaidEditPanelView::SetSelectedGoalButton(std::int32_t button) {
  // Visits every button, so the previous choice is cleared in the same pass. With three buttons, 1
  // gives off, on, off; an index that matches none, such as -1, switches all of them off.
  for (std::size_t i = 0; i < _goalButtons.size(); ++i)
    _goalButtons[i]->SetSelected(static_cast<std::int32_t>(i) == button);
}

// ---- special spawning ----

namespace {

// Used both for the panel's own icon button and for the entries of the list. The picture arrives
// through a callback that may come after the button is gone, hence the weak reference.
void ShowSpawnIcon(board::IIconProvider* icons, ButtonView& button, board::EIconType type) {
  // No picture: a mark says an icon is still to be chosen.
  if (!icons || type == board::EIconType::None) {
    // The panel's icon button is reused from one icon to the next, so the former picture has to be
    // removed before the mark is shown.
    button.SetIcon("");
    button.SetText("?");
    return;
  }
  icons->GetSpriteAsync(type, [weak = button.Owner().Weak(&button)](const std::string& sprite) {
    if (auto* b = weak.Get()) {
      b->SetIcon(sprite);
      // The mark also stands in for an icon whose picture could not be named; a found picture
      // removes a mark left from before.
      b->SetText(sprite.empty() ? "?" : "");
    }
  });
}

}  // namespace

void SpecialSpawningEditPanelView::BindParts(std::string_view templateName) {
  _count = &BoundPart<InputFieldView>(Owner(), "Settings/Count", templateName);
  _generator = &BoundPart<InputToogleView>(Owner(), "Settings/Generator", templateName);
  _iconButton = &BoundPart<ButtonView>(Owner(), "Settings/IconButton", templateName);
  _dataPanel = &BoundPart<PanelWithGridView>(Owner(), "DataPanel", templateName);
  _generator->SetLabel("Hand over");
  _iconButton->SetText("?");
  // The handler reads the field when the event fires and passes the raw text on; parsing it is up
  // to the tool.
  _parts += _count->OnTextEntered.Subscribe([this] { OnCountEntered.Raise(_count->Text()); });
  _parts += _generator->OnChangeTooglee.Subscribe([this](bool isOn) { OnGeneratorToggled.Raise(isOn); });
  _parts += _iconButton->OnClicked.Subscribe([this] { OnIconButtonClicked.Raise(); });
}

void SpecialSpawningEditPanelView::SetIcon(board::EIconType icon) {
  ShowSpawnIcon(Context().spawnIcons, *_iconButton, icon);
}

void SpecialSpawningEditPanelView::ClearIconList() {
  // Handlers first, then buttons, then types. `_iconTypes[i]` is the type of `_iconButtons[i]`, so
  // the two vectors are always emptied together.
  _iconClicks.Clear();
  DiscardAll(_iconButtons);
  _iconTypes.clear();
}

void SpecialSpawningEditPanelView::ShowIconList() {
  // Makes a second call without a HideIconList in between rebuild the list instead of adding a
  // second set of buttons.
  ClearIconList();
  _iconButton->Owner().SetActive(false);
  _dataPanel->Owner().SetActive(true);
  // The swap has already happened here, so without a provider an empty list is open and
  // HideIconList is still what brings the icon button back.
  if (!Context().spawnIcons) return;
  for (const board::EIconType type : Context().spawnIcons->GetAllTypeIcon()) {
    auto& button = Make<ButtonView>(kSmallButton, *_dataPanel);
    button.SetText("");
    ShowSpawnIcon(Context().spawnIcons, button, type);
    // Carries the type itself rather than a position, so the tool needs no copy of the provider's
    // list.
    _iconClicks += button.OnClicked.Subscribe([this, type] { OnIconChosen.Raise(type); });
    _iconButtons.push_back(&button);
    _iconTypes.push_back(type);
  }
}

// Reverses the swap made by ShowIconList. The entries are discarded, not kept hidden, so each
// opening asks the provider for its types and pictures again.
void SpecialSpawningEditPanelView::HideIconList() {
  ClearIconList();
  _dataPanel->Owner().SetActive(false);
  _iconButton->Owner().SetActive(true);
}

// ---- portal ----

namespace {

// Takes over a board portal view for the tool: under the tool's root and parked out of sight until
// a cell is set. The position is set after the change of parent, so it holds whatever that change
// does to the transform. If the view is already gone the result is an empty reference, which Place
// ignores.
engine::WeakRef<engine::GameObject> PortalEnd(engine::GameObject& root, engine::WeakRef<board::BlockPortalView> view) {
  auto* end = view.Get();
  if (!end) return {};
  end->Object().SetParent(&root, false);
  end->Object().SetWorldPosition({PortalEditView::HiddenPosition.x, PortalEditView::HiddenPosition.y});
  return end->Object().Weak();
}

}  // namespace

PortalEditView::PortalEditView(engine::Scene& scene, ILevelDrawingRoot& drawing, ILevelEditorUIElementsFactory& widgets,
                               board::IBlockPortalViewFactory& portals)
    : _drawing(drawing), _widgets(widgets) {
  // One object holds everything this view shows, so moving or discarding it covers the ends and
  // the markers together.
  auto& root = scene.CreateObject("_PortalEditTool");
  drawing.AttachChild(root);
  _root = root.Weak();
  _in = PortalEnd(root, portals.CreateViewPortalIn());
  _out = PortalEnd(root, portals.CreateViewPortalOut());
}

// Does nothing more if Dispose was called before, since that leaves `_root` empty.
PortalEditView::~PortalEditView() { Dispose(); }

void PortalEditView::Place(engine::WeakRef<engine::GameObject>& end, std::optional<board::Vector2Int> cell) {
  auto* object = end.Get();
  if (!object) return;
  // An end is hidden by moving it, not by switching it off: no cell sends it to HiddenPosition,
  // and the next cell brings the same object back.
  const engine::Vec3 p = cell ? _drawing.TransformPosition(*cell) : HiddenPosition;
  object->SetWorldPosition({p.x, p.y});
}

void PortalEditView::ShowPendingIn(std::optional<board::Vector2Int> cell) { Place(_in, cell); }
void PortalEditView::ShowPendingOut(std::optional<board::Vector2Int> cell) { Place(_out, cell); }

void PortalEditView::ShowMarkers(const std::vector<PortalMarker>& markers) {
  // Every call replaces the full set of markers. The old ones go before the root is checked, so
  // after Dispose the call leaves an empty list and creates nothing.
  DisposeMarkers();
  auto* root = _root.Get();
  if (!root) return;
  for (const PortalMarker& marker : markers) CreateMarker(*root, marker);
}

void PortalEditView::DisposeMarkers() {
  for (auto& marker : _markers)
    if (auto* m = marker.Get()) Discard(*m);
  _markers.clear();
}

void PortalEditView::CreateMarker(engine::GameObject& root, const PortalMarker& marker) {
  IPortalMarkerView& view = _widgets.CreatePortalMarker();
  view.SetText(marker.Text);
  auto& object = view.Transform();
  object.SetParent(&root, false);
  const engine::Vec3 p = _drawing.TransformPosition(marker.Cell);
  // The offset is added in world space after the cell's position is found: a cell at y = 2.0 with
  // OffsetY 0.5 puts the number at 2.5. Set after the parent, so the change of parent can't shift
  // it.
  object.SetWorldPosition({p.x, p.y + marker.OffsetY});
  _markers.push_back(object.Weak());
}

std::vector<std::string> PortalEditView::MarkerTexts() const {
  std::vector<std::string> texts;
  // Markers whose object is gone or has no text component are skipped, so the result can be
  // shorter than the list and its positions need not match the markers'.
  for (const auto& marker : _markers)
    if (auto* m = marker.Get())
      if (auto* text = m->GetComponent<engine::TextRenderer>()) texts.push_back(text->Text());
  return texts;
}

void PortalEditView::Dispose() {
  // The ends and markers hang under the root, so discarding it is enough for them.
  if (auto* root = _root.Get()) Discard(*root);
  // The object lives on until the frame's end, so the reference is emptied by hand: Disposed() is
  // true at once, and a later ShowMarkers can't add to a root on its way out.
  _root = {};
  _markers.clear();
}

// ---- the factory ----

std::string EditToolPanelContext::GetSpriteFor(const BlockIconKey& key) const {
  // The provider answers with null for a block that has no picture; callers get an empty string
  // instead and need no check.
  const std::string* sprite = blockIcons.GetSprite(key.BlockType, key.Variant);
  return sprite ? *sprite : std::string();
}

// Every panel keeps a pointer to `_context`, so this factory must outlive the panels it sets up.
// The two icon providers passed as pointers may be null. Nothing is put in the scene yet; the
// panel area waits for the first panel.
EditToolPanelFactory::EditToolPanelFactory(engine::TemplateLibrary& templates, ILevelEditorUIElementsFactory& widgets,
                                           engine::Scene& scene, ILeftMainPanelView& leftMainPanel,
                                           ILevelDrawingRoot& drawing, board::IBlockPortalViewFactory& portals,
                                           const IBlockIconProvider& blockIcons, board::IGoalIconProvider* goalIcons,
                                           board::IIconProvider* spawnIcons)
    : _scene(scene),
      _leftMainPanel(leftMainPanel),
      _drawing(drawing),
      _portals(portals),
      _context{templates, widgets, blockIcons, goalIcons, spawnIcons} {}

// The portal views still held are destroyed here and discard their scene objects. The factory
// keeps no list of the other panels, so those are left to their own Dispose.
EditToolPanelFactory::~EditToolPanelFactory() = default;

IPanelView& EditToolPanelFactory::PanelArea() {
  if (!_area) {
    auto& area = _context.templates.Instantiate(PanelAreaTemplate, _scene, nullptr);
    _leftMainPanel.AttachChild(area);
    // Panels are attached to this inner part, the content that scrolls, while the outer object is
    // what sits in the left main panel. The scroll view may be missing, and Attach checks for
    // that.
    _area = &BoundPart<PanelView>(area, "Viewport/Panels", PanelAreaTemplate);
    _areaScroll = area.GetComponent<engine::ScrollView>();
  }
  return *_area;
}

template <typename View, typename Made>
View& EditToolPanelFactory::Attach(Made& made) {
  // Goes from the tool's interface to the concrete view, which has Setup and Owner(). A widget
  // factory that returned another class would make this throw std::bad_cast before anything is
  // attached.
  auto& view = dynamic_cast<View&>(made);
  // Until this call the view's context pointer is null, so it comes before the tool gets the panel
  // and starts to fill it.
  view.Setup(_context);
  PanelArea().AttachChild(view.Owner());
  // A panel opens at its top.
  if (_areaScroll) _areaScroll->SetNormalizedPosition({0.0f, 1.0f});
  return view;
}

ISizeEditPanelView& EditToolPanelFactory::CreateSizeEditPanel() {
  return Attach<SizeEditPanelView>(_context.widgets.CreateSizeEditPanel());
}
IMarkGeneratorEditPanelView& EditToolPanelFactory::CreateMarkGeneratorEditPanel() {
  return Attach<MarkGeneratorEditPanelView>(_context.widgets.CreateMarkGeneratorEditPanel());
}
ISpawnersEditPanelView& EditToolPanelFactory::CreateSpawnersEditPanel() {
  return Attach<SpawnersEditPanelView>(_context.widgets.CreateSpawnersEditPanel());
}
IChipColorsEditPanelView& EditToolPanelFactory::CreateChipColorsEditPanel() {
  return Attach<ChipColorsEditPanelView>(ui::InstantiateTemplateView<ChipColorsEditPanelView>(
      _context.templates, ChipColorsPanelTemplate, _scene, nullptr));
}
IPlaidEditPanelView& EditToolPanelFactory::CreatePlaidEditPanel() {
  return Attach<PlaidEditPanelView>(_context.widgets.CreatePlaidEditPanel());
}
ISpecialSpawningEditPanelView& EditToolPanelFactory::CreateSpecialSpawningEditPanelView() {
  return Attach<SpecialSpawningEditPanelView>(_context.widgets.CreateSpecialSpawningEditPanelView());
}

IPortalEditView& EditToolPanelFactory::CreatePortalEditView() {
  // A disposed view's object is gone; its holder goes with the next one.
  std::erase_if(_portalViews, [](const auto& view) { return view->Disposed(); });
  // These views are owned here, unlike the panels. Each is allocated on its own, so growth of the
  // vector doesn't move it and references given out earlier stay valid. A disposed view is erased
  // on the next call: with A disposed and B in use, the call drops A, keeps B and adds the new
  // one.
  _portalViews.push_back(std::make_unique<PortalEditView>(_scene, _drawing, _context.widgets, _portals));
  return *_portalViews.back();
}

void RegisterEditToolPanels(engine::TemplateLibrary& templates) {
  // The string is the name a template uses for its root component, so it must stay in step with
  // the templates if a class is renamed. A new panel class needs a line here before its template
  // can be instantiated.
  RegisterEditorComponent<SizeEditPanelView>(templates, "SizeEditPanelView");
  RegisterEditorComponent<MarkGeneratorEditPanelView>(templates, "MarkGeneratorEditPanelView");
  RegisterEditorComponent<BlockSpawningDataView>(templates, "BlockSpawningDataView");
  RegisterEditorComponent<SpawnersEditPanelView>(templates, "SpawnersEditPanelView");
  RegisterEditorComponent<ChipColorsEditPanelView>(templates, "ChipColorsEditPanelView");
  RegisterEditorComponent<PlaidEditPanelView>(templates, "PlaidEditPanelView");
  RegisterEditorComponent<SpecialSpawningEditPanelView>(templates, "SpecialSpawningEditPanelView");
}

}  // namespace editor

/*
 * Reads the settings of the front blocker cards, then creates the cards, titles them and plays
 * them on a canvas of their own. The settings text is decoded into plain rows first and copied
 * into typed lists that refuse a blocker listed twice. The factory turns an id into a card made
 * from its template; the builder then hangs that card on the canvas's attach point and sets its
 * localized title. Views look up their parts once in BindView, which throws when a needed
 * component or clip is missing, and afterwards hold them weakly, so using a destroyed part does
 * nothing.
 */
#include "ui/front_blockers/front_screen_blockers.h"

#include <optional>

#include "contracts/localization/localization.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_animator.h"
#include "engine/ui/ui_text.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/settings_kinds.h"
#include "ui/windows/template_view.h"

namespace ui {

namespace {

std::string IdText(EFrontScreenBlockerId id) { return std::to_string(static_cast<int>(id)); }

// Lets a card's clips fade the whole card: the clip value "groupAlpha" is the alpha of
// the canvas group on the same object.
class GroupAlphaClipTarget : public engine::Component, public engine::IClipValueTarget {
 public:
  // The result tells whether the name is known, not whether anything changed: "groupAlpha" on an
  // object without a CanvasGroup returns true and the value is dropped.
  bool SetClipValue(std::string_view name, float value) override {
    if (name != "groupAlpha") return false;
    if (auto* group = Owner().GetComponent<engine::CanvasGroup>()) group->SetAlpha(value);
    return true;
  }
  std::optional<float> GetClipValue(std::string_view name) const override {
    // An empty result means the name is not handled here. A known name without a CanvasGroup reads
    // as 1.0, fully opaque.
    if (name != "groupAlpha") return std::nullopt;
    auto* group = Owner().GetComponent<engine::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
  }
};

// One row of either list: a text keyed by a front blocker.
struct FrontBlockerRow {
  std::string Text;
  EFrontScreenBlockerId Id = EFrontScreenBlockerId::NewDay;
};

// The settings as they stand in the text. Both lists share one row type, but Text is a template
// name in the first and a localization key in the second. The canvas field, unlike the two fields
// of a row, is not marked required, so its initializer serves as the default.
struct FrontBlockerRows {
  std::string _frontBlockerCanvasView = "ui/front_blockers/canvas";
  std::vector<FrontBlockerRow> _frontScreenBlockerViews;
  std::vector<FrontBlockerRow> _frontScreenBlockerLocalizations;
};

const codec::Record<FrontBlockerRows>& FrontBlockerRowsCodec() {
  // Built on the first call and never deleted, so the returned reference stays valid even while
  // other statics are being destroyed at exit.
  static const auto& rows = *[] {
    constexpr auto required = codec::Presence::Required;
    // Checks the number behind the enum, so a value that IsFrontScreenBlockerId does not accept is
    // refused instead of being carried around as an id without meaning.
    const auto id = Assigned<EFrontScreenBlockerId>(
        [](const EFrontScreenBlockerId& id) { return IsFrontScreenBlockerId(static_cast<std::int32_t>(id)); },
        "front blocker");
    // Both lists use this row layout and differ only in the key of the text: "_screenBlockerView"
    // for templates, "_titleLocalizationKey" for titles.
    auto row = [&](const char* textKey) {
      return codec::Record<FrontBlockerRow>(codec::Rules::Config)
          .Field(textKey, &FrontBlockerRow::Text, codec::NotEmpty(), required)
          .Field("_screenBlockerId", &FrontBlockerRow::Id, id, required);
    };
    return new auto(codec::Record<FrontBlockerRows>(codec::Rules::Config)
                        .Field("_frontBlockerCanvasView", &FrontBlockerRows::_frontBlockerCanvasView, codec::NotEmpty())
                        .Field("_frontScreenBlockerViews", &FrontBlockerRows::_frontScreenBlockerViews,
                               codec::ListOf<FrontBlockerRow>(row("_screenBlockerView")))
                        .Field("_frontScreenBlockerLocalizations", &FrontBlockerRows::_frontScreenBlockerLocalizations,
                               codec::ListOf<FrontBlockerRow>(row("_titleLocalizationKey"))));
  }();
  return rows;
}

// A list's rows in order; a blocker listed twice is refused.
template <typename Data>
engine::Result<void> TakeIdList(const std::vector<FrontBlockerRow>& rows, const char* listKey, std::vector<Data>& out) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Comparing with the rows already taken puts the error on the later duplicate: for ids A, B, A
    // the first two are taken and the error names index 2. The scan is quadratic in the length of
    // the list.
    for (const auto& earlier : out)
      if (earlier.ScreenBlockerId() == rows[i].Id)
        return engine::LoadError::At(codec::Indexed(listKey, i),
                                     "front blocker " + IdText(rows[i].Id) + " is listed twice");
    // Needs a Data type that can be built from the text and the id, in that order.
    out.emplace_back(rows[i].Text, rows[i].Id);
  }
  return {};
}

}  // namespace

// Gives either complete settings or the first error, never partly filled lists. Duplicates are
// looked for within each list separately, so a blocker may stand once in both, and nothing
// requires that a blocker with a view also has a title.
engine::Result<FrontScreenBlockerSettings> ReadFrontScreenBlockerSettings(const std::string& text) {
  auto rows = FrontBlockerRowsCodec().ReadText(text);
  if (!rows) return std::move(rows.Error());
  FrontScreenBlockerSettings settings;
  settings._frontBlockerCanvasView = rows->_frontBlockerCanvasView;
  if (auto read =
          TakeIdList(rows->_frontScreenBlockerViews, "_frontScreenBlockerViews", settings._frontScreenBlockerViews);
      !read)
    return read.Error();
  if (auto read = TakeIdList(rows->_frontScreenBlockerLocalizations, "_frontScreenBlockerLocalizations",
                             settings._frontScreenBlockerLocalizations);
      !read)
    return read.Error();
  return settings;
}

// ---- canvas ----

void FrontBlockerCanvasView::BindView(std::string_view templateName) {
  // Until this has run both weak references are empty, so CanvasScaler() gives null and
  // SetCanvasScalerMatch does nothing.
  auto* canvas = Owner().GetComponent<engine::Canvas>();
  if (!canvas)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': '" + Owner().Name() + "' needs a Canvas beside its view");
  _canvas = Owner().Weak(canvas);
  _attachPoint = engine::BindChild(Owner(), _attachPointPath, templateName).Weak();
}

engine::Canvas* FrontBlockerCanvasView::CanvasScaler() const {
  auto* canvas = _canvas.Get();
  // The match is meaningful only when the canvas scales with the screen size; in any other mode
  // this gives null and a new match is ignored.
  return canvas && canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize ? canvas : nullptr;
}

void FrontBlockerCanvasView::SetCanvasScalerMatch(float match) {
  if (auto* scaler = CanvasScaler()) scaler->SetMatchWidthOrHeight(match);
}

// ---- card ----

void FrontScreenBlockerView::SetNames(std::string titlePath, std::string showingClip, std::string hidingClip) {
  // Has to come before BindView, which looks up the title by this path and checks both clip names.
  _titlePath = std::move(titlePath);
  _showingAnimationClip = std::move(showingClip);
  _hidingAnimationClip = std::move(hidingClip);
}

void FrontScreenBlockerView::BindView(std::string_view templateName) {
  auto* player = Owner().GetComponent<engine::ClipPlayer>();
  if (!player)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': '" + Owner().Name() + "' needs a ClipPlayer beside its view");
  // Checking both clips while binding makes a misspelt name fail here, not later when the card is
  // asked to show or hide.
  for (const std::string* clip : {&_showingAnimationClip, &_hidingAnimationClip})
    if (!player->HasClip(*clip))
      throw engine::TemplateError(
          std::string(templateName), Owner().Name(),
          "template '" + std::string(templateName) + "': the ClipPlayer has no clip '" + *clip + "'");
  _animation = Owner().Weak(player);
  auto& title = engine::BindChildComponent<engine::UiText>(Owner(), _titlePath, templateName);
  _titleText = title.Owner().Weak(&title);
  // The animator has to sit on the title's own object, because SetTitle writes through it and not
  // through the UiText.
  auto* animator = title.Owner().GetComponent<engine::TextAnimator>();
  if (!animator)
    throw engine::TemplateError(std::string(templateName), title.Owner().Name(),
                                "template '" + std::string(templateName) + "': the title '" + _titlePath +
                                    "' needs a TextAnimator beside its UiText");
  _textAnimator = title.Owner().Weak(animator);
}

bool FrontScreenBlockerView::IsAnimationPlaying() const {
  // A destroyed player reads as not playing, so code that waits for the animation to end is not
  // held up by it.
  auto* player = _animation.Get();
  return player && player->IsPlaying();
}

void FrontScreenBlockerView::SetTitle(const std::string& title) {
  auto* animator = _textAnimator.Get();
  if (!animator) return;
  animator->SetText(title);
  animator->Refresh();
}

void FrontScreenBlockerView::PlayShow() {
  // Only starts the clip and returns; IsAnimationPlaying() tells when it has ended.
  if (auto* player = _animation.Get()) player->Play(_showingAnimationClip);
}

void FrontScreenBlockerView::PlayHide() {
  if (auto* player = _animation.Get()) player->Play(_hidingAnimationClip);
}

void FrontScreenBlockerView::SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }

void FrontScreenBlockerView::DestroyView() {
  // The object may already be on its way out when this is called, and then it is not destroyed a
  // second time.
  if (!Owner().IsDestroying()) Owner().Destroy();
}

// ---- factory and builder ----

FrontScreenBlockerViewFactory::FrontScreenBlockerViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                                             const std::vector<FrontScreenBlockerViewData>& views)
    : _templates(templates), _scene(scene) {
  // emplace keeps the first template of an id. Lists from ReadFrontScreenBlockerSettings hold each
  // id once, so the order matters only for lists made elsewhere.
  for (const auto& data : views) _templatesById.emplace(data.ScreenBlockerId(), data.ScreenBlockerView());
}

// Null means either that no template is listed for the id or that its template failed to load;
// only the second case is logged. Build takes a reference, so callers have to check the result
// first.
IFrontScreenBlockerView* FrontScreenBlockerViewFactory::CreateView(EFrontScreenBlockerId id) {
  auto it = _templatesById.find(id);
  if (it == _templatesById.end()) return nullptr;
  try {
    // Created without a parent; the builder's Build attaches the card to the canvas afterwards.
    return &InstantiateTemplateView<FrontScreenBlockerView>(_templates, it->second, _scene, nullptr);
  } catch (const engine::TemplateError& e) {
    // A cutscene step must go on without its card rather than stop the story.
    engine::Log::Error(std::string("FrontScreenBlockerViewFactory: ") + e.what());
    return nullptr;
  }
}

// The canvas view is held weakly because its object can be destroyed before the builder is, by
// Dispose among others. The title keys are indexed by id here so that Build needs just one lookup.
FrontScreenBlockerViewBuilder::FrontScreenBlockerViewBuilder(
    const std::vector<FrontScreenBlockerLocalizationData>& localizations, contracts::ILocalization& localization,
    FrontBlockerCanvasView& frontBlockerCanvasView, ICanvasMatch& canvasMatch)
    : _localization(localization),
      _frontBlockerCanvasView(frontBlockerCanvasView.Owner().Weak(&frontBlockerCanvasView)),
      _canvasMatch(canvasMatch) {
  for (const auto& data : localizations) _localizationKeys.emplace(data.ScreenBlockerId(), data.TitleLocalizationKey());
}

void FrontScreenBlockerViewBuilder::Initialize() {
  // The match is read once per call, so a value that changes later reaches this canvas only
  // through another call.
  if (auto* canvas = _frontBlockerCanvasView.Get())
    canvas->SetCanvasScalerMatch(_canvasMatch.GetCanvasScalerMatch(ECanvasType::ScreenBlocker));
}

void FrontScreenBlockerViewBuilder::Build(IFrontScreenBlockerView& view, EFrontScreenBlockerId id) {
  // The two steps are independent: without a canvas the card keeps its present parent but still
  // gets its title, and a blocker without a localization row is attached with the title it already
  // has.
  if (auto* canvas = _frontBlockerCanvasView.Get()) view.SetParent(canvas->AttachPoint());
  if (auto it = _localizationKeys.find(id); it != _localizationKeys.end()) view.SetTitle(_localization.Get(it->second));
}

void FrontScreenBlockerViewBuilder::Dispose() {
  // Destroys the whole canvas object, not just the view component on it. A second call finds the
  // weak reference empty once the object is gone.
  if (auto* canvas = _frontBlockerCanvasView.Get()) canvas->Owner().Destroy();
}

void RegisterFrontScreenBlockerComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("FrontBlockerCanvasView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              // The attach point has no default, unlike the names of the card
                              // below, and its absence is reported before the component is added.
                              if (!p.Has("attachPoint"))
                                p.Fail("attachPoint", "the child path of the cards' attach point is needed");
                              auto& view = object.AddComponent<FrontBlockerCanvasView>();
                              view.SetAttachPointPath(p.GetString("attachPoint"));
                              return view;
                            });
  library.RegisterComponent("FrontScreenBlockerView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<FrontScreenBlockerView>();
                              // Each name falls back on its own: a template that sets only "title"
                              // to "Card/Title" binds that child and still expects clips called
                              // "Show" and "Hide".
                              view.SetNames(p.GetString("title", "Title"), p.GetString("showClip", "Show"),
                                            p.GetString("hideClip", "Hide"));
                              return view;
                            });
  // The class is local to this file, so other code can put it on an object only through this
  // registered name.
  library.RegisterComponent("GroupAlphaClipTarget",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<GroupAlphaClipTarget>();
                            });
}

}  // namespace ui

// The battle pass's main window: its reward items, the strip's pieces, the strip laid out
// from the season, the rewards' states and clicks, and the window over them.
//
// Sections:
//   helpers                        components found by name, the text a reward item reads
//   reward items                   one reward's icon, background, text, tape and state
//   reward looks                   the visual database file, the blueprints, each line's look
//   the strip's other pieces       the lock marker and its animation, step markers, the bar
//   the strip's model and builder  chunks, tracks and rewards laid out once per season
//   reward presentation            saved states shown, rewards completed, rewards clicked
//   the window's view              binding, scrolling, the golden pass's button
//   the window's controller        each opening: the strip built, points replayed, the timer
//   the window                     opening, closing, buying the golden pass

#include "events/battle_pass/home/presentation/battle_pass_main_window.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/time_texts.h"
#include "contracts/fetchables/fetchables_json.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "meta/collectibles/unique_content.h"
#include "ui/animations/path_animations.h"
#include "ui/windows/screen_blockers.h"

namespace events {

// ---- helpers ----

namespace {

using State = EBattlePassStepState;

// Turns a template without the expected view into an exception that names the template and the
// object. The builders below return references, so they have no null with which to report it.
template <typename T>
T& ComponentOf(engine::GameObject& object, const char* templateName) {
  if (T* component = object.GetComponent<T>()) return *component;
  throw engine::TemplateError(templateName, object.Name(),
                              std::string("template '") + templateName + "' lacks the view the strip needs");
}
using Track = EBattlePassRewardConfigType;

engine::Vec3 WorldOf(const engine::GameObject* object) {
  // A missing object gives the origin, so an effect aimed at it still has a position. The scene's
  // world position has two coordinates; z is always 0 here.
  if (!object) return {};
  const engine::Vec2 world = object->WorldPosition();
  return {world.x, world.y, 0.0f};
}

// Every object of that name below `root`, the root included.
void CollectNamed(engine::GameObject& root, std::string_view name, std::vector<engine::GameObject*>& out) {
  // Parents come before their children and siblings keep their order, so the first entry is the
  // topmost match. Text and IconSprite read that first entry as the item's answer.
  if (root.Name() == name) out.push_back(&root);
  for (const auto& child : root.Children()) CollectNamed(*child, name, out);
}

template <typename T>
std::vector<T*> NamedComponents(engine::GameObject& root, std::string_view name) {
  std::vector<engine::GameObject*> objects;
  CollectNamed(root, name, objects);
  std::vector<T*> found;
  // An object that has the name but not the component is left out. With no match the list is
  // empty, and the setters that loop over it do nothing.
  for (auto* object : objects)
    if (auto* component = object->GetComponent<T>()) found.push_back(component);
  return found;
}

// Without a currency the first line is taken, with one the first line of that currency. The result
// points into the reward's own data and must not outlive it; null means no line fits.
const economy::CurrencyItemData* FirstLine(const BattlePassRewardData& reward,
                                           std::optional<economy::ECurrencyType> currency) {
  for (const auto& line : reward.Data)
    if (!currency || line.Type() == *currency) return &line;
  return nullptr;
}

// The names are those of child objects in the reward templates. Empty has no row, so setting it
// switches off the state views an item has.
constexpr std::pair<State, const char*> kStateViews[] = {
    {State::Opened, "Opened"},       {State::Closed, "Closed"}, {State::Ready, "Ready"},
    {State::Completed, "Completed"}, {State::Locked, "Locked"},
};

}  // namespace

std::string RewardItemText(const BattlePassRewardData& reward, EBattlePassRewardTextFormatType format) {
  // Chests, content and rewards without lines carry no amount. For the rest only the first line
  // counts: an amount of 30 reads "30m" as an infinite currency and "x30" in the default format.
  if (reward.IsChest || reward.IsContent || reward.Data.empty()) return {};
  const std::string amount = std::to_string(reward.Data.front().IntField());
  switch (format) {
    case EBattlePassRewardTextFormatType::UniqueContent: return {};
    case EBattlePassRewardTextFormatType::InfiniteCurrency: return amount + "m";
    default: return "x" + amount;
  }
}

// ---- reward items ----

void AbstractRewardItemView::Initialize(std::string_view) {
  // Binds once; a second call would subscribe to the button again and append the same tapes and
  // state views a second time.
  if (_initialized) return;
  _initialized = true;
  _button = Owner().GetComponent<engine::Button>();
  if (_button)
    _click = _button->OnClick.Subscribe([this] {
      // A button can be tapped before InitRewards has attached its handler, in which case nothing
      // is raised.
      if (OnClick.HasSubscribers()) OnClick.Raise(*this);
    });
  CollectNamed(Owner(), "Tape", _tapes);
  for (const auto& [state, name] : kStateViews)
    if (auto* view = Owner().FindDeep(name)) _stateData.push_back({state, view});
  // A state the template has no child for gets no entry, so SetState in that state leaves the
  // existing state views off. The item then starts as Empty and shows none until UpdateRewards
  // gives it a saved state.
  for (const auto& data : _stateData) _stateViews.emplace(data.State, data.View);
  SetState(State::Empty);
}

void BattlePassRewardItemView::Initialize(std::string_view templateName) {
  // Asked before the base runs, because the base sets the flag itself. After the base call the
  // test would always be true, and the icons, backs and labels would never be collected.
  if (IsInitialized()) return;
  AbstractRewardItemView::Initialize(templateName);
  _icons = NamedComponents<engine::UiImage>(Owner(), "Icon");
  _backs = NamedComponents<engine::UiImage>(Owner(), "Back");
  _texts = NamedComponents<engine::UiText>(Owner(), "Amount");
}

void BattlePassRewardItemStateView::Activate(bool active) {
  // The object is switched before the hook runs, so Show works on an active object and Hide on one
  // already switched off.
  Owner().SetActive(active);
  active ? Show() : Hide();
}

void BattlePassRewardItemStateView::PlayClip(const std::string& name) {
  auto* clips = Owner().GetComponent<engine::ClipPlayer>();
  if (!clips || name.empty()) return;
  // Whatever was playing is stopped first, so the named clip does not start on top of it. An item
  // without a player, or a state without a clip name, never gets here.
  clips->Stop();
  clips->Play(name);
}

void AbstractRewardItemView::SetState(EBattlePassStepState state) {
  // The state is remembered even when no view stands for it. Of the views found, only the one for
  // this state is on; a view with its own component gets its Show or Hide, a plain object is just
  // switched.
  _state = state;
  for (auto& [viewState, view] : _stateViews) {
    if (auto* stateView = view->GetComponent<BattlePassRewardItemStateView>())
      stateView->Activate(viewState == state);
    else
      view->SetActive(viewState == state);
  }
}

void BattlePassRewardItemView::SetIcon(const std::string& sprite) {
  // An empty name hides the pictures and leaves the last sprite in place, so no image is ever
  // given an empty sprite name.
  SetEnableIcon(!sprite.empty());
  if (!sprite.empty())
    for (auto* icon : _icons) icon->SetSprite(sprite);
}

void BattlePassRewardItemView::SetEnableIcon(bool isOn) {
  for (auto* icon : _icons) icon->Owner().SetActive(isOn);
}

void BattlePassRewardItemView::SetBack(const std::string& sprite) {
  SetEnableBack(!sprite.empty());
  if (!sprite.empty())
    for (auto* back : _backs) back->SetSprite(sprite);
}

void BattlePassRewardItemView::SetEnableBack(bool isOn) {
  for (auto* back : _backs) back->Owner().SetActive(isOn);
}

void BattlePassRewardItemView::SetText(const std::string& text) {
  for (auto* label : _texts) {
    label->SetText(text);
    // An empty text hides the label too, together with whatever hangs below it in the template.
    label->Owner().SetActive(!text.empty());
  }
}

void AbstractRewardItemView::EnableTape(bool isOn) {
  for (auto* tape : _tapes) tape->SetActive(isOn);
}

std::string BattlePassRewardItemView::Text() const { return _texts.empty() ? std::string() : _texts.front()->Text(); }
bool AbstractRewardItemView::TapeShown() const {
  return std::any_of(_tapes.begin(), _tapes.end(), [](auto* tape) { return tape->ActiveSelf(); });
}
std::string BattlePassRewardItemView::IconSprite() const {
  // Answers for what the player sees: a hidden icon reads as empty although its image may still
  // hold a sprite. Only the first icon is asked.
  return _icons.empty() || !_icons.front()->Owner().ActiveSelf() ? std::string() : _icons.front()->Sprite();
}

void BattlePassFinalRewardItemView::Initialize(std::string_view templateName) {
  AbstractRewardItemView::Initialize(templateName);
  // A flag of its own is needed, since the base call above has already set the shared one and
  // IsInitialized could no longer tell a first call from a repeat.
  if (!_premiumBound) {
    _premiumBound = true;
    _premiumButton = Owner().FindDeep("ButtonShowPremium");
    if (auto* object = _premiumButton)
      if (auto* button = object->GetComponent<engine::Button>())
        _premiumClick = button->OnClick.Subscribe([this] {
          if (OnPremiumClick.HasSubscribers()) OnPremiumClick.Raise();
        });
  }
  // Stands outside the guard, so each Initialize drops the event's earlier subscribers, while the
  // link from the button to the event is made only once.
  OnPremiumClick.Clear();
}

void BattlePassFinalRewardItemView::SetPremiumButton(bool visible) {
  engine::SetActiveIfPresent(_premiumButton, visible);
}

// ---- reward looks ----

namespace {

std::string ReadWholeFile(const std::string& path) {
  // A file that cannot be opened gives an empty string and no error here, so the parse in the
  // callers is the only place where the failure can show.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

BattlePassRewardVisualDatabaseAsset LoadRewardVisualDatabase(const std::string& path) {
  namespace codec = engine::record_codec;
  using Icon = BattlePassRewardVisualIconInfo;
  using Back = BattlePassRewardVisualBackgroundInfo;
  using Asset = BattlePassRewardVisualDatabaseAsset;
  // The three codecs are built on the first call and never destroyed, so no order of destruction
  // at program exit can matter. The two entry codecs must exist before the file codec, whose lists
  // are made from them. The quoted names are the file's keys and have to change together with the
  // data.
  static const auto& icon =
      *new auto(codec::Record<Icon>(codec::Rules::Content)
                    .Field("AssetType", &Icon::AssetType)
                    .Field("AssetRef", &Icon::AssetRef, contracts::AtlasedSpriteReferenceCodec()));
  static const auto& back =
      *new auto(codec::Record<Back>(codec::Rules::Content)
                    .Field("AssetType", &Back::AssetType)
                    .Field("AssetRef", &Back::AssetRef, contracts::AtlasedSpriteReferenceCodec()));
  static const auto& file =
      *new auto(codec::Record<Asset>(codec::Rules::Content)
                    .Field("iconVariants", &Asset::iconVariants, codec::ListOf<Icon>(icon))
                    .Field("backgroundVariants", &Asset::backgroundVariants, codec::ListOf<Back>(back)));
  Asset read;
  if (auto result = file.ReadTextInto(ReadWholeFile(path), read); !result) {
    engine::Log::Error(path + ": " + result.Error().field + ": " + result.Error().reason +
                       "; the rewards show their templates' pictures");
    // A fresh, empty database is returned, not the one being read, which may be half filled when
    // the error occurs.
    return {};
  }
  return read;
}

BattlePassRewardVisualProvider::BattlePassRewardVisualProvider(const BattlePassRewardVisualDatabaseAsset& database,
                                                               contracts::IFetchablesAtlasedController& sprites)
    : _loads(sprites) {
  // The maps keep the first entry of a type, because emplace refuses a second. A duplicate is
  // therefore an error in the log and not a crash, and the order of the file decides which picture
  // is used.
  for (const auto& entry : database.Icons())
    if (!_icons.emplace(entry.AssetType, entry.AssetRef).second)
      engine::Log::Error("BattlePassRewardVisualProvider: icon type " +
                         std::to_string(static_cast<int>(entry.AssetType)) + " is listed twice; the first is kept");
  for (const auto& entry : database.Backgrounds())
    if (!_backgrounds.emplace(entry.AssetType, entry.AssetRef).second)
      engine::Log::Error("BattlePassRewardVisualProvider: background type " +
                         std::to_string(static_cast<int>(entry.AssetType)) + " is listed twice; the first is kept");
}

void BattlePassRewardVisualProvider::Load(const contracts::AssetReferenceAtlasedSprite* reference,
                                          const BattlePassSpriteCallback& callback) {
  _loads.Load(reference, callback);
}

void BattlePassRewardVisualProvider::GetIcon(EBattlePassRewardIconConfigType type,
                                             const BattlePassSpriteCallback& callback) {
  const auto it = _icons.find(type);
  // A type the database does not list travels on as a null reference together with the callback,
  // so both cases end in the same loader and this class makes no answer of its own.
  Load(it == _icons.end() ? nullptr : &it->second, callback);
}

void BattlePassRewardVisualProvider::GetBackground(EBattlePassRewardBackgroundConfigType type,
                                                   const BattlePassSpriteCallback& callback) {
  const auto it = _backgrounds.find(type);
  Load(it == _backgrounds.end() ? nullptr : &it->second, callback);
}

void BattlePassRewardVisualProvider::Dispose() { _loads.Release(); }

const std::string& BattlePassRewardBlueprintDatabaseAsset::GetBlueprint(EBattlePassRewardBlueprintType kind) const {
  // The method returns a reference, so the empty answer needs a string that outlives the call. An
  // empty name means there is no template, and CreateRewardItem then makes no item.
  static const std::string none;
  using K = EBattlePassRewardBlueprintType;
  switch (kind) {
    case K::Free: return freeRewardBlueprint;
    case K::FreeInfinite: return freeInfRewardBlueprint;
    case K::Premium: return paidRewardBlueprint;
    case K::PremiumInfinite: return premiumInfRewardBlueprint;
    case K::Final: return finalRewardBlueprint;
    case K::PremiumContent: return premiumContentRewardBlueprint;
    case K::FreeContent: return freeContentRewardBlueprint;
    default: return none;
  }
}

const std::string& BattlePassRewardBlueprintDatabaseAsset::GetInitialBlueprint(
    EBattlePassRewardConfigType track) const {
  static const std::string none;
  // Only the premium track has an item in the pass's own column, step 0. For another track the
  // name is empty and CreateInitialRewardItem returns null.
  return track == Track::Premium ? premiumInitialBlueprint : none;
}

BattlePassRewardBlueprintDatabaseAsset LoadRewardBlueprintDatabase(const std::string& path) {
  namespace codec = engine::record_codec;
  using Asset = BattlePassRewardBlueprintDatabaseAsset;
  // Kept for the life of the program like the codecs of the visual database. Each key is a field
  // of the asset, so a renamed member must keep its quoted name as long as the data file does.
  static const auto& file = *new auto(codec::Record<Asset>(codec::Rules::Content)
                                          .Field("premiumInitialBlueprint", &Asset::premiumInitialBlueprint)
                                          .Field("freeRewardBlueprint", &Asset::freeRewardBlueprint)
                                          .Field("paidRewardBlueprint", &Asset::paidRewardBlueprint)
                                          .Field("finalRewardBlueprint", &Asset::finalRewardBlueprint)
                                          .Field("freeInfRewardBlueprint", &Asset::freeInfRewardBlueprint)
                                          .Field("premiumInfRewardBlueprint", &Asset::premiumInfRewardBlueprint)
                                          .Field("premiumContentRewardBlueprint", &Asset::premiumContentRewardBlueprint)
                                          .Field("freeContentRewardBlueprint", &Asset::freeContentRewardBlueprint));
  Asset read;
  if (auto result = file.ReadTextInto(ReadWholeFile(path), read); !result) {
    engine::Log::Error(path + ": " + result.Error().field + ": " + result.Error().reason +
                       "; the battle pass's strip has no reward items");
    // With all names empty the factory makes nothing, so the window still opens with its columns,
    // step markers and lock but without rewards.
    return {};
  }
  return read;
}

BattlePassRewardItemFactory::BattlePassRewardItemFactory(engine::TemplateLibrary& templates,
                                                         BattlePassRewardBlueprintDatabaseAsset blueprints,
                                                         IBattlePassRewardVisualProvider& visuals,
                                                         economy::ICurrencyIconProvider& currencyIcons)
    : _templates(templates), _visuals(visuals), _blueprints(std::move(blueprints)) {
  // The built-in look for currencies: it accepts any line, takes the icon from the currency's own
  // provider and has no background function, so the background still comes from the visual
  // database. The provider is held by reference and must outlive this factory.
  RegisterLineLook({EBattlePassRewardIconConfigType::Currency, EBattlePassRewardBackgroundConfigType::Undefined,
                    std::nullopt,
                    [&currencyIcons](const economy::CurrencyItemData& line, const BattlePassSpriteCallback& callback) {
                      currencyIcons.GetIcon(line.Type(), callback);
                    },
                    nullptr});
}

// Order has a meaning: Dress lets the last matching look win, so a later registration replaces an
// earlier one for the same type, the currency look above included.
void BattlePassRewardItemFactory::RegisterLineLook(BattlePassRewardLineLook look) { _looks.push_back(std::move(look)); }

AbstractRewardItemView* BattlePassRewardItemFactory::Make(const std::string& templateName, engine::GameObject& root) {
  engine::GameObject& made = _templates.Instantiate(templateName, root);
  // The two item classes are tried in turn, the ordinary one first. Initialize follows at once, so
  // a caller gets an item whose icons, labels and state views are already found and can be
  // dressed.
  AbstractRewardItemView* item = made.GetComponent<BattlePassRewardItemView>();
  if (!item) item = made.GetComponent<BattlePassFinalRewardItemView>();
  if (!item) {
    engine::Log::Error("BattlePassRewardItemFactory: template '" + templateName + "' has no reward item view");
    return nullptr;
  }
  item->Initialize(templateName);
  return item;
}

AbstractRewardItemView* BattlePassRewardItemFactory::CreateRewardItem(const BattlePassRewardData& reward,
                                                                      const BattlePassRewardVisualData& visual,
                                                                      engine::GameObject& root) {
  const std::string& blueprint = _blueprints.GetBlueprint(visual.BlueprintType);
  // No blueprint is a normal case and not logged, unlike a template without an item view. The
  // builder skips a null either way and files nothing for the reward.
  if (blueprint.empty()) return nullptr;
  auto* item = Make(blueprint, root);
  // Only an ordinary item is dressed: the final reward's look is its template's.
  if (auto* ordinary = dynamic_cast<BattlePassRewardItemView*>(item)) Dress(*ordinary, reward, visual);
  return item;
}

AbstractRewardItemView* BattlePassRewardItemFactory::CreateInitialRewardItem(EBattlePassRewardConfigType track,
                                                                             engine::GameObject& root) {
  const std::string& blueprint = _blueprints.GetInitialBlueprint(track);
  return blueprint.empty() ? nullptr : Make(blueprint, root);
}

void BattlePassRewardItemFactory::Dress(BattlePassRewardItemView& item, const BattlePassRewardData& reward,
                                        const BattlePassRewardVisualData& visual) {
  // The latest registration of a type decides.
  const BattlePassRewardLineLook* iconLook = nullptr;
  // Icon and background are picked independently, so they may come from different looks. For a
  // reward with the Currency icon and the DecorBack background, the currency look supplies the
  // icon and the decor look the background, if that one is registered.
  const BattlePassRewardLineLook* backLook = nullptr;
  for (const auto& look : _looks) {
    if (look.Icon && look.IconType == visual.IconType) iconLook = &look;
    if (look.Background && look.BackType == visual.BackType) backLook = &look;
  }
  // Sprites may arrive later than this call; the item lives as long as the scene.
  if (iconLook) {
    // Once a look is chosen the database is no longer asked. If the reward has no line of the
    // look's currency, no icon is set and the template's own picture stays.
    if (const auto* line = FirstLine(reward, iconLook->Currency))
      iconLook->Icon(*line, [&item](const std::string& sprite) { item.SetIcon(sprite); });
  } else {
    _visuals.GetIcon(visual.IconType, [&item](const std::string& sprite) { item.SetIcon(sprite); });
  }
  if (backLook) {
    // The same rule as for the icon: a chosen look without a fitting line leaves the template's
    // background as it is.
    if (const auto* line = FirstLine(reward, backLook->Currency))
      backLook->Background(*line, [&item](const std::string& sprite) { item.SetBack(sprite); });
  } else {
    _visuals.GetBackground(visual.BackType, [&item](const std::string& sprite) { item.SetBack(sprite); });
  }
  item.SetText(RewardItemText(reward, visual.TextFormatType));
  // The tape depends on the reward's lines and not on its icon type: one Decor line anywhere in
  // the reward is enough, even behind a currency icon.
  item.EnableTape(FirstLine(reward, economy::ECurrencyType::Decor) != nullptr);
}

void RegisterCollectibleLooks(IBattlePassRewardItemFactory& factory, meta::IDecorIconProvider* decors,
                              meta::IPetsIconProvider* pets) {
  using Icon = EBattlePassRewardIconConfigType;
  using Back = EBattlePassRewardBackgroundConfigType;
  const auto look = [&factory](meta::ICollectibleIconProvider* provider, Icon icon, Back back,
                               economy::ECurrencyType currency) {
    // Without a provider nothing is registered for its type, so Dress goes on to the visual
    // database for it.
    if (!provider) return;
    // Both functions keep the bare provider pointer, so the provider must live as long as the
    // factory may dress items. The line's string field is what selects the picture.
    factory.RegisterLineLook(
        {icon, back, currency,
         [provider](const economy::CurrencyItemData& line, const BattlePassSpriteCallback& callback) {
           provider->GetBattlePassIcon(line.StringField(), callback);
         },
         [provider](const economy::CurrencyItemData& line, const BattlePassSpriteCallback& callback) {
           provider->GetBattlePassBackground(line.StringField(), callback);
         }});
  };
  look(decors, Icon::Decor, Back::DecorBack, economy::ECurrencyType::Decor);
  look(pets, Icon::Pet, Back::PetBack, economy::ECurrencyType::Pet);
}

// ---- the strip's other pieces ----

void BattlePassShowAnimation::Play(bool show) {
  // A timer of zero or more means running and a negative one idle. The object is made active
  // before showing, and the Update with no time passed sets the first scale at once, so a show
  // starts from size 0 and does not flash at full size for a frame. A hide starts from size 1.
  _show = show;
  if (show) Owner().SetActive(true);
  _timer = 0.0f;
  Update(0.0f);
}

void BattlePassShowAnimation::Update(float deltaTime) {
  if (_timer < 0.0f) return;
  _timer += deltaTime;
  // A duration of zero or less counts as finished at once, which also avoids the division. On the
  // way in, t = 0.35 gives a scale of 0.575, t = 0.7 the peak of 1.15, t = 0.85 gives 1.075 and t
  // = 1 gives 1. On the way out the scale falls evenly from 1 to 0.
  const float t = _duration > 0.0f ? std::clamp(_timer / _duration, 0.0f, 1.0f) : 1.0f;
  // A pop past full size on the way in.
  const float scale = _show ? (t < 0.7f ? t / 0.7f * 1.15f : 1.15f - (t - 0.7f) / 0.3f * 0.15f) : 1.0f - t;
  Owner().GetTransform().localScale = {scale, scale, 1.0f};
  if (t < 1.0f) return;
  _timer = -1.0f;
  if (!_show) {
    // The shrink ends at scale 0; full size is put back so that the object looks right if
    // something switches it on without playing the animation.
    Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
    Owner().SetActive(false);
  }
}

void BattlePassMainWindowLockerView::Init(std::int32_t minIndex, std::int32_t maxIndex) {
  // Negative bounds become 0, since the index is later cast to an unsigned type, where a negative
  // one would turn into a huge number.
  _min = std::max(0, minIndex);
  _max = std::max(0, maxIndex);
}

void BattlePassMainWindowLockerView::ChangePositionIndex(std::int32_t index) {
  // The upper bound is raised to at least the lower one because std::clamp requires that order.
  // With bounds 1 and 11, index 0 becomes 1 and index 14 becomes 11.
  Owner().SetSiblingIndex(static_cast<std::size_t>(std::clamp(index, _min, std::max(_min, _max))));
}

BattlePassShowAnimation* BattlePassMainWindowLockerView::Animation() const {
  const engine::GameObject* animated = Owner().FindDeep("Animated");
  return animated ? animated->GetComponent<BattlePassShowAnimation>() : nullptr;
}

void BattlePassMainWindowLockerView::Activate(bool active) {
  auto* animation = Animation();
  if (!animation) {
    // A template without the animated child is simply switched on or off as a whole, with nothing
    // to wait for.
    Owner().SetActive(active);
    return;
  }
  // Hiding what is already hidden is skipped; playing it would run a full shrink on an inactive
  // object, and ObtainLocker waits for the animation to end.
  if (!active && !animation->Owner().ActiveSelf()) return;
  animation->Play(active);
}

void BattlePassMainWindowLockerView::HideImmediately() {
  if (auto* animation = Animation()) animation->Owner().SetActive(false);
}

bool BattlePassMainWindowLockerView::IsAnimated() const {
  const auto* animation = Animation();
  return animation && animation->IsAnimated();
}

engine::GameObject& BattlePassMainWindowLockerView::Transform() const {
  engine::GameObject* lock = Owner().FindDeep("Lock");
  // The trail flies to this object, so a template without a separate lock still gives it a target,
  // the marker itself.
  return lock ? *lock : Owner();
}

void BattlePassStepProgressView::SetText(const std::string& text) {
  if (auto* object = Owner().FindDeep("StepText"))
    if (auto* label = object->GetComponent<engine::UiText>()) label->SetText(text);
}

void BattlePassStepProgressView::ShowState(bool icon) {
  engine::SetActiveIfPresent(Owner().FindDeep("StepText"), !icon);
  engine::SetActiveIfPresent(Owner().FindDeep("StepIcon"), icon);
}

void BattlePassRewardProgressBarView::Bind(engine::GameObject& root, std::string_view templateName) {
  // Fill, points and step text are required and bound by reference, while the step marker is
  // looked up without that demand and may be null.
  _fill = &engine::BindChildComponent<engine::UiImage>(root, "ProgressFill", templateName);
  _points = &engine::BindChildComponent<engine::UiText>(root, "PointsText", templateName);
  _step = &engine::BindChildComponent<engine::UiText>(root, "StepText", templateName);
  _marker = root.FindDeep("StepMarker");
}

void BattlePassRewardProgressBarView::SetProgress(std::int32_t value, std::int32_t maxValue) {
  if (_points) _points->SetText(std::to_string(value) + "/" + std::to_string(maxValue));
  // A step that needs no points would divide by zero, so its bar is empty. With 30 of 40 points
  // the text reads "30/40" and the fill is 0.75.
  if (_fill) _fill->SetFillAmount(maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.0f);
}

void BattlePassRewardProgressBarView::SetAnimatedProgress(std::int32_t beginValue, std::int32_t endValue,
                                                          std::int32_t maxValue) {
  // Only stores the fill; the movement happens in Update. ObtainProgressBar starts one fill, waits
  // until the bar is still, and then starts the next.
  _begin = beginValue;
  _end = endValue;
  _max = maxValue;
  _animated = true;
}

void BattlePassRewardProgressBarView::Update(float deltaTime) {
  if (!_animated) return;
  // The end is noticed on the update after the one that drew the end value, so the final number is
  // on screen for a frame before the waiting routine goes on. The timer goes back to zero here,
  // ready for the next fill.
  if (_current == _end) {
    _timer = 0.0f;
    _animated = false;
    return;
  }
  const float t = _duration > 0.0f ? std::clamp(_timer / _duration, 0.0f, 1.0f) : 1.0f;
  // Linear and cut to a whole number: from 20 to 60, half of the duration gives 40. The timer
  // advances only after drawing, so the first update of a fill shows its begin value.
  _current = static_cast<std::int32_t>(static_cast<float>(_begin) + static_cast<float>(_end - _begin) * t);
  SetProgress(_current, _max);
  _timer += deltaTime;
}

void BattlePassRewardProgressBarView::SetStepText(const std::string& text) {
  if (_step) _step->SetText(text);
}

std::string BattlePassRewardProgressBarView::PointsText() const { return _points ? _points->Text() : std::string(); }
std::string BattlePassRewardProgressBarView::StepText() const { return _step ? _step->Text() : std::string(); }

void BattlePassOpenStepMovementEffect::Bind(engine::GameObject* root) {
  _root = root;
  // The trail is optional. Without the object or its path component Play does nothing, and the
  // step opens without the flight.
  _path = root ? root->GetComponent<ui::TweenPathAnimation>() : nullptr;
  if (_root) _root->SetActive(false);
}

void BattlePassOpenStepMovementEffect::PlaceAtStart(engine::GameObject& particle, engine::Vec3 beginWorld) {
  if (_root && _root->Parent()) {
    // Reparented first and positioned afterwards, so the new parent cannot shift the particle from
    // its place. It takes the trail's place among the siblings and is switched on last, already
    // where it belongs.
    particle.SetParent(_root->Parent(), false);
    particle.SetSiblingIndex(_root->SiblingIndex());
  }
  particle.SetWorldPosition({beginWorld.x, beginWorld.y});
  particle.SetActive(true);
}

void BattlePassOpenStepMovementEffect::Play(engine::Vec3 beginWorld, engine::Vec3 endWorld) {
  if (!_root || !_path) return;
  _root->SetActive(true);
  _root->SetWorldPosition({beginWorld.x, beginWorld.y});
  ui::TweenPathAnimationData data;
  data.Position = beginWorld;
  data.StartScale = data.EndScale = {1.0f, 1.0f, 1.0f};
  // The flag and the subscription are set before the animation starts, so a finish raised from
  // inside the call, for instance for a path of no length, is not missed. A missed one would leave
  // ObtainTrail waiting with the player's input blocked.
  _moving = true;
  _finish = _path->OnFinish.Subscribe([this](ui::TweenPathAnimation&) { OnMovementFinish(); });
  _path->PlayMoveAnimation(endWorld, _delay, _speed, data, false);
}

void BattlePassOpenStepMovementEffect::OnMovementFinish() {
  // The handler is dropped on each finish and made again by the next Play, so one flight ends with
  // one call.
  _finish.Reset();
  if (_root) _root->SetActive(false);
  _moving = false;
}

// ---- the strip's model and builder ----

IBattlePassRewardChunkView& BattlePassMainWindowFactory::CreateRewardChunk(engine::GameObject& root) {
  return ComponentOf<BattlePassRewardChunkView>(_templates.Instantiate(kChunk, root), kChunk);
}

IBattlePassStepProgressView& BattlePassMainWindowFactory::CreateStepProgressItem(engine::GameObject& root,
                                                                                 std::int32_t index) {
  engine::GameObject& made = _templates.Instantiate(kStep, root);
  auto& view = ComponentOf<BattlePassStepProgressView>(made, kStep);
  // Step 0 is the pass's own: it shows an icon, the others their number.
  if (index == 0) {
    view.SetIconState();
  } else {
    view.SetText(std::to_string(index));
    view.SetTextState();
  }
  return view;
}

IBattlePassMainWindowLockerView& BattlePassMainWindowFactory::CreateStepLocker(engine::GameObject& root,
                                                                               std::int32_t minIndex,
                                                                               std::int32_t maxIndex) {
  engine::GameObject& made = _templates.Instantiate(kLocker, root);
  auto& locker = ComponentOf<BattlePassMainWindowLockerView>(made, kLocker);
  locker.Init(minIndex, maxIndex);
  return locker;
}

std::int32_t BattlePassEventWindowBuilder::StepCount() const {
  // One row of the points table is one step. Column 0, the pass's own, comes on top of this count
  // wherever columns are built.
  return static_cast<std::int32_t>(_config.GetStepPointsData().size());
}

void BattlePassEventWindowBuilder::BuildLocker(engine::GameObject& parent) {
  // Made once per model and only hidden again on later openings. With nothing else in the
  // container, an index p puts the lock right before column p: index 1 is between columns 0 and 1,
  // and StepCount() + 1 is behind the last column. The lower bound of 1 keeps it from standing
  // before the pass's own column.
  if (!_model.Locker()) _model.SetLocker(&_pieces.CreateStepLocker(parent, 1, StepCount() + 1));
  _model.Locker()->HideImmediately();
}

void BattlePassEventWindowBuilder::BuildChunks(engine::GameObject& parent) {
  if (!_model.Chunks().empty()) return;
  // The bound is included: ten steps give eleven columns, 0 to 10. The step marker is a child of
  // its column, so it moves along when the lock changes the order of the siblings.
  for (std::int32_t k = 0; k <= StepCount(); ++k) {
    IBattlePassRewardChunkView& chunk = _pieces.CreateRewardChunk(parent);
    _model.Chunks()[k] = &chunk;
    _model.Steps()[k] = &_pieces.CreateStepProgressItem(chunk.Transform(), k);
  }
}

void BattlePassEventWindowBuilder::File(const std::string& id, AbstractRewardItemView& item, Track track,
                                        std::int32_t step) {
  // The three indexes belong together and are filled only here. State changes find a view by
  // reward id, taps find the id by view, and UpdateRewards goes by track and step. An item missing
  // from one of them would answer some of these and not the others.
  _model.Rewards()[id] = &item;
  _model.RewardIds()[&item] = id;
  _model.IndexedRewards()[track][step] = &item;
}

void BattlePassEventWindowBuilder::BuildTrack(Track track, std::int32_t beginIndex) {
  const auto* table = _rewards.GetRewardsStepData(_seasonId, track);
  if (!table) return;
  for (const auto& [step, reward] : *table) {
    // The check for a filed id lets Build run at each opening without doubling items. Steps below
    // the begin index are left out, which keeps premium step 0 free for the initial reward.
    if (!reward || step < beginIndex || _model.Rewards().count(reward->RewardId)) continue;
    const auto chunk = _model.Chunks().find(step);
    // A reward for a step beyond the points table has no column and is skipped, as is one without
    // visual data; the rest of the track is still built.
    if (chunk == _model.Chunks().end()) continue;
    const auto* visual = _rewards.GetRewardsVisualData(_seasonId, reward->RewardId);
    if (!visual) continue;
    if (auto* item = _items.CreateRewardItem(*reward, *visual, chunk->second->Transform()))
      File(reward->RewardId, *item, track, step);
  }
}

void BattlePassEventWindowBuilder::BuildInitialRewards() {
  const auto chunk = _model.Chunks().find(0);
  const auto* premium = _premium.GetData();
  if (chunk == _model.Chunks().end() || !premium || _model.Rewards().count(premium->RewardPurchaseId)) return;
  // The item stands for the purchase itself, so it is filed under the purchase's reward id, on the
  // premium track at step 0. From there it takes its state like other premium items, from the
  // saved premium data of step 0.
  if (auto* item = _items.CreateInitialRewardItem(Track::Premium, chunk->second->Transform()))
    File(premium->RewardPurchaseId, *item, Track::Premium, 0);
}

void BattlePassEventWindowBuilder::BuildFinalRewards(engine::GameObject& parent) {
  const auto* table = _rewards.GetRewardsStepData(_seasonId, Track::Final);
  if (!table) return;
  for (const auto& [step, reward] : *table) {
    if (!reward || _model.Rewards().count(reward->RewardId)) continue;
    const auto* visual = _rewards.GetRewardsVisualData(_seasonId, reward->RewardId);
    if (!visual) continue;
    // A final reward hangs on the container and not on a column, and is filed at step 0 whatever
    // its key in the table is. UpdateRewards therefore shows it with the saved final state of step
    // 0.
    if (auto* item = _items.CreateRewardItem(*reward, *visual, parent)) File(reward->RewardId, *item, Track::Final, 0);
  }
}

// ---- reward presentation ----

BattlePassMainWindowRewardController::BattlePassMainWindowRewardController(IBattlePassStorage& storage,
                                                                           IBattlePassRewardConfigProvider& rewards,
                                                                           IBattlePassRewardClickController& clicks,
                                                                           IBattlePassStepController& steps,
                                                                           IBattlePassRewardController& contentRewards)
    : _storage(storage), _rewards(rewards), _clicks(clicks), _contentRewards(contentRewards) {
  // Subscribed for the controller's whole life, so changes can arrive before any window was built.
  // The handler ignores them while there is no model; the saved states are read at the next
  // opening anyway.
  _stateChange = steps.OnRewardStateChange.Subscribe(
      [this](const BattlePassRewardProgressData& data) { OnRewardStateChanged(data); });
}

void BattlePassMainWindowRewardController::OnRewardStateChanged(const BattlePassRewardProgressData& data) {
  if (!_model) return;
  const auto* table = _rewards.GetRewardsStepData(_storage.SeasonId(), data.RewardType);
  if (!table) return;
  // The event names track and step, the model knows views by reward id, so the season's table
  // translates between them. A reward that has no view is ignored.
  const auto reward = table->find(data.RewardIndex);
  if (reward == table->end() || !reward->second) return;
  const auto view = _model->Rewards().find(reward->second->RewardId);
  if (view != _model->Rewards().end()) view->second->SetState(data.RewardState);
}

// Tells a step without a record from one recorded as Empty, which SavedState cannot do, as it
// answers Empty for both.
bool BattlePassMainWindowRewardController::HasSavedState(Track track, std::int32_t step) const {
  const auto* table = _storage.GetStepData(track);
  return table && table->count(step);
}

EBattlePassStepState BattlePassMainWindowRewardController::SavedState(Track track, std::int32_t step) const {
  const auto* table = _storage.GetStepData(track);
  if (!table) return State::Empty;
  const auto it = table->find(step);
  return it == table->end() ? State::Empty : it->second.State;
}

void BattlePassMainWindowRewardController::InitRewards(IBattlePassEventWindowModel& model) {
  _model = &model;
  for (auto& [id, view] : model.Rewards()) {
    // Reset comes before the subscription. HandleRewardClick uses the same call to make an item
    // deaf to taps after a claim, so resetting last could silence the handler just added.
    view->SetDefault();
    // Detach gives up the handle, so this class cannot unsubscribe later. The handler holds a
    // pointer to this controller, which therefore has to outlive the reward items.
    view->OnClick.Subscribe([this](AbstractRewardItemView& item) { HandleRewardClick(item); }).Detach();
    if (auto* final = dynamic_cast<BattlePassFinalRewardItemView*>(view))
      final->OnPremiumClick.Subscribe([this] { HandlePremiumRewardClick(); }).Detach();
  }
}

void BattlePassMainWindowRewardController::UpdateRewards(std::int32_t openStepIndex) {
  if (!_model) return;
  const auto chunks = static_cast<std::int32_t>(_model->Chunks().size());
  for (std::int32_t k = 0; k < chunks; ++k) {
    for (Track track : {Track::Free, Track::Premium}) {
      auto& items = _model->IndexedRewards()[track];
      const auto item = items.find(k);
      // An item without a saved record keeps the state it has, so nothing is guessed for steps the
      // storage does not know.
      if (item == items.end() || !HasSavedState(track, k)) continue;
      const State saved = SavedState(track, k);
      // A reward may be saved as Ready before the replay has reached its step. With open step 3, a
      // Ready reward of step 4 is shown as Opened, and one of step 3 as Ready. The window calls
      // this before the replay with the old step and after it with the new one, which is when the
      // held-back rewards light up.
      item->second->SetState(saved == State::Ready && k > openStepIndex ? State::Opened : saved);
    }
    auto& finals = _model->IndexedRewards()[Track::Final];
    if (const auto item = finals.find(k); item != finals.end() && HasSavedState(Track::Final, k))
      item->second->SetState(SavedState(Track::Final, k));
  }
}

void BattlePassMainWindowRewardController::CheckCompletedRewards(std::int32_t openStepIndex) {
  if (!_model) return;
  // Ids are gathered first and claimed in one call after the loops, because claiming can change
  // the saved states and even close the window while the tables would still be walked.
  std::vector<std::string> ids;
  for (Track track : {Track::Free, Track::Premium}) {
    const auto* table = _rewards.GetRewardsStepData(_storage.SeasonId(), track);
    if (!table) continue;
    for (const auto& [k, item] : _model->IndexedRewards()[track]) {
      // The bound itself is excluded. The window passes the next step plus one, so a next step of
      // 4 gives 5 and covers steps 0 to 4. Only content rewards that are Ready are claimed here;
      // others wait for the player's tap.
      if (k >= openStepIndex) continue;
      const auto reward = table->find(k);
      if (reward == table->end() || !reward->second || !reward->second->IsContent) continue;
      if (SavedState(track, k) == State::Ready) ids.push_back(reward->second->RewardId);
    }
  }
  if (!ids.empty()) _contentRewards.ObtainRewards(ids);
}

void BattlePassMainWindowRewardController::HandleRewardClick(AbstractRewardItemView& view) {
  if (!_model) return;
  const auto id = _model->RewardIds().find(&view);
  // From the view to its id, from the id to the reward, and from there to its saved state. A view
  // outside the model or a reward without a record ends the tap without effect.
  if (id == _model->RewardIds().end()) return;
  const auto* table = _rewards.GetRewardsData(_storage.SeasonId());
  if (!table) return;
  const auto reward = table->find(id->second);
  if (reward == table->end() || !reward->second || !HasSavedState(reward->second->RewardType, reward->second->Step))
    return;
  // Taken as a copy before the click is handled, since the claim may change the record. The
  // callback then still knows in which state the tap was made.
  const State state = SavedState(reward->second->RewardType, reward->second->Step);
  // A claim started: the item answers no more taps until the window is set up again.
  _clicks.ObtainRewardClick({state, WorldOf(&view.Transform()), reward->second.get()}, [&view, state] {
    if (state == State::Ready) view.SetDefault();
  });
}

void BattlePassMainWindowRewardController::HandlePremiumRewardClick() { _clicks.ObtainGetFinalRewardClick(); }

// ---- the window's view ----

void BattlePassMainWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClosed);
  Connect("ButtonPremium", templateName, OnShowPremiumClicked);
  Connect("ButtonInfo", templateName, OnInfoClicked);
  Connect("ButtonProgressInfo", templateName, OnBarClicked);
  // Kept apart from the click connection, because the button is hidden when the pass cannot be
  // bought.
  _premiumButton = Owner().FindDeep("ButtonPremium");
  _timeText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimeText", templateName);
  _premiumBlock.Bind(Owner().FindDeep("PremiumActive"), Owner().FindDeep("PremiumInactive"));
  _content = &engine::BindChild(Owner(), "StripContent", templateName);
  _scroller.Bind(_content->GetComponent<engine::RectTransform>());
  _bar.Bind(Owner(), templateName);
  _trail.Bind(Owner().FindDeep("Trail"));
  engine::GameObject* openStep = Owner().FindDeep("OpenStep");
  // The banner is optional, and its view is bound to null when the template lacks it. It starts
  // hidden and appears only when a replay opens a step.
  _openStep.Bind(openStep ? openStep->GetComponent<BattlePassShowAnimation>() : nullptr);
  engine::SetActiveIfPresent(openStep, false);
  HideWhenCreated();
}

// The bar has no update of its own. If this call were missing, a fill would never end and the
// routine waiting for it would keep the input blocked.
void BattlePassMainWindowView::Update(float deltaTime) { _bar.Update(deltaTime); }

void BattlePassMainWindowView::SetTimeText(const std::string& text) { _timeText->SetText(text); }
std::string BattlePassMainWindowView::TimeText() const { return _timeText->Text(); }

void BattlePassMainWindowView::SetPremiumButton(bool visible) { engine::SetActiveIfPresent(_premiumButton, visible); }

void BattlePassMainWindowOpenStepView::Show() {
  if (_animation) _animation->Play(true);
}

void BattlePassMainWindowOpenStepView::Hide() {
  if (_animation) _animation->Play(false);
}

void BattlePassMainWindowScrollerView::Init(std::int32_t maxStepCount) {
  _minPos = 0.0f;
  // The last allowed offset is one column short of the count: ten steps allow up to nine widths.
  // The inner max keeps the range valid for an empty table, where it becomes 0 to 0.
  _maxPos = _stepWidth * static_cast<float>(std::max(0, maxStepCount - 1));
}

// The strip runs sideways: a later column is further left on the content.
void BattlePassMainWindowScrollerView::SetPosition(std::int32_t stepPosition) {
  if (!_content) return;
  // With ten steps, position 12 stops at nine widths and a negative position at 0. Only x is
  // changed; the content keeps its height.
  const float offset = std::clamp(_stepWidth * static_cast<float>(stepPosition), _minPos, _maxPos);
  _content->SetAnchoredPosition({-offset, _content->AnchoredPosition().y});
}

// The negation undoes that of SetPosition, so callers read a positive distance that grows with the
// step.
float BattlePassMainWindowScrollerView::Offset() const { return _content ? -_content->AnchoredPosition().x : 0.0f; }

void BattlePassPremiumBlockView::Activate(bool active) {
  engine::SetActiveIfPresent(_activeState, active);
  engine::SetActiveIfPresent(_inactiveState, !active);
}

// ---- the window's controller ----

BattlePassMainWindowViewController::BattlePassMainWindowViewController(
    IBattlePassRewardConfigProvider& rewards, IBattlePassConfigProvider& config, IBattlePassRewardItemFactory& items,
    IBattlePassMainWindowFactory& pieces, IBattlePassPremiumConfigProvider& premium, IBattlePassStorage& storage,
    IBattlePassTimeController& time, app::ITimeFormatter& formatter, IBattlePassProgressController& progress,
    app::IFiberManager& fibers, ui::IScreenTouchBlocker& touchBlocker, IBattlePassParticleFactory& particles,
    IBattlePassMainWindowRewardController& rewardController)
    : _config(config),
      _storage(storage),
      _time(time),
      _formatter(formatter),
      _progress(progress),
      _fibers(fibers),
      _touchBlocker(touchBlocker),
      _particles(particles),
      _rewardController(rewardController),
      _window(config, rewards, items, pieces, premium) {}

void BattlePassMainWindowViewController::Build() {
  // Runs at each opening, and the builder skips what already exists. The order matters: the season
  // id is needed for the reward tables, columns must stand before rewards can be put in them, and
  // the reward controller comes last so that it subscribes to the complete set of items.
  if (!_view) return;
  engine::GameObject& container = _view->RewardContainer();
  _builder.SetSeasonVariant(_storage.SeasonId());
  _builder.BuildLocker(container);
  _builder.BuildChunks(container);
  _builder.BuildFreeRewards();
  _builder.BuildInitialRewards();
  _builder.BuildPremiumRewards(1);
  _builder.BuildFinalRewards(container);
  _rewardController.InitRewards(_builder.GetResult());
}

void BattlePassMainWindowViewController::OnBeforeOpen() {
  if (!_view || !_storage.IsRunning()) return;
  const auto& steps = _config.GetStepPointsData();
  // The window opens showing the progress the player last saw, and the replay then leads to the
  // current one. Setting the current values here would give the result away before the animation.
  const BattlePassProgressModel& previous = _progress.Previous();
  const BattlePassProgressModel& current = _progress.Current();
  _view->PremiumBlock().Activate(_storage.IsPremiumActive());
  // Scrolled no further than the column of the table's last step.
  _view->ScrollerView().Init(static_cast<std::int32_t>(steps.size()));
  _view->ScrollerView().SetPosition(_storage.CurrentStep() < 1 ? 0 : previous.NextStep);
  UpdateProgress(previous.Points, StepPointsAt(steps, previous.CurrentStep), current.CurrentStep + 1);
  // Steps are counted from 0 and shown from 1: a current step of 3 reads "4". ObtainProgressBar
  // adds the same one, so the label does not jump when the replay begins.
  _view->ProgressBar().SetStepText(std::to_string(previous.CurrentStep + 1));
  // Rewards opened by the new points are held back at first; UpdateWindowProcess repeats this call
  // with the current step after the replay.
  _rewardController.UpdateRewards(OpenStepBeforeReplay(previous, _storage.IsComplete()));
}

void BattlePassMainWindowViewController::UpdateProgress(std::int32_t points, std::int32_t stepMax,
                                                        std::int32_t nextStep) {
  _view->ProgressBar().SetProgress(points, RestingBarMaximum(_config.GetStepPointsData(), points, stepMax, nextStep));
}

void BattlePassMainWindowViewController::OnAfterOpen() {
  if (!_view || !_storage.IsRunning()) return;
  // The handle is kept so that Reset can stop the replay if the window closes before it ends.
  _updateProcess = _fibers.StartFiber(UpdateWindowProcess());
}

engine::Routine BattlePassMainWindowViewController::ObtainLocker(std::int32_t position, bool show) {
  auto* locker = _builder.GetResult().Locker();
  // Without a lock there is nothing to wait for, and the replay goes on to its next part.
  if (!locker) co_return;
  // Moved before it is shown, so it pops up in its new place. When hiding, the replay passes the
  // position the lock already has, and it shrinks where it stands.
  locker->ChangePositionIndex(position);
  locker->Activate(show);
  co_await engine::WaitWhile{[locker] { return locker->IsAnimated(); }};
}

engine::Routine BattlePassMainWindowViewController::ObtainTrail(engine::Vec3 begin, engine::Vec3 end) {
  // The blink is not waited for: it plays out and removes itself.
  auto alive = _alive.Watch();
  _particles.CreateParticle(EBattlePassParticleType::Blink, [this, alive, begin](engine::GameObject* particle) {
    if (!particle) return;
    // The particle may arrive late, when this controller or the view is gone. The watch is tested
    // first because it is a copy and can be read without touching this object; a particle nobody
    // can place is destroyed.
    if (!alive.Alive() || !_view) return particle->Destroy();
    _view->OpenStepEffect().PlaceAtStart(*particle, begin);
  });
  _view->OpenStepEffect().Play(begin, end);
  // Suspends only while the trail is in flight, so a window without a trail goes on without delay.
  co_await engine::WaitWhile{[this] { return _view->OpenStepEffect().IsMoving(); }};
}

engine::Routine BattlePassMainWindowViewController::ObtainProgressBar(const BattlePassReplay& replay) {
  IBattlePassRewardProgressBarView& bar = _view->ProgressBar();
  // One fill per step, one after the other. The replay is taken by reference, which holds because
  // it lives in the frame of UpdateWindowProcess and that routine is suspended until this one
  // ends.
  for (const BattlePassBarFill& fill : replay.Fills) {
    bar.SetStepText(std::to_string(fill.Step + 1));
    bar.SetAnimatedProgress(fill.Begin, fill.End, fill.Max);
    co_await engine::WaitWhile{[&bar] { return bar.IsAnimated(); }};
  }
  // Sets the resting numbers in any case, so a replay without fills also ends on the right
  // display.
  bar.SetProgress(replay.RestPoints, replay.RestMax);
}

engine::Routine BattlePassMainWindowViewController::ObtainOpenStep() {
  auto* banner = _view->OpenStepView();
  if (!banner) co_return;
  banner->Show();
  co_await engine::WaitWhile{[banner] { return banner->IsAnimated(); }};
  // The time on screen is counted from the end of the appearing animation. The last wait keeps the
  // lock from coming back while the banner is still shrinking.
  co_await engine::WaitForSeconds{banner->ShowDuration()};
  banner->Hide();
  co_await engine::WaitWhile{[banner] { return banner->IsAnimated(); }};
}

engine::Routine BattlePassMainWindowViewController::UpdateWindowProcess() {
  // Copies, because the routine runs over many frames and points may change meanwhile. The whole
  // replay and the reward states at its end then rest on one pair of values.
  const BattlePassProgressModel previous = _progress.Previous();
  const BattlePassProgressModel current = _progress.Current();
  const BattlePassReplay replay = PlanReplay(previous, current, _config.GetStepPointsData(), _storage.IsComplete());
  _touchBlocker.BlockInput(true);
  // Remembers that the block is this routine's own. Reset releases the input only when this is
  // set, so the block is lifted once, whether the replay ends or is cut off.
  _inputHeld = true;
  co_await ObtainLocker(replay.LockerFrom, true);
  co_await ObtainProgressBar(replay);
  // Only an opened step moves the lock: the trail flies to it, it vanishes at the old place, the
  // banner plays, and it returns at the new place. Otherwise it stays where the first call put it.
  if (replay.StepOpened) {
    if (auto* locker = _builder.GetResult().Locker()) {
      co_await ObtainTrail(WorldOf(_view->ProgressBar().StepTransform()), WorldOf(&locker->Transform()));
    }
    co_await ObtainLocker(replay.LockerFrom, false);
    co_await ObtainOpenStep();
    co_await ObtainLocker(replay.LockerTo, true);
  }
  _rewardController.UpdateRewards(current.NextStep);
  // One is added because the method leaves its bound out, and the step just opened has to be
  // included.
  _rewardController.CheckCompletedRewards(current.NextStep + 1);
  // A claimed design's cutscene may close the window at once: the reset that closing
  // makes runs inside this routine, has released the block and leaves the points unseen.
  if (!_inputHeld) co_return;
  // Reached only when the replay ran to its end. A window closed earlier skips it, so the same
  // points are played again at the next opening.
  _progress.UpdateData();
  _inputHeld = false;
  _touchBlocker.BlockInput(false);
  // The routine is about to end; with an empty handle a later Reset does not try to stop a fiber
  // that has finished.
  _updateProcess = {};
}

void BattlePassMainWindowViewController::Reset() {
  if (_updateProcess) _fibers.StopFiber(_updateProcess);
  _updateProcess = {};
  // Without this test, closing a window whose replay has already ended would release the input a
  // second time and could lift a block that somebody else has set.
  if (!_inputHeld) return;
  _inputHeld = false;
  _touchBlocker.BlockInput(false);
}

void BattlePassMainWindowViewController::CustomUpdate(float) {
  if (!_view) return;
  // The countdown as the formatter words it, its own end text once the time is out.
  _view->SetTimeText(_formatter.GetColonFormattedTime(_time.GetRemainingTime(), app::ETimeFormat::HMS, false));
}

// ---- the window ----

BattlePassMainWindow::BattlePassMainWindow(ui::LazyView<BattlePassMainWindowView>& view,
                                           IBattlePassMainWindowViewController& controller, IBattlePassPanel& panel,
                                           IBattlePassBuyingController& buying, ui::IUiController& uiController)
    : LazyViewWindow(view), _controller(controller), _panel(panel), _buying(buying), _uiController(uiController) {}

void BattlePassMainWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  // The controller needs its view before Build, which does nothing without one. The premium
  // buttons follow Build because the final reward's button exists only then, and the old progress
  // is put on display last, over the finished strip.
  _controller.SetView(view);
  _controller.Build();
  ShowPremiumButtons(view);
  _controller.OnBeforeOpen();
}

void BattlePassMainWindow::ShowPremiumButtons(BattlePassMainWindowView& view) {
  // The window's button and the one on the final reward follow the same condition, so neither
  // offers a purchase the other hides. It runs at opening and again when the sale ends.
  view.SetPremiumButton(_buying.CanBuy());
  for (auto& [step, item] : _controller.Model().IndexedRewards()[EBattlePassRewardConfigType::Final])
    if (auto* final = dynamic_cast<BattlePassFinalRewardItemView*>(item)) final->SetPremiumButton(_buying.CanBuy());
}

void BattlePassMainWindow::OnAfterOpen() {
  // The replay starts only now, when the window is fully open, so none of it is lost behind the
  // opening. The panel's marker is cleared because the player is now looking at the rewards it
  // pointed to.
  _controller.OnAfterOpen();
  _panel.UpdateMarker(false);
  OnWindowShow.Raise();
  LazyViewWindow::OnAfterOpen();
}

void BattlePassMainWindow::Listen(BattlePassMainWindowView& view, engine::SubscriptionBag& bag) {
  // The subscriptions go into the bag given by the caller, so their lifetime is the bag's and this
  // class keeps no handles of its own.
  BackOn(bag, view.OnClosed);
  bag += view.OnShowPremiumClicked.Subscribe([this] { OpenBuyPremium(); });
  // The season's time ran out with the window open: nothing is left to buy.
  bag += _buying.OnSaleEnded.Subscribe([this, &view] { ShowPremiumButtons(view); });
  bag +=
      view.OnInfoClicked.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoGeneralScreen); });
  bag +=
      view.OnBarClicked.Subscribe([this] { _uiController.OpenEnqueue(ui::EWindowType::BattlePassInfoProgressScreen); });
}

void BattlePassMainWindow::OpenBuyPremium() {
  // The button outlived the season's time while the window stayed open.
  if (!_buying.CanBuy()) return;
  // Raised only when the offer is really queued. The tutorial's tap queues the same window without
  // passing through here, so it does not count as a press of the button.
  OnBuyPremiumWindowShow.Raise();
  _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium);
}

void BattlePassMainWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  // Stops a replay cut off by the closing and gives the input back; without it the touch block
  // would stay on after the window is gone.
  _controller.Reset();
}

}  // namespace events

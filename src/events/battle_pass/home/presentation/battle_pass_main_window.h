#pragma once
// The battle pass's main window: a strip over the whole season, one chunk (a row) per
// step with its marker, its free reward and its golden reward, the golden pass's own
// item in the first chunk, the final reward after the last, and a lock marker between
// the steps reached and those ahead. Built once per scene from templates; each opening
// scrolls to the player's step and replays the points won since the window last showed
// them: the bar fills step by step, and a step opened sends a trail to the lock marker,
// which unlocks, shows the "step opened" banner and moves on.
//
// Sections:
//   reward items                   one reward on the strip and the final reward
//   reward looks                   where each item's pictures come from; the item factory
//   the strip's other pieces       the lock marker, step markers, the points bar, the trail
//   the strip's model and builder  the strip's chunks and items, added only where missing
//   reward presentation            items kept in step with the saved states; taps
//   the window's view              the window's children and scrolling
//   the window's controller        the strip built, set up and replayed on each opening
//   the window                     the window the scene opens, and its buttons

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "contracts/fetchables/fetchables.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/home/presentation/battle_pass_particles.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_replay.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "ui/simple_windows/simple_windows.h"

namespace engine {
class Button;
class RectTransform;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace app {
class ITimeFormatter;
}
namespace economy {
class ICurrencyIconProvider;
}
namespace ui {
class IScreenTouchBlocker;
class TweenPathAnimation;
}  // namespace ui

namespace meta {
class IDecorIconProvider;
class IPetsIconProvider;
}  // namespace meta

namespace events {

class IBattlePassBuyingController;
class IBattlePassRewardClickController;

// The amount an ordinary reward item reads: "x5", "30m" for minutes of something
// unlimited, nothing for a chest, a design, a pet or a unique content.
std::string RewardItemText(const BattlePassRewardData& reward, EBattlePassRewardTextFormatType format);

// ---- reward items ----

// Calls back with a sprite name; empty for none (the item hides that picture).
using BattlePassSpriteCallback = std::function<void(const std::string& sprite)>;

// The look of an item in one state: on its object, playing the object's clip
// `showStateName` when it shows and `hideStateName` when it hides (no clip, no name: none).
class BattlePassRewardItemStateView : public engine::Component {
 public:
  void SetClipNames(std::string show, std::string hide) {
    _showStateName = std::move(show);
    _hideStateName = std::move(hide);
  }
  void Activate(bool active);
  void Show() { PlayClip(_showStateName); }
  void Hide() { PlayClip(_hideStateName); }

 private:
  void PlayClip(const std::string& name);
  std::string _showStateName;
  std::string _hideStateName;
};

// One state an item can show, and the object that is its look.
struct BattlePassRewardItemStateData {
  EBattlePassStepState State = EBattlePassStepState::Empty;
  engine::GameObject* View = nullptr;
};

// What every reward on the strip is: "Tape" (shown over designs), and one state view per
// state it shows, named after the state ("Opened", "Ready", "Completed", "Locked",
// "Closed"), each with its BattlePassRewardItemStateView when it plays clips; the root's
// Button.
class AbstractRewardItemView : public engine::Component {
 public:
  engine::Event<AbstractRewardItemView&> OnClick;
  // Binds the template's children and the button, once.
  virtual void Initialize(std::string_view templateName);
  // Exactly the state view of `state` shows (none when the item has none for it).
  void SetState(EBattlePassStepState state);
  EBattlePassStepState State() const { return _state; }
  virtual void SetDefault() { OnClick.Clear(); }
  void EnableTape(bool isOn);
  // The item's own object: where its bubble points.
  engine::GameObject& Transform() const { return Owner(); }
  bool TapeShown() const;

 protected:
  bool IsInitialized() const { return _initialized; }

 private:
  engine::Button* _button = nullptr;
  engine::Subscription _click;
  std::vector<engine::GameObject*> _tapes;
  // The template's state looks, and from them the look of each state.
  std::vector<BattlePassRewardItemStateData> _stateData;
  std::map<EBattlePassStepState, engine::GameObject*> _stateViews;
  EBattlePassStepState _state = EBattlePassStepState::Empty;
  bool _initialized = false;
};

// An ordinary reward, dressed by the factory: "Icon" and "Back" (images, optional) and
// "Amount" (texts, all that bear the name).
class BattlePassRewardItemView : public AbstractRewardItemView {
 public:
  void Initialize(std::string_view templateName) override;
  // No sprite hides the picture.
  void SetIcon(const std::string& sprite);
  void SetEnableIcon(bool isOn);
  void SetBack(const std::string& sprite);
  void SetEnableBack(bool isOn);
  void SetText(const std::string& text);
  std::string Text() const;
  std::string IconSprite() const;

 private:
  std::vector<engine::UiImage*> _icons;
  std::vector<engine::UiImage*> _backs;
  std::vector<engine::UiText*> _texts;
};

// The final reward: its own button, and "ButtonShowPremium" for the golden pass's offer.
// Its look is its template's.
class BattlePassFinalRewardItemView : public AbstractRewardItemView {
 public:
  engine::Event<> OnPremiumClick;
  void Initialize(std::string_view templateName) override;
  // The golden-pass button shows only while there is a pass to buy.
  void SetPremiumButton(bool visible);
  void SetDefault() override {
    AbstractRewardItemView::SetDefault();
    OnPremiumClick.Clear();
  }

 private:
  engine::GameObject* _premiumButton = nullptr;
  engine::Subscription _premiumClick;
  bool _premiumBound = false;
};

// ---- reward looks ----

// The pictures of the icon and background types that no reward line decides (chests,
// the tracks' backgrounds), atlased sprites, from content/battle_pass/reward_visuals.json.
struct BattlePassRewardVisualIconInfo {
  EBattlePassRewardIconConfigType AssetType = EBattlePassRewardIconConfigType::Undefined;
  contracts::AssetReferenceAtlasedSprite AssetRef;
};
struct BattlePassRewardVisualBackgroundInfo {
  EBattlePassRewardBackgroundConfigType AssetType = EBattlePassRewardBackgroundConfigType::Undefined;
  contracts::AssetReferenceAtlasedSprite AssetRef;
};
struct BattlePassRewardVisualDatabaseAsset {
  std::vector<BattlePassRewardVisualBackgroundInfo> backgroundVariants;
  std::vector<BattlePassRewardVisualIconInfo> iconVariants;
  const std::vector<BattlePassRewardVisualBackgroundInfo>& Backgrounds() const { return backgroundVariants; }
  const std::vector<BattlePassRewardVisualIconInfo>& Icons() const { return iconVariants; }
};
BattlePassRewardVisualDatabaseAsset LoadRewardVisualDatabase(const std::string& path);

class IBattlePassRewardVisualProvider {
 public:
  virtual ~IBattlePassRewardVisualProvider() = default;
  // A type without a picture answers at once with none.
  virtual void GetIcon(EBattlePassRewardIconConfigType type, const BattlePassSpriteCallback& callback) = 0;
  virtual void GetBackground(EBattlePassRewardBackgroundConfigType type, const BattlePassSpriteCallback& callback) = 0;
};

// Loads through the shared sprite loader; the loads are released with the scene.
class BattlePassRewardVisualProvider : public IBattlePassRewardVisualProvider, public engine::IDisposable {
 public:
  // A type listed twice is logged and its first entry kept: one bad line of designer
  // data should not take the whole home scene down.
  BattlePassRewardVisualProvider(const BattlePassRewardVisualDatabaseAsset& database,
                                 contracts::IFetchablesAtlasedController& sprites);
  void GetIcon(EBattlePassRewardIconConfigType type, const BattlePassSpriteCallback& callback) override;
  void GetBackground(EBattlePassRewardBackgroundConfigType type, const BattlePassSpriteCallback& callback) override;
  void Dispose() override;

 private:
  void Load(const contracts::AssetReferenceAtlasedSprite* reference, const BattlePassSpriteCallback& callback);
  std::map<EBattlePassRewardIconConfigType, contracts::AssetReferenceAtlasedSprite> _icons;
  std::map<EBattlePassRewardBackgroundConfigType, contracts::AssetReferenceAtlasedSprite> _backgrounds;
  contracts::AtlasedSpriteLoads _loads;
};

// How the items of one kind of reward line take their pictures: the icon of icon type
// `IconType` and the background of `BackType` come from the first line of `Currency`
// (any first line when unset). A new kind of reward (decor, pets) is one registration.
struct BattlePassRewardLineLook {
  EBattlePassRewardIconConfigType IconType = EBattlePassRewardIconConfigType::Undefined;
  EBattlePassRewardBackgroundConfigType BackType = EBattlePassRewardBackgroundConfigType::Undefined;
  std::optional<economy::ECurrencyType> Currency;
  std::function<void(const economy::CurrencyItemData&, const BattlePassSpriteCallback&)> Icon;
  std::function<void(const economy::CurrencyItemData&, const BattlePassSpriteCallback&)> Background;
};

class IBattlePassRewardItemFactory {
 public:
  virtual ~IBattlePassRewardItemFactory() = default;
  // None for a kind without a template (Undefined, PremiumInitial).
  virtual AbstractRewardItemView* CreateRewardItem(const BattlePassRewardData& reward,
                                                   const BattlePassRewardVisualData& visual,
                                                   engine::GameObject& root) = 0;
  // The golden pass's own item; none for another track.
  virtual AbstractRewardItemView* CreateInitialRewardItem(EBattlePassRewardConfigType track,
                                                          engine::GameObject& root) = 0;
  virtual void RegisterLineLook(BattlePassRewardLineLook look) = 0;
};

// The item templates by kind, designer data (content/battle_pass/reward_blueprints.json).
struct BattlePassRewardBlueprintDatabaseAsset {
  std::string premiumInitialBlueprint;
  std::string freeRewardBlueprint;
  std::string paidRewardBlueprint;
  std::string finalRewardBlueprint;
  std::string freeInfRewardBlueprint;
  std::string premiumInfRewardBlueprint;
  std::string premiumContentRewardBlueprint;
  std::string freeContentRewardBlueprint;
  // Empty for Undefined and PremiumInitial, which the golden track's own item takes.
  const std::string& GetBlueprint(EBattlePassRewardBlueprintType kind) const;
  // The golden track's own item; empty for another track.
  const std::string& GetInitialBlueprint(EBattlePassRewardConfigType track) const;
};
// A file that does not read is logged and makes no items.
BattlePassRewardBlueprintDatabaseAsset LoadRewardBlueprintDatabase(const std::string& path);

class BattlePassRewardItemFactory : public IBattlePassRewardItemFactory {
 public:
  // Currency icons come from the currencies' own icons.
  BattlePassRewardItemFactory(engine::TemplateLibrary& templates, BattlePassRewardBlueprintDatabaseAsset blueprints,
                              IBattlePassRewardVisualProvider& visuals, economy::ICurrencyIconProvider& currencyIcons);
  AbstractRewardItemView* CreateRewardItem(const BattlePassRewardData& reward, const BattlePassRewardVisualData& visual,
                                           engine::GameObject& root) override;
  AbstractRewardItemView* CreateInitialRewardItem(EBattlePassRewardConfigType track, engine::GameObject& root) override;
  // A second look of one icon or background type replaces the first.
  void RegisterLineLook(BattlePassRewardLineLook look) override;

 private:
  AbstractRewardItemView* Make(const std::string& templateName, engine::GameObject& root);
  void Dress(BattlePassRewardItemView& item, const BattlePassRewardData& reward,
             const BattlePassRewardVisualData& visual);

  engine::TemplateLibrary& _templates;
  IBattlePassRewardVisualProvider& _visuals;
  BattlePassRewardBlueprintDatabaseAsset _blueprints;
  std::vector<BattlePassRewardLineLook> _looks;
};

// The looks of decor and pet lines: each item's own icon and background from its
// catalogue's picture provider; a provider the scene lacks registers nothing.
void RegisterCollectibleLooks(IBattlePassRewardItemFactory& factory, meta::IDecorIconProvider* decors,
                              meta::IPetsIconProvider* pets);

// ---- the strip's other pieces ----

// Shows and hides its object with a short scale pop, for the lock marker and the banner.
class BattlePassShowAnimation : public engine::Behaviour {
 public:
  void SetDuration(float seconds) { _duration = seconds; }
  void Play(bool show);
  bool IsAnimated() const { return _timer >= 0.0f; }
  void Update(float deltaTime) override;

 private:
  float _duration = 0.3f;
  float _timer = -1.0f;
  bool _show = false;
};

// The lock marker among the strip's chunks: its place is its sibling index, between
// `minIndex` and `maxIndex`, kept while its look ("Animated", with its show animation)
// is hidden. Child "Lock" is the point the trail flies to.
class IBattlePassMainWindowLockerView {
 public:
  virtual ~IBattlePassMainWindowLockerView() = default;
  virtual void Init(std::int32_t minIndex, std::int32_t maxIndex) = 0;
  virtual void ChangePositionIndex(std::int32_t index) = 0;
  virtual void Activate(bool active) = 0;
  virtual void HideImmediately() = 0;
  virtual bool IsAnimated() const = 0;
  // Where the trail lands.
  virtual engine::GameObject& Transform() const = 0;
};

class BattlePassMainWindowLockerView : public engine::Component, public IBattlePassMainWindowLockerView {
 public:
  void Init(std::int32_t minIndex, std::int32_t maxIndex) override;
  void ChangePositionIndex(std::int32_t index) override;
  void Activate(bool active) override;
  void HideImmediately() override;
  bool IsAnimated() const override;
  engine::GameObject& Transform() const override;

 private:
  BattlePassShowAnimation* Animation() const;
  std::int32_t _min = 0;
  std::int32_t _max = 0;
};

class IBattlePassStepProgressView {
 public:
  virtual ~IBattlePassStepProgressView() = default;
  virtual void SetText(const std::string& text) = 0;
  // The icon shows in place of the number (the pass's own step 0), or the number.
  virtual void SetIconState() = 0;
  virtual void SetTextState() = 0;
};

// The step marker of a chunk: "StepText" with the step's number, "StepIcon" for step 0.
class BattlePassStepProgressView : public engine::Component, public IBattlePassStepProgressView {
 public:
  void SetText(const std::string& text) override;
  void SetIconState() override { ShowState(true); }
  void SetTextState() override { ShowState(false); }

 private:
  void ShowState(bool icon);
};

// One column of the strip: its step marker and its rewards are made under it.
class IBattlePassRewardChunkView {
 public:
  virtual ~IBattlePassRewardChunkView() = default;
  virtual engine::GameObject& Transform() = 0;
};

class BattlePassRewardChunkView : public engine::Component, public IBattlePassRewardChunkView {
 public:
  engine::GameObject& Transform() override { return Owner(); }
};

// The points bar: "ProgressFill" (a filled image), "PointsText" ("40/100"), "StepText"
// (the step filled) and "StepMarker", where the trail starts. A fill lasts `duration`.
class IBattlePassRewardProgressBarView {
 public:
  virtual ~IBattlePassRewardProgressBarView() = default;
  virtual void SetProgress(std::int32_t value, std::int32_t maxValue) = 0;
  virtual void SetAnimatedProgress(std::int32_t beginValue, std::int32_t endValue, std::int32_t maxValue) = 0;
  virtual void SetStepText(const std::string& text) = 0;
  virtual bool IsAnimated() const = 0;
  // The bar's step marker, where the trail sets off.
  virtual engine::GameObject* StepTransform() const = 0;
};

class BattlePassRewardProgressBarView : public IBattlePassRewardProgressBarView {
 public:
  void Bind(engine::GameObject& root, std::string_view templateName);
  void SetProgress(std::int32_t value, std::int32_t maxValue) override;
  void SetAnimatedProgress(std::int32_t beginValue, std::int32_t endValue, std::int32_t maxValue) override;
  void SetStepText(const std::string& text) override;
  bool IsAnimated() const override { return _animated; }
  void Update(float deltaTime);
  engine::GameObject* StepTransform() const override { return _marker; }
  std::string PointsText() const;
  std::string StepText() const;
  void SetDuration(float seconds) { _duration = seconds; }

 private:
  engine::UiImage* _fill = nullptr;
  engine::UiText* _points = nullptr;
  engine::UiText* _step = nullptr;
  engine::GameObject* _marker = nullptr;
  float _duration = 1.0f;
  bool _animated = false;
  float _timer = 0.0f;
  std::int32_t _current = 0;
  std::int32_t _begin = 0;
  std::int32_t _end = 0;
  std::int32_t _max = 0;
};

// The trail from the bar to the lock marker, flown by the object's TweenPathAnimation.
class IBattlePassOpenStepMovementEffect {
 public:
  virtual ~IBattlePassOpenStepMovementEffect() = default;
  virtual void Play(engine::Vec3 beginWorld, engine::Vec3 endWorld) = 0;
  virtual bool IsMoving() const = 0;
  // Puts a particle where the trail sets off, beside the trail and under it, and shows it.
  virtual void PlaceAtStart(engine::GameObject& particle, engine::Vec3 beginWorld) = 0;
  // The trail's own object; null without one.
  virtual engine::GameObject* OpenStepMovementTransform() const = 0;
};

class BattlePassOpenStepMovementEffect : public IBattlePassOpenStepMovementEffect {
 public:
  void Bind(engine::GameObject* root);
  void Play(engine::Vec3 beginWorld, engine::Vec3 endWorld) override;
  bool IsMoving() const override { return _moving; }
  void PlaceAtStart(engine::GameObject& particle, engine::Vec3 beginWorld) override;
  engine::GameObject* OpenStepMovementTransform() const override { return _root; }

 private:
  void OnMovementFinish();

  engine::GameObject* _root = nullptr;
  ui::TweenPathAnimation* _path = nullptr;
  engine::Subscription _finish;
  float _delay = 0.0f;
  float _speed = 1.0f;
  bool _moving = false;
};

// The "step opened" banner: its BattlePassShowAnimation plays it in and out, and it
// stays up for the designer's `showDuration`.
class IBattlePassMainWindowOpenStepView {
 public:
  virtual ~IBattlePassMainWindowOpenStepView() = default;
  virtual bool IsAnimated() const = 0;
  virtual float ShowDuration() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class BattlePassMainWindowOpenStepView : public IBattlePassMainWindowOpenStepView {
 public:
  void Bind(BattlePassShowAnimation* animation) { _animation = animation; }
  void SetShowDuration(float seconds) { _showDuration = seconds; }
  bool Exists() const { return _animation != nullptr; }
  bool IsAnimated() const override { return _animation && _animation->IsAnimated(); }
  float ShowDuration() const override { return _showDuration; }
  void Show() override;
  void Hide() override;

 private:
  BattlePassShowAnimation* _animation = nullptr;
  float _showDuration = 0.0f;
};

// Scrolls the strip's content so a step's column heads it, one `stepWidth` per step.
class IBattlePassMainWindowScrollerView {
 public:
  virtual ~IBattlePassMainWindowScrollerView() = default;
  // The last of `maxStepCount` columns is as far as it scrolls.
  virtual void Init(std::int32_t maxStepCount) = 0;
  virtual void SetPosition(std::int32_t stepPosition) = 0;
};

class BattlePassMainWindowScrollerView : public IBattlePassMainWindowScrollerView {
 public:
  void Bind(engine::RectTransform* content) { _content = content; }
  void SetStepWidth(float stepWidth) { _stepWidth = stepWidth; }
  void Init(std::int32_t maxStepCount) override;
  void SetPosition(std::int32_t stepPosition) override;
  float Offset() const;

 private:
  engine::RectTransform* _content = nullptr;
  float _stepWidth = 0.0f;
  float _minPos = 0.0f;
  float _maxPos = 0.0f;
};

// The golden track's look with and without the pass: "PremiumActive", "PremiumInactive".
class IBattlePassPremiumBlockView {
 public:
  virtual ~IBattlePassPremiumBlockView() = default;
  virtual void Activate(bool active) = 0;
};

class BattlePassPremiumBlockView : public IBattlePassPremiumBlockView {
 public:
  void Bind(engine::GameObject* activeState, engine::GameObject* inactiveState) {
    _activeState = activeState;
    _inactiveState = inactiveState;
  }
  void Activate(bool active) override;

 private:
  engine::GameObject* _activeState = nullptr;
  engine::GameObject* _inactiveState = nullptr;
};

// ---- the strip's model and builder ----

// What the builder made of the strip, kept for the window's life.
class IBattlePassEventWindowModel {
 public:
  virtual ~IBattlePassEventWindowModel() = default;
  virtual IBattlePassMainWindowLockerView* Locker() const = 0;
  virtual void SetLocker(IBattlePassMainWindowLockerView* locker) = 0;
  virtual std::map<std::int32_t, IBattlePassRewardChunkView*>& Chunks() = 0;
  virtual std::map<std::int32_t, IBattlePassStepProgressView*>& Steps() = 0;
  // The initial golden item is filed under the pass's purchase id.
  virtual std::map<std::string, AbstractRewardItemView*>& Rewards() = 0;
  virtual std::map<const AbstractRewardItemView*, std::string>& RewardIds() = 0;
  virtual std::map<EBattlePassRewardConfigType, std::map<std::int32_t, AbstractRewardItemView*>>& IndexedRewards() = 0;
};

class BattlePassEventWindowModel : public IBattlePassEventWindowModel {
 public:
  IBattlePassMainWindowLockerView* Locker() const override { return _locker; }
  void SetLocker(IBattlePassMainWindowLockerView* locker) override { _locker = locker; }
  std::map<std::int32_t, IBattlePassRewardChunkView*>& Chunks() override { return _chunks; }
  std::map<std::int32_t, IBattlePassStepProgressView*>& Steps() override { return _steps; }
  std::map<std::string, AbstractRewardItemView*>& Rewards() override { return _rewards; }
  std::map<const AbstractRewardItemView*, std::string>& RewardIds() override { return _rewardIds; }
  std::map<EBattlePassRewardConfigType, std::map<std::int32_t, AbstractRewardItemView*>>& IndexedRewards() override {
    return _indexedRewards;
  }

 private:
  IBattlePassMainWindowLockerView* _locker = nullptr;
  std::map<std::int32_t, IBattlePassRewardChunkView*> _chunks;
  std::map<std::int32_t, IBattlePassStepProgressView*> _steps;
  std::map<std::string, AbstractRewardItemView*> _rewards;
  std::map<const AbstractRewardItemView*, std::string> _rewardIds;
  std::map<EBattlePassRewardConfigType, std::map<std::int32_t, AbstractRewardItemView*>> _indexedRewards{
      {EBattlePassRewardConfigType::Free, {}},
      {EBattlePassRewardConfigType::Premium, {}},
      {EBattlePassRewardConfigType::Final, {}}};
};

// Makes the chunks, step markers and the lock marker from their templates.
class IBattlePassMainWindowFactory {
 public:
  virtual ~IBattlePassMainWindowFactory() = default;
  virtual IBattlePassRewardChunkView& CreateRewardChunk(engine::GameObject& root) = 0;
  virtual IBattlePassStepProgressView& CreateStepProgressItem(engine::GameObject& root, std::int32_t index) = 0;
  virtual IBattlePassMainWindowLockerView& CreateStepLocker(engine::GameObject& root, std::int32_t minIndex,
                                                            std::int32_t maxIndex) = 0;
};

class BattlePassMainWindowFactory : public IBattlePassMainWindowFactory {
 public:
  static constexpr const char* kChunk = "ui/battle_pass/strip/chunk";
  static constexpr const char* kStep = "ui/battle_pass/strip/step";
  static constexpr const char* kLocker = "ui/battle_pass/strip/locker";
  explicit BattlePassMainWindowFactory(engine::TemplateLibrary& templates) : _templates(templates) {}
  IBattlePassRewardChunkView& CreateRewardChunk(engine::GameObject& root) override;
  IBattlePassStepProgressView& CreateStepProgressItem(engine::GameObject& root, std::int32_t index) override;
  IBattlePassMainWindowLockerView& CreateStepLocker(engine::GameObject& root, std::int32_t minIndex,
                                                    std::int32_t maxIndex) override;

 private:
  engine::TemplateLibrary& _templates;
};

// Fills the strip: every build adds only what the model lacks, so the strip made at the
// first opening serves every later one.
class IBattlePassEventWindowBuilder {
 public:
  virtual ~IBattlePassEventWindowBuilder() = default;
  // The season whose tables the reward items are built from.
  virtual void SetSeasonVariant(const std::string& seasonId) = 0;
  virtual void BuildLocker(engine::GameObject& parent) = 0;
  virtual void BuildChunks(engine::GameObject& parent) = 0;
  virtual void BuildInitialRewards() = 0;
  virtual void BuildFreeRewards() = 0;
  // Step 0 of the golden track is the pass's own item (BuildInitialRewards).
  virtual void BuildPremiumRewards(std::int32_t beginIndex) = 0;
  virtual void BuildFinalRewards(engine::GameObject& parent) = 0;
  virtual IBattlePassEventWindowModel& GetResult() = 0;
};

class BattlePassEventWindowBuilder : public IBattlePassEventWindowBuilder {
 public:
  BattlePassEventWindowBuilder(IBattlePassConfigProvider& config, IBattlePassRewardConfigProvider& rewards,
                               IBattlePassRewardItemFactory& items, IBattlePassMainWindowFactory& pieces,
                               IBattlePassPremiumConfigProvider& premium)
      : _config(config), _rewards(rewards), _items(items), _pieces(pieces), _premium(premium) {}
  void SetSeasonVariant(const std::string& seasonId) override { _seasonId = seasonId; }
  void BuildLocker(engine::GameObject& parent) override;
  void BuildChunks(engine::GameObject& parent) override;
  void BuildInitialRewards() override;
  void BuildFreeRewards() override { BuildTrack(EBattlePassRewardConfigType::Free, 0); }
  void BuildPremiumRewards(std::int32_t beginIndex) override {
    BuildTrack(EBattlePassRewardConfigType::Premium, beginIndex);
  }
  void BuildFinalRewards(engine::GameObject& parent) override;
  IBattlePassEventWindowModel& GetResult() override { return _model; }

 private:
  void BuildTrack(EBattlePassRewardConfigType track, std::int32_t beginIndex);
  void File(const std::string& id, AbstractRewardItemView& item, EBattlePassRewardConfigType track, std::int32_t step);
  std::int32_t StepCount() const;

  IBattlePassConfigProvider& _config;
  IBattlePassRewardConfigProvider& _rewards;
  IBattlePassRewardItemFactory& _items;
  IBattlePassMainWindowFactory& _pieces;
  IBattlePassPremiumConfigProvider& _premium;
  BattlePassEventWindowModel _model;
  std::string _seasonId;
};

// ---- reward presentation ----

// Keeps the items in step with the saved step states, turns taps into claims or
// bubbles, and hands the designs and pets the replay passed to their claim.
class IBattlePassMainWindowRewardController {
 public:
  virtual ~IBattlePassMainWindowRewardController() = default;
  virtual void InitRewards(IBattlePassEventWindowModel& model) = 0;
  // A Ready step beyond `openStepIndex` shows Opened: the replay has yet to reach it.
  virtual void UpdateRewards(std::int32_t openStepIndex) = 0;
  virtual void CheckCompletedRewards(std::int32_t openStepIndex) = 0;
};

class BattlePassMainWindowRewardController : public IBattlePassMainWindowRewardController, public engine::IDisposable {
 public:
  BattlePassMainWindowRewardController(IBattlePassStorage& storage, IBattlePassRewardConfigProvider& rewards,
                                       IBattlePassRewardClickController& clicks, IBattlePassStepController& steps,
                                       IBattlePassRewardController& contentRewards);
  void InitRewards(IBattlePassEventWindowModel& model) override;
  void UpdateRewards(std::int32_t openStepIndex) override;
  void CheckCompletedRewards(std::int32_t openStepIndex) override;
  void Dispose() override { _stateChange.Reset(); }

 private:
  void OnRewardStateChanged(const BattlePassRewardProgressData& data);
  void HandleRewardClick(AbstractRewardItemView& view);
  void HandlePremiumRewardClick();
  EBattlePassStepState SavedState(EBattlePassRewardConfigType track, std::int32_t step) const;
  bool HasSavedState(EBattlePassRewardConfigType track, std::int32_t step) const;

  IBattlePassStorage& _storage;
  IBattlePassRewardConfigProvider& _rewards;
  IBattlePassRewardClickController& _clicks;
  IBattlePassRewardController& _contentRewards;
  IBattlePassEventWindowModel* _model = nullptr;
  engine::Subscription _stateChange;
};

// ---- the window's view ----

// Children "ButtonClose", "ButtonPremium", "ButtonInfo", "ButtonProgressInfo", "TimeText",
// "PremiumActive" and "PremiumInactive" (the golden track's look), the bar (see
// BattlePassRewardProgressBarView), "Strip" (a sideways ScrollView) with its content
// "StripContent", "OpenStep" (the banner) and "Trail".
class IBattlePassMainWindowView {
 public:
  virtual ~IBattlePassMainWindowView() = default;
  virtual engine::GameObject& RewardContainer() = 0;
  virtual IBattlePassRewardProgressBarView& ProgressBar() = 0;
  virtual IBattlePassOpenStepMovementEffect& OpenStepEffect() = 0;
  // The banner; null without one.
  virtual IBattlePassMainWindowOpenStepView* OpenStepView() = 0;
  virtual IBattlePassMainWindowScrollerView& ScrollerView() = 0;
  virtual IBattlePassPremiumBlockView& PremiumBlock() = 0;
  virtual void SetTimeText(const std::string& text) = 0;
};

class BattlePassMainWindowView : public ui::ButtonsWindowView, public IBattlePassMainWindowView {
 public:
  engine::Event<> OnClosed;
  engine::Event<> OnShowPremiumClicked;
  engine::Event<> OnInfoClicked;
  engine::Event<> OnBarClicked;

  void BindView(std::string_view templateName);
  void Update(float deltaTime) override;
  engine::GameObject& RewardContainer() override { return *_content; }
  BattlePassRewardProgressBarView& ProgressBar() override { return _bar; }
  BattlePassOpenStepMovementEffect& OpenStepEffect() override { return _trail; }
  IBattlePassMainWindowOpenStepView* OpenStepView() override { return _openStep.Exists() ? &_openStep : nullptr; }
  BattlePassMainWindowScrollerView& ScrollerView() override { return _scroller; }
  BattlePassPremiumBlockView& PremiumBlock() override { return _premiumBlock; }
  // The designer's: how long the "step opened" banner stays up (seconds), and how far the
  // strip moves per step.
  void SetDesign(float showDuration, float stepWidth) {
    _openStep.SetShowDuration(showDuration);
    _scroller.SetStepWidth(stepWidth);
  }
  void SetTimeText(const std::string& text) override;
  void SetPremiumButton(bool visible);
  float ScrollOffset() const { return _scroller.Offset(); }
  // The golden-pass button, which its tutorial frames.
  engine::GameObject* BuyPremiumTransform() const { return _premiumButton; }
  std::string TimeText() const;

 private:
  engine::GameObject* _content = nullptr;
  engine::UiText* _timeText = nullptr;
  engine::GameObject* _premiumButton = nullptr;
  BattlePassRewardProgressBarView _bar;
  BattlePassPremiumBlockView _premiumBlock;
  BattlePassMainWindowScrollerView _scroller;
  BattlePassMainWindowOpenStepView _openStep;
  BattlePassOpenStepMovementEffect _trail;
};

// ---- the window's controller ----

// Builds the strip once, sets it up before each opening, replays after it, and keeps
// the time left written (in days and hours, as the begin window reads it). The window
// calls SetView, Build and OnBeforeOpen before it opens, OnAfterOpen once open, Reset
// as it closes.
class IBattlePassMainWindowViewController {
 public:
  virtual ~IBattlePassMainWindowViewController() = default;
  virtual void SetView(IBattlePassMainWindowView& view) = 0;
  virtual void Build() = 0;
  virtual void OnBeforeOpen() = 0;
  virtual void OnAfterOpen() = 0;
  virtual void Reset() = 0;
  // The strip as built.
  virtual IBattlePassEventWindowModel& Model() = 0;
};

class BattlePassMainWindowViewController : public IBattlePassMainWindowViewController, public app::IUpdatable {
 public:
  BattlePassMainWindowViewController(IBattlePassRewardConfigProvider& rewards, IBattlePassConfigProvider& config,
                                     IBattlePassRewardItemFactory& items, IBattlePassMainWindowFactory& pieces,
                                     IBattlePassPremiumConfigProvider& premium, IBattlePassStorage& storage,
                                     IBattlePassTimeController& time, app::ITimeFormatter& formatter,
                                     IBattlePassProgressController& progress, app::IFiberManager& fibers,
                                     ui::IScreenTouchBlocker& touchBlocker, IBattlePassParticleFactory& particles,
                                     IBattlePassMainWindowRewardController& rewardController);
  void SetView(IBattlePassMainWindowView& view) override { _view = &view; }
  void Build() override;
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void Reset() override;
  void CustomUpdate(float deltaTime) override;
  bool IsReplaying() const { return static_cast<bool>(_updateProcess); }
  IBattlePassEventWindowModel& Model() override { return _builder.GetResult(); }

 private:
  // The bar at rest: a full bar's maximum becomes the next step's points where there is one.
  void UpdateProgress(std::int32_t points, std::int32_t stepMax, std::int32_t nextStep);
  engine::Routine UpdateWindowProcess();
  // The bar filled step by step from the points seen last to the current ones.
  engine::Routine ObtainProgressBar(const BattlePassReplay& replay);
  // The "step opened" banner up for its time and down again.
  engine::Routine ObtainOpenStep();
  engine::Routine ObtainLocker(std::int32_t position, bool show);
  engine::Routine ObtainTrail(engine::Vec3 begin, engine::Vec3 end);

  IBattlePassConfigProvider& _config;
  IBattlePassStorage& _storage;
  IBattlePassTimeController& _time;
  app::ITimeFormatter& _formatter;
  IBattlePassProgressController& _progress;
  app::IFiberManager& _fibers;
  ui::IScreenTouchBlocker& _touchBlocker;
  IBattlePassParticleFactory& _particles;
  IBattlePassMainWindowRewardController& _rewardController;
  // Made here, not bound: the strip is this window's alone.
  BattlePassEventWindowBuilder _window;
  IBattlePassEventWindowBuilder& _builder = _window;
  IBattlePassMainWindowView* _view = nullptr;
  app::RoutineHandle _updateProcess;
  // The replay's one block of input is held.
  bool _inputHeld = false;
  engine::LifetimeToken _alive;
};

// ---- the window ----

class BattlePassMainWindow : public ui::LazyViewWindow<BattlePassMainWindowView>,
                             public IBattlePassMainWindow,
                             public engine::IDisposable {
 public:
  BattlePassMainWindow(ui::LazyView<BattlePassMainWindowView>& view, IBattlePassMainWindowViewController& controller,
                       IBattlePassPanel& panel, IBattlePassBuyingController& buying, ui::IUiController& uiController);
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassMainScreen; }
  void Dispose() override {
    OnWindowShow.Clear();
    OnBuyPremiumWindowShow.Clear();
  }
  void OpenBuyPremium() override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void Listen(BattlePassMainWindowView& view, engine::SubscriptionBag& bag) override;
  void OnBeforeClose() override;

 private:
  // The golden-pass buttons, shown while the pass is on sale.
  void ShowPremiumButtons(BattlePassMainWindowView& view);

  IBattlePassMainWindowViewController& _controller;
  IBattlePassPanel& _panel;
  IBattlePassBuyingController& _buying;
  ui::IUiController& _uiController;
};

}  // namespace events

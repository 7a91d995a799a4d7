#pragma once
// The look of the reward screens, from designer data: the texts of each kind of reward
// and whether it opens with a gift box, the particle tail and burst of flying icons,
// the reward window's plain and shiny currency icons, the gift-box templates and box
// icons, and the two scene components of boxes (the gift box that opens, and a box
// placed in a scene that can fly to a point).
//
// Every sprite lookup answers through a callback that may run inside the request or
// later, and possibly twice (a blank placeholder while the sprite loads, then the
// sprite). A callback with nullptr means "no sprite at all".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class Button;
class ClipPlayer;
class TemplateLibrary;
class UiImage;
}  // namespace engine

namespace economy {

// One answer of the sprite loader. IsDefault: the blank placeholder (shown while the
// sprite loads, or for an empty reference); the loader names no sprite for it.
struct AssetReferenceSpriteModel {
  std::string Sprite;
  bool IsDefault = false;
};
using SpriteModelCallback = std::function<void(const AssetReferenceSpriteModel* model)>;

// Loads `reference` and hands the models to `callback`: an empty reference gives the
// placeholder at once; each sprite the loader delivers comes as a model, an empty
// sprite name as the placeholder.
void LoadSpriteModel(contracts::IFetchablesAtlasedController& loader,
                     const contracts::AssetReferenceAtlasedSprite& reference, SpriteModelCallback callback);

// ---- texts per kind ----

class RewardVisualData {
 public:
  static constexpr const char* DefaultItemsTitle = "UI/REWARD_SCREEN_TITLE";
  static constexpr const char* DefaultItemsTapText = "UI/REWARD_SCREEN_HINT";

  RewardVisualData() : _itemsTitle(DefaultItemsTitle), _itemsTapText(DefaultItemsTapText) {}

  EVisualDataTypeId VisualDataTypeId() const { return _visualDataTypeId; }
  bool ShowChest() const { return _showChest; }
  // Localization keys; empty means no text.
  const std::string& ChestTitle() const { return _chestTitle; }
  const std::string& ChestDescription() const { return _chestDescription; }
  const std::string& ChestTapText() const { return _chestTapText; }
  const std::string& ItemsTitle() const { return _itemsTitle; }
  const std::string& ItemsDescription() const { return _itemsDescription; }
  const std::string& ItemsTapText() const { return _itemsTapText; }

  EVisualDataTypeId _visualDataTypeId = EVisualDataTypeId::EventCompetition;
  bool _showChest = false;
  std::string _chestTitle;
  std::string _chestDescription;
  std::string _chestTapText;
  std::string _itemsTitle;
  std::string _itemsDescription;
  std::string _itemsTapText;
};

struct RewardVisualDataAsset {
  RewardVisualData _data;
  const RewardVisualData& Data() const { return _data; }
};

// {"_rewards": [{"_visualDataTypeId": 1, "_showChest": true, "_chestTitle": "...", ...}]}
struct RewardVisualDatabaseAsset {
  std::vector<RewardVisualDataAsset> _rewards;
  const std::vector<RewardVisualDataAsset>& Rewards() const { return _rewards; }
};

class IRewardVisualDataProvider {
 public:
  virtual ~IRewardVisualDataProvider() = default;
  // The record of that kind, or the provider's default record (always the same object).
  virtual const RewardVisualData& GetData(EVisualDataTypeId visualDataTypeId) = 0;
};

class RewardVisualDataProvider : public IRewardVisualDataProvider {
 public:
  // A later record of the same kind replaces an earlier one.
  explicit RewardVisualDataProvider(const RewardVisualDatabaseAsset& database);
  const RewardVisualData& GetData(EVisualDataTypeId visualDataTypeId) override;

 private:
  RewardVisualData _defaultData;
  std::unordered_map<EVisualDataTypeId, RewardVisualData> _data;
};

// ---- particles ----

// Instantiates designer templates: the engine's stand-in for downloadable templates.
// The callback gets the new object, or nullptr when the template cannot be built.
class IFetchableBlueprintFactory {
 public:
  using CreateCallback = std::function<void(engine::GameObject* created)>;
  virtual ~IFetchableBlueprintFactory() = default;
  // `parent` nullptr: the scene root. Rotation is always the identity here.
  virtual void Create(const std::string& reference, engine::Vec3 position, engine::GameObject* parent,
                      CreateCallback callback) = 0;
};

// Builds templates of the library at once; a template that fails is logged.
class TemplateBlueprintFactory : public IFetchableBlueprintFactory {
 public:
  TemplateBlueprintFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
      : _templates(templates), _scene(scene) {}
  void Create(const std::string& reference, engine::Vec3 position, engine::GameObject* parent,
              CreateCallback callback) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
};

struct RewardParticleData {
  ECurrencyType _currencyType = ECurrencyType::Hard;
  std::string _particleReference;  // a template name
  ECurrencyType CurrencyType() const { return _currencyType; }
  const std::string& ParticleReference() const { return _particleReference; }
};

// {"_tailParticles": [{"_currencyType": 5, "_particleReference": "ui/rewards/tail_coin"}],
//  "_disappearParticles": [...]}
struct RewardParticleDatabaseAsset {
  std::vector<RewardParticleData> _tailParticles;
  std::vector<RewardParticleData> _disappearParticles;
  const std::vector<RewardParticleData>& TailParticles() const { return _tailParticles; }
  const std::vector<RewardParticleData>& DisappearParticles() const { return _disappearParticles; }
};

class IRewardParticleDataProvider {
 public:
  virtual ~IRewardParticleDataProvider() = default;
  // nullptr when the currency has none.
  virtual const std::string* GetDisappearParticle(ECurrencyType currencyType) const = 0;
  virtual const std::string* GetTailParticle(ECurrencyType currencyType) const = 0;
};

class RewardParticleDataProvider : public IRewardParticleDataProvider {
 public:
  // Tails: the last row of a currency wins. Bursts: a currency listed twice is a data
  // error and throws std::invalid_argument.
  explicit RewardParticleDataProvider(const RewardParticleDatabaseAsset& database);
  const std::string* GetDisappearParticle(ECurrencyType currencyType) const override;
  const std::string* GetTailParticle(ECurrencyType currencyType) const override;

 private:
  std::unordered_map<ECurrencyType, std::string> _tailParticles;
  std::unordered_map<ECurrencyType, std::string> _disappearParticles;
};

class IRewardParticleFactory {
 public:
  using TailCallback = std::function<void(engine::GameObject* tail)>;
  virtual ~IRewardParticleFactory() = default;
  // The burst plays at `position` under `parent` and removes itself; nothing without one.
  virtual void CreateDisappear(ECurrencyType currencyType, engine::Vec3 position, engine::GameObject* parent) = 0;
  // The tail is made at `position` without a parent; `callback` gets it, or nullptr at
  // once when the currency has none.
  virtual void CreateTail(ECurrencyType currencyType, engine::Vec3 position, TailCallback callback) = 0;
};

class RewardParticleFactory : public IRewardParticleFactory {
 public:
  RewardParticleFactory(IRewardParticleDataProvider& particleDataProvider, IFetchableBlueprintFactory& blueprintFactory)
      : _particleDataProvider(particleDataProvider), _blueprintFactory(blueprintFactory) {}
  void CreateDisappear(ECurrencyType currencyType, engine::Vec3 position, engine::GameObject* parent) override;
  void CreateTail(ECurrencyType currencyType, engine::Vec3 position, TailCallback callback) override;

 private:
  IRewardParticleDataProvider& _particleDataProvider;
  IFetchableBlueprintFactory& _blueprintFactory;
};

// A particle object that removes itself after its time ("seconds"); a ClipPlayer on it
// plays its default clip meanwhile.
class RewardParticleLifetime : public engine::Behaviour {
 public:
  void SetSeconds(float seconds) { _seconds = seconds; }
  float Seconds() const { return _seconds; }
  void Update(float deltaTime) override;

 private:
  float _seconds = 0.6f;
  float _elapsed = 0.0f;
};

// ---- currency icons of the reward window ----

struct RewardCurrencyIconData {
  ECurrencyType _currencyType = ECurrencyType::Hard;
  contracts::AssetReferenceAtlasedSprite _atlasedSprite;
  contracts::AssetReferenceAtlasedSprite _atlasedGlowSprite;
  ECurrencyType CurrencyType() const { return _currencyType; }
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const { return _atlasedSprite; }
  const contracts::AssetReferenceAtlasedSprite& AtlasedGlowSprite() const { return _atlasedGlowSprite; }
};

// {"_icons": [{"_currencyType": 5, "_atlasedSprite": {"AtlasName", "SpriteName"},
//   "_atlasedGlowSprite": {...}}]}
struct RewardCurrencyIconDatabase {
  std::vector<RewardCurrencyIconData> _icons;
  const std::vector<RewardCurrencyIconData>& RewardIcons() const { return _icons; }
};

class IRewardCurrencyIconProvider {
 public:
  virtual ~IRewardCurrencyIconProvider() = default;
  virtual void GetIcon(ECurrencyType currencyType, SpriteModelCallback callback) = 0;
  virtual void GetShinyIcon(ECurrencyType currencyType, SpriteModelCallback callback) = 0;
};

class RewardCurrencyIconProvider : public IRewardCurrencyIconProvider {
 public:
  // A currency listed twice throws std::invalid_argument.
  RewardCurrencyIconProvider(contracts::IFetchablesAtlasedController& loader,
                             const RewardCurrencyIconDatabase& database);
  // Without a record the callback gets nullptr at once.
  void GetIcon(ECurrencyType currencyType, SpriteModelCallback callback) override;
  void GetShinyIcon(ECurrencyType currencyType, SpriteModelCallback callback) override;

 private:
  contracts::IFetchablesAtlasedController& _loader;
  std::unordered_map<ECurrencyType, RewardCurrencyIconData> _icons;
};

// ---- gift boxes and box icons ----

enum class EBoxIconType : std::int32_t {
  Small = 0,
  Big = 1,
  SmallWithOutline = 2,
};

struct RewardBoxIcon {
  std::string Name;
  contracts::AssetReferenceAtlasedSprite IconReference;
};

struct IconData {
  EBoxIconType BoxIconType = EBoxIconType::Small;
  std::vector<RewardBoxIcon> Icons;
};

struct BlueprintData {
  std::string Name;
  std::string Blueprint;  // the template name of a GiftBoxView
};

// {"_rewardBoxIcons": [{"BoxIconType": 0, "Icons": [{"Name", "IconReference"}]}],
//  "_defaultRewardBoxBlueprint": "ui/rewards/gift_box",
//  "_rewardBoxBlueprints": [{"Name": "gold", "Blueprint": "ui/rewards/gift_box_gold"}]}
struct RewardBoxIconDatabase {
  std::vector<IconData> _rewardBoxIcons;
  std::string _defaultRewardBoxBlueprint;
  std::vector<BlueprintData> _rewardBoxBlueprints;
  const std::vector<IconData>& RewardBoxIcons() const { return _rewardBoxIcons; }
  const std::string& DefaultRewardBoxBlueprint() const { return _defaultRewardBoxBlueprint; }
  const std::vector<BlueprintData>& RewardBoxBlueprints() const { return _rewardBoxBlueprints; }
};

class IRewardBoxIconProvider {
 public:
  virtual ~IRewardBoxIconProvider() = default;
  // The template registered under the name; nullptr for an unknown name.
  virtual const std::string* GetRewardBoxView(const std::string& rewardBoxName) const = 0;
  virtual const std::string& GetDefaultBoxView() const = 0;
  // Without that type or that name under it the callback gets nullptr at once.
  virtual void GetRewardIcon(EBoxIconType boxIconType, const std::string& iconName, SpriteModelCallback callback) = 0;
};

class RewardBoxIconProvider : public IRewardBoxIconProvider {
 public:
  // A repeated box icon type, icon name within a type, or box name throws
  // std::invalid_argument.
  RewardBoxIconProvider(const RewardBoxIconDatabase& database, contracts::IFetchablesAtlasedController& loader);
  const std::string* GetRewardBoxView(const std::string& rewardBoxName) const override;
  const std::string& GetDefaultBoxView() const override { return _database.DefaultRewardBoxBlueprint(); }
  void GetRewardIcon(EBoxIconType boxIconType, const std::string& iconName, SpriteModelCallback callback) override;

 private:
  const RewardBoxIconDatabase& _database;
  contracts::IFetchablesAtlasedController& _loader;
  std::unordered_map<EBoxIconType, std::unordered_map<std::string, contracts::AssetReferenceAtlasedSprite>>
      _atlasedSprites;
  std::unordered_map<std::string, std::string> _rewardBoxBlueprints;
};

// The gift box of a reward screen. Its ClipPlayer ("_animator") holds the open clip,
// named after the trigger it stands for.
class GiftBoxView : public engine::Behaviour {
 public:
  static constexpr const char* OpenTrigger = "IsOpen";

  void PlayOpen();
  bool IsOpened() const { return _opened; }
  engine::ClipPlayer* Animator() const;

  class GiftBoxViewFactory {
   public:
    GiftBoxViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
        : _templates(templates), _scene(scene) {}
    virtual ~GiftBoxViewFactory() = default;
    // A new box from the template, at the scene root; nullptr (logged) when the template
    // does not build or has no GiftBoxView on its root.
    virtual GiftBoxView* Create(const std::string& blueprint);

   private:
    engine::TemplateLibrary& _templates;
    engine::Scene& _scene;
  };

 private:
  bool _opened = false;
};

// A reward box placed in a scene: shows whether its reward was taken, can be tapped
// ("Interactable" child with a Button) and flies in a straight line to a point.
// Children (each optional): "RewardInside", "RewardTaken", "RewardIcon" (image).
class SceneRewardView : public engine::Behaviour {
 public:
  using FlyDone = std::function<void()>;

  void SetState(bool rewardTaken);
  void Fly(engine::Vec3 endPosition, float flyTime, FlyDone onFlyDone);
  engine::Button* InteractableView();
  void ShowRewardBox(bool show);
  void SetRewardIcon(const std::string& icon);
  void Fly(engine::Vec3 startPosition, engine::Vec3 endPosition, float flyTime, FlyDone onFlyDone);

  bool IsFlying() const { return _flying; }
  void Update(float deltaTime) override;

  class SceneRewardViewFactory {
   public:
    SceneRewardViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
        : _templates(templates), _scene(scene) {}
    // nullptr (logged) when the template does not build or lacks the component.
    SceneRewardView* Create(const std::string& blueprint, engine::GameObject* parent);

   private:
    engine::TemplateLibrary& _templates;
    engine::Scene& _scene;
  };

 private:
  // The children are looked up on first use: they are built after this component.
  void Bind();
  void Place(engine::Vec3 position);

  bool _bound = false;
  engine::GameObject* _rewardInside = nullptr;
  engine::GameObject* _rewardTaken = nullptr;
  engine::UiImage* _rewardIcon = nullptr;
  engine::Button* _interactableView = nullptr;
  float _totalFlyTime = 1.0f;
  engine::Vec3 _startFlyPosition;
  engine::Vec3 _endFlyPosition;
  float _currentFlyTime = 0.0f;
  bool _flying = false;
  FlyDone _OnFlyDone;
};

// ---- designer data files ----

// Each reads its table from a JSON text; an entry of an unknown currency is logged and
// skipped; the error names the member when the text is not such a table.
engine::Result<RewardVisualDatabaseAsset> ReadRewardVisualDatabase(const std::string& text);
engine::Result<RewardParticleDatabaseAsset> ReadRewardParticleDatabase(const std::string& text);
engine::Result<RewardCurrencyIconDatabase> ReadRewardCurrencyIconDatabase(const std::string& text);
engine::Result<RewardBoxIconDatabase> ReadRewardBoxIconDatabase(const std::string& text);

// The table of that file; a missing or unreadable file is logged and gives an empty
// table.
RewardVisualDatabaseAsset LoadRewardVisualDatabase(const std::string& path);
RewardParticleDatabaseAsset LoadRewardParticleDatabase(const std::string& path);
RewardCurrencyIconDatabase LoadRewardCurrencyIconDatabase(const std::string& path);
RewardBoxIconDatabase LoadRewardBoxIconDatabase(const std::string& path);

}  // namespace economy

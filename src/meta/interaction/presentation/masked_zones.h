#pragma once
// Quest-locked areas of the diner. A locked zone is drawn under a tint and its colliders
// sit on the "MaskedZone" layer, where they stop every tap (and show a tooltip); once its
// quest is done the zone is open: normal colours, colliders back on "Default". The start
// of the home scene sets every zone at once from quest progress; later a zone changes
// only on request (a cutscene step, the debug tools), with a fade of one second. Nothing
// of it is saved.
//
// content/meta/zones/masked_zones.json: "_zonesData" [{"Id", "QuestNumber"}] and
// "_zoneViews" [{"_id", "_questId", "_maskedColor", "_normalColor", "_shadowColor"
// ([r, g, b, a], 0..255 a full channel), "_materialsForMask", "_materialsForShadow" (material names)}].
// The zones' shapes are the children of content/templates/meta/masked_zones.json, one per
// zone id: their ground quads take the zone's first mask material, their 3D colliders
// are the zone's colliders.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/collision_layers.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "engine/world/colliders.h"

namespace contracts {
class ILocalization;
}
namespace engine {
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IMetaCameraView;
class ITouchController;
class IObjectInteractionTextController;
class IQuestComplitedProvider;
class IQuestBuilder;

struct MaskedZoneData {
  std::string Id;
  std::int32_t QuestNumber = 0;
};

class MaskedZoneIdDatabase {
 public:
  explicit MaskedZoneIdDatabase(std::vector<MaskedZoneData> zones = {});
  // Null for an id without a record.
  const MaskedZoneData* Find(const std::string& id) const;

 private:
  std::map<std::string, MaskedZoneData> _zones;
};

// A colour shared by every sprite that uses it, as the zone's tint and the building
// sprites inside the zone do.
class MaskedMaterial {
 public:
  explicit MaskedMaterial(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  engine::Color GetColor() const { return _color; }
  void SetColor(engine::Color color);
  // The sprite takes the colour now and at every later write, while it lives.
  void AddRenderer(engine::SpriteRenderer& renderer);
  // A sprite of the zone's art (a building, clutter): the colour shades it, its alpha
  // the shade's strength, so the tint keeps to the art's own outline; the sprite keeps
  // its own opacity.
  void AddArtRenderer(engine::SpriteRenderer& renderer);
  static engine::Color ArtShade(engine::Color tint, std::uint8_t alpha);

 private:
  std::string _name;
  engine::Color _color;
  std::vector<engine::WeakRef<engine::SpriteRenderer>> _renderers;
  std::vector<engine::WeakRef<engine::SpriteRenderer>> _art;
};

// On an object the home world places in a locked zone (clutter): its sprites are drawn
// with the named zone material, as a design's listed sprites are (BuildingVariantView).
class IMaskedMaterialProvider;

class MaskedMaterialTarget : public engine::Component {
 public:
  const std::string& Material() const { return _material; }
  void SetMaterial(std::string material) { _material = std::move(material); }
  // Every sprite under the object takes the named material's shade; none without it.
  void Apply(const IMaskedMaterialProvider& provider, engine::GameObject& art) const;

 private:
  std::string _material;
};

// "MaskedMaterialTarget" {"material"}.
void RegisterMaskedZoneComponents(engine::TemplateLibrary& templates);

class IMaskedZoneView {
 public:
  virtual ~IMaskedZoneView() = default;
  virtual const std::string& GetId() const = 0;
  // The zone's id, as the logs name it.
  virtual const std::string& GetZoneName() const = 0;
  virtual std::int32_t GetQuestId() const = 0;
  virtual const std::vector<std::shared_ptr<MaskedMaterial>>& GetMaskMaterials() const = 0;
  // 0 open .. 1 locked.
  virtual void SetNormalizedMaskedColor(float value) = 0;
  virtual void SetColliderLayer(int layer) = 0;
  // Whether the point stands on the zone's ground (its colliders' footprint; height
  // aside).
  virtual bool Covers(engine::Vec3 point) const = 0;
};

// A tint end as written, [r, g, b, a] on the 0..255 scale; a channel beyond it still
// counts in the fades and is drawn at the scale's nearest end.
struct MaskedZoneColor {
  float r = 255.0f, g = 255.0f, b = 255.0f, a = 255.0f;
};

struct MaskedZoneViewSettings {
  std::string _id;
  std::int32_t _questId = 0;
  MaskedZoneColor _maskedColor, _normalColor, _shadowColor;
  std::vector<std::string> _materialsForMask, _materialsForShadow;
};

class MaskedZoneView : public IMaskedZoneView {
 public:
  MaskedZoneView(MaskedZoneViewSettings settings, std::vector<std::shared_ptr<MaskedMaterial>> maskMaterials,
                 std::vector<std::shared_ptr<MaskedMaterial>> shadowMaterials,
                 std::vector<engine::Collider*> colliders);
  const std::string& GetId() const override { return _settings._id; }
  const std::string& GetZoneName() const override { return _settings._id; }
  std::int32_t GetQuestId() const override { return _settings._questId; }
  const std::vector<std::shared_ptr<MaskedMaterial>>& GetMaskMaterials() const override { return _mask; }
  void SetNormalizedMaskedColor(float value) override;
  void SetColliderLayer(int layer) override;
  bool Covers(engine::Vec3 point) const override;

 private:
  MaskedZoneViewSettings _settings;
  std::vector<std::shared_ptr<MaskedMaterial>> _mask, _shadow;
  std::vector<engine::WeakRef<engine::Collider>> _colliders;
};

class IMaskedZoneController {
 public:
  virtual ~IMaskedZoneController() = default;
  // Fades the zone open (true) or locked; `onDone` runs at the end, or at once for an
  // unknown zone.
  virtual void SwitchState(const std::string& zoneId, bool isEnable, std::function<void()> onDone = {}) = 0;
  virtual void TurnOffAllMaskedZones() = 0;
  // Whether the point stands in a zone that is locked now, or is fading toward locked.
  virtual bool IsInLockedZone(engine::Vec3 point) const = 0;
};

class MaskedZoneController : public IMaskedZoneController, public app::IUpdatable, public engine::IDisposable {
 public:
  static constexpr float StateChangeTime = 1.0f;
  // The layers of an open and of a locked zone's colliders.
  static constexpr const char* DefaultLayer = app::kDefaultCollisionLayer;
  static constexpr const char* MaskedLayer = app::kMaskedZoneCollisionLayer;

  // Without a quest builder the zones are set at once; without quest progress every zone
  // counts as locked.
  MaskedZoneController(std::vector<IMaskedZoneView*> views, IQuestComplitedProvider* quests, IQuestBuilder* builder,
                       const MaskedZoneIdDatabase& database);
  void SwitchState(const std::string& zoneId, bool isEnable, std::function<void()> onDone = {}) override;
  void TurnOffAllMaskedZones() override;
  // Before the start has set the zones, a zone counts as quest progress sets it.
  bool IsInLockedZone(engine::Vec3 point) const override;
  // Advances the running fades by game time.
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscription.Reset(); }

  // Sets every zone at once from quest progress; a zone without a record stays locked.
  void ApplyQuestProgress();

 private:
  struct Fade {
    IMaskedZoneView* view;
    bool isEnable;
    std::function<void()> onDone;
    float t = 0.0f;
  };
  void SetZoneIsEnable(IMaskedZoneView& view, bool isEnable);
  bool IsZoneEnabled(const std::string& zoneId) const;

  std::vector<IMaskedZoneView*> _views;
  // Each zone's state as last set or requested, by id.
  std::map<std::string, bool> _isOpen;
  IQuestComplitedProvider* _quests;
  const MaskedZoneIdDatabase& _database;
  std::vector<Fade> _fades;
  engine::Subscription _subscription;
};

class IMaskedZoneInputController {
 public:
  virtual ~IMaskedZoneInputController() = default;
  // (the hits on "MaskedZone", quick touch)
  engine::Event<const std::vector<engine::RayHit>&, bool> OnMaskedZoneTouch;
  // The same for the analytics tap zones, when no locked zone was hit.
  engine::Event<const std::vector<engine::RayHit>&, bool> OnNotMaskedZoneTouch;
};

class MaskedZoneInputController : public IMaskedZoneInputController, public engine::IDisposable {
 public:
  static constexpr const char* ZoneMask = app::kMaskedZoneCollisionLayer;
  // Colliders that only report their taps.
  static constexpr const char* MetaAnalyticsMask = app::kAnalyticsTapZoneCollisionLayer;
  static constexpr const char* TooltipText = "UI/MASKED_ZONE_TOOLTIP";

  // Without `text` (its template did not load) the hits are still reported.
  MaskedZoneInputController(IMetaCameraView& camera, ITouchController& touch, IObjectInteractionTextController* text,
                            const contracts::ILocalization& localization, const engine::Scene& scene);
  void Dispose() override;

 private:
  void HandleTouch(engine::Vec3 position, bool isQuickTouch);

  IMetaCameraView& _camera;
  IObjectInteractionTextController* _text;
  const contracts::ILocalization& _localization;
  const engine::Scene& _scene;
  engine::SubscriptionBag _subscriptions;
};

class IMaskedMaterialProvider {
 public:
  virtual ~IMaskedMaterialProvider() = default;
  // Null for a name no zone lists.
  virtual MaskedMaterial* GetMaterial(const std::string& materialId) const = 0;
};

class MaskedMaterialProvider : public IMaskedMaterialProvider {
 public:
  // The first material of a name wins.
  explicit MaskedMaterialProvider(const std::vector<IMaskedZoneView*>& views);
  MaskedMaterial* GetMaterial(const std::string& materialId) const override;

 private:
  std::map<std::string, MaskedMaterial*> _materials;
};

inline constexpr const char* kMaskedZonesTemplate = "meta/masked_zones";

struct MaskedZonesContent {
  std::vector<MaskedZoneData> zones;
  std::vector<MaskedZoneViewSettings> views;
};
engine::Result<MaskedZonesContent> ReadMaskedZonesContent(const std::string& text);

}  // namespace meta

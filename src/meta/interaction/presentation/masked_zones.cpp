/*
 * Shows quest progress as tints over areas of the scene and blocks taps there. The controller
 * keeps an open flag by zone id and drives the views; a view writes colours into materials that
 * zones can share, and a layer onto its colliders, and a material passes its colour on to its
 * living sprites. Progress is applied at once, on the quest builder's event or in the constructor
 * without a builder, while later switches fade as CustomUpdate advances them. The input controller
 * does not read the flags: it casts a ray against the locked layer, so the colliders' layer alone
 * decides whether a tap is stopped.
 */
#include "meta/interaction/presentation/masked_zones.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/collision_layers.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"

namespace meta {

namespace {

// A material's channel is a byte: a tint beyond 0..255 is drawn at the nearest end.
engine::Color MaskedZoneLerp(const MaskedZoneColor& from, const MaskedZoneColor& to, float t) {
  // The clamp comes after the mix, so an end beyond the scale still sets the pace: from 0 to 510
  // the channel reaches 255 at t 0.5 and stays there. Within the scale, 255 to 100 at 0.5 gives
  // 177.5, rounded to 178.
  auto mix = [t](float a, float b) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// A name the layer table does not know falls back to layer 0.
int MaskedZoneLayer(const char* name) { return app::CollisionLayers().ByName(name).value_or(0); }

}  // namespace

MaskedZoneIdDatabase::MaskedZoneIdDatabase(std::vector<MaskedZoneData> zones) {
  // The key is copied before the record is moved, because a pair builds its first member first.
  // emplace leaves an existing row alone, so a repeated id keeps its first record.
  for (auto& zone : zones) _zones.emplace(zone.Id, std::move(zone));
}

// The pointer leads into the map, which is filled only in the constructor, so it holds as long as
// the database does.
const MaskedZoneData* MaskedZoneIdDatabase::Find(const std::string& id) const {
  auto it = _zones.find(id);
  return it == _zones.end() ? nullptr : &it->second;
}

namespace {

// The sprite's alpha is read back and written unchanged, while its colour is replaced rather than
// multiplied, so shading it many times during a fade does not darken it further.
void ShadeArt(engine::SpriteRenderer& renderer, engine::Color tint) {
  renderer.SetColor(MaskedMaterial::ArtShade(tint, renderer.GetColor().a));
}

}  // namespace

engine::Color MaskedMaterial::ArtShade(engine::Color tint, std::uint8_t alpha) {
  const auto shade = [&tint](std::uint8_t channel) {
    // Mixes from white towards the tint by the tint's alpha: channel 55 at alpha 51 (a fifth)
    // gives 255 - 200 * 0.2 = 215. Alpha 0 gives white and 255 the tint itself. The result lies
    // between the channel and 255, so no clamp is needed.
    return static_cast<std::uint8_t>(std::lround(255.0f + (channel - 255.0f) * (tint.a / 255.0f)));
  };
  return {shade(tint.r), shade(tint.g), shade(tint.b), alpha};
}

// The colour is kept for sprites that join later. Sprites are held weakly, as their objects may go
// before the material does; dead ones are dropped first, so the loops only follow living
// references.
void MaskedMaterial::SetColor(engine::Color color) {
  _color = color;
  std::erase_if(_renderers, [](const auto& r) { return !r.Alive(); });
  for (auto& r : _renderers) r->SetColor(color);
  std::erase_if(_art, [](const auto& r) { return !r.Alive(); });
  for (auto& r : _art) ShadeArt(*r, color);
}

void MaskedMaterial::AddRenderer(engine::SpriteRenderer& renderer) {
  _renderers.push_back(renderer.Owner().Weak(&renderer));
  renderer.SetColor(_color);
}

void MaskedMaterial::AddArtRenderer(engine::SpriteRenderer& renderer) {
  _art.push_back(renderer.Owner().Weak(&renderer));
  ShadeArt(renderer, _color);
}

void MaskedMaterialTarget::Apply(const IMaskedMaterialProvider& provider, engine::GameObject& art) const {
  // An empty or unknown name leaves the art as it is. Otherwise the sprites found now stay listed
  // in the material and follow its later colours; a sprite put under the object after this call is
  // not picked up.
  MaskedMaterial* material = _material.empty() ? nullptr : provider.GetMaterial(_material);
  if (!material) return;
  std::vector<engine::SpriteRenderer*> sprites;
  art.GetComponentsInChildren(sprites);
  for (engine::SpriteRenderer* sprite : sprites) material->AddArtRenderer(*sprite);
}

void RegisterMaskedZoneComponents(engine::TemplateLibrary& templates) {
  // Only the name is stored. Apply looks the material up through the provider it is given, so the
  // object can be built before the zones' materials exist.
  templates.RegisterComponent(
      "MaskedMaterialTarget",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        const std::string material = p.GetString("material");
        if (material.empty()) p.Fail("material", "missing (the zone material whose shade the object takes)");
        auto& target = object.AddComponent<MaskedMaterialTarget>();
        target.SetMaterial(material);
        return target;
      });
}

MaskedZoneView::MaskedZoneView(MaskedZoneViewSettings settings, std::vector<std::shared_ptr<MaskedMaterial>> mask,
                               std::vector<std::shared_ptr<MaskedMaterial>> shadow,
                               std::vector<engine::Collider*> colliders)
    : _settings(std::move(settings)), _mask(std::move(mask)), _shadow(std::move(shadow)) {
  for (engine::Collider* c : colliders)
    if (c) _colliders.push_back(c->Owner().Weak(c));
}

// At 0 the mask materials hold _normalColor and the shadow materials _shadowColor; at 1 they hold
// _maskedColor and _normalColor. A material named in both lists ends with the shadow's colour,
// because that loop runs last.
void MaskedZoneView::SetNormalizedMaskedColor(float value) {
  for (auto& m : _mask) m->SetColor(MaskedZoneLerp(_settings._normalColor, _settings._maskedColor, value));
  // Shadows show in their own colour only while the zone is open.
  for (auto& m : _shadow) m->SetColor(MaskedZoneLerp(_settings._shadowColor, _settings._normalColor, value));
}

void MaskedZoneView::SetColliderLayer(int layer) {
  for (auto& c : _colliders)
    if (c) c->SetLayer(layer);
}

// Tests the colliders' world bounds, not their exact shapes, with the edges counted as inside. One
// living collider over the point is enough; a zone with none left covers nothing.
bool MaskedZoneView::Covers(engine::Vec3 point) const {
  return std::any_of(_colliders.begin(), _colliders.end(), [point](const auto& c) {
    if (!c) return false;
    const engine::Bounds3 bounds = c->WorldBounds();
    return point.x >= bounds.min.x && point.x <= bounds.max.x && point.z >= bounds.min.z && point.z <= bounds.max.z;
  });
}

MaskedZoneController::MaskedZoneController(std::vector<IMaskedZoneView*> views, IQuestComplitedProvider* quests,
                                           IQuestBuilder* builder, const MaskedZoneIdDatabase& database)
    : _views(std::move(views)), _quests(quests), _database(database) {
  // With a builder nothing is set here: _isOpen stays empty until the event comes or a switch is
  // requested, and IsInLockedZone asks quest progress meanwhile.
  if (builder)
    _subscription = builder->OnInitialQuestsBuild.Subscribe([this] { ApplyQuestProgress(); });
  else
    ApplyQuestProgress();
}

void MaskedZoneController::ApplyQuestProgress() {
  for (IMaskedZoneView* view : _views) {
    const MaskedZoneData* record = _database.Find(view->GetId());
    if (!record)
      engine::Log::Error("MaskedZoneController: zone '" + view->GetZoneName() + "' has no quest record; kept locked");
    // Runs for a zone without a record too: IsZoneEnabled then answers false, so the zone gets the
    // locked tint and layer instead of keeping whatever it had.
    SetZoneIsEnable(*view, IsZoneEnabled(view->GetId()));
  }
}

// The deciding quest number is the database record's, not the view's own _questId. Without a
// record or without quest progress the answer is locked.
bool MaskedZoneController::IsZoneEnabled(const std::string& zoneId) const {
  const MaskedZoneData* record = _database.Find(zoneId);
  // Across days: a zone an earlier day's quest opened stays open at the next day's start.
  return record && _quests && _quests->IsQuestComplitedInAnyDays(record->QuestNumber, 0);
}

bool MaskedZoneController::IsInLockedZone(engine::Vec3 point) const {
  return std::any_of(_views.begin(), _views.end(), [&](const IMaskedZoneView* view) {
    if (!view->Covers(point)) return false;
    // The last requested state wins over quest progress. A zone fading open already counts as open
    // here, although its colliders go on stopping taps until the fade ends.
    auto it = _isOpen.find(view->GetId());
    return !(it != _isOpen.end() ? it->second : IsZoneEnabled(view->GetId()));
  });
}

// Puts flag, colour and collider layer into their end state together. The colour scale runs
// opposite to the flag: open is 0, locked is 1.
void MaskedZoneController::SetZoneIsEnable(IMaskedZoneView& view, bool isEnable) {
  _isOpen[view.GetId()] = isEnable;
  view.SetNormalizedMaskedColor(isEnable ? 0.0f : 1.0f);
  view.SetColliderLayer(MaskedZoneLayer(isEnable ? DefaultLayer : MaskedLayer));
}

void MaskedZoneController::SwitchState(const std::string& zoneId, bool isEnable, std::function<void()> onDone) {
  auto it = std::find_if(_views.begin(), _views.end(), [&](IMaskedZoneView* v) { return v->GetId() == zoneId; });
  if (it == _views.end()) {
    if (onDone) onDone();
    return;
  }
  // The fade starts from the far end, whatever the zone shows now; the first step is
  // drawn in this frame.
  Fade fade{*it, isEnable, std::move(onDone)};
  // The flag takes the target state at once, ahead of the colours and colliders, so IsInLockedZone
  // answers for where the zone is heading.
  _isOpen[fade.view->GetId()] = isEnable;
  fade.view->SetNormalizedMaskedColor(isEnable ? 1.0f : 0.0f);
  _fades.push_back(std::move(fade));
}

// Opens the zones, as true means open; a zone that is open already jumps to the locked tint and
// fades again.
void MaskedZoneController::TurnOffAllMaskedZones() {
  for (IMaskedZoneView* view : _views) SwitchState(view->GetId(), true);
}

void MaskedZoneController::CustomUpdate(float deltaTime) {
  // Callbacks wait until the loop is over, because one that calls SwitchState adds to _fades and
  // would invalidate the iterator.
  std::vector<std::function<void()>> finished;
  for (auto it = _fades.begin(); it != _fades.end();) {
    it->t += deltaTime;
    if (it->t < StateChangeTime) {
      // The elapsed time serves directly as the colour value, which works because StateChangeTime
      // is 1: an opening zone at 0.25 s shows 0.75. Another duration would need a division here.
      // The last step goes through SetZoneIsEnable, so overshooting to 1.1 still ends at exactly 0
      // or 1.
      it->view->SetNormalizedMaskedColor(it->isEnable ? 1.0f - it->t : it->t);
      ++it;
      continue;
    }
    // The colliders change only now: an opening zone blocks taps through its fade.
    SetZoneIsEnable(*it->view, it->isEnable);
    if (it->onDone) finished.push_back(std::move(it->onDone));
    it = _fades.erase(it);
  }
  for (auto& done : finished) done();
}

MaskedZoneInputController::MaskedZoneInputController(IMetaCameraView& camera, ITouchController& touch,
                                                     IObjectInteractionTextController* text,
                                                     const contracts::ILocalization& localization,
                                                     const engine::Scene& scene)
    : _camera(camera), _text(text), _localization(localization), _scene(scene) {
  _subscriptions += touch.OnQuickTouch.Subscribe([this](engine::Vec3 at) { HandleTouch(at, true); });
  _subscriptions += touch.OnLongTouch.Subscribe([this](engine::Vec3 at) { HandleTouch(at, false); });
}

void MaskedZoneInputController::Dispose() {
  // Touches are cut off first, so neither event can be raised from a touch once its listeners are
  // gone.
  _subscriptions.Clear();
  OnMaskedZoneTouch.Clear();
  OnNotMaskedZoneTouch.Clear();
}

void MaskedZoneInputController::HandleTouch(engine::Vec3 position, bool isQuickTouch) {
  const CameraRay cameraRay = _camera.ScreenPointToRay(position);
  const engine::Ray ray{cameraRay.origin, cameraRay.direction};
  auto only3D = [](std::vector<engine::RayHit> hits) {
    std::erase_if(hits, [](const engine::RayHit& h) { return h.Is2D(); });
    return hits;
  };
  // Locked zones are tested in a cast of their own, without comparing distances: a hit here ends
  // the touch even if an analytics collider lies nearer to the camera.
  const auto masked = only3D(engine::RayCastAll(_scene, ray, app::CollisionLayers().Mask({ZoneMask})));
  if (!masked.empty()) {
    OnMaskedZoneTouch.Raise(masked, isQuickTouch);
    if (_text) _text->ShowText({position.x, position.y}, _localization.Get(TooltipText));
    return;
  }
  const auto analytics = only3D(engine::RayCastAll(_scene, ray, app::CollisionLayers().Mask({MetaAnalyticsMask})));
  if (!analytics.empty()) OnNotMaskedZoneTouch.Raise(analytics, isQuickTouch);
}

// Lists mask materials only, so a name used just for shadows is not found. The pointers are not
// owned: the views keep the materials alive and must outlive the provider.
MaskedMaterialProvider::MaskedMaterialProvider(const std::vector<IMaskedZoneView*>& views) {
  for (IMaskedZoneView* view : views)
    for (const auto& material : view->GetMaskMaterials())
      if (material) _materials.emplace(material->Name(), material.get());
}

MaskedMaterial* MaskedMaterialProvider::GetMaterial(const std::string& materialId) const {
  auto it = _materials.find(materialId);
  return it == _materials.end() ? nullptr : it->second;
}

namespace {

// A colour is written [r, g, b, a], 255 a full channel; any number is taken.
const codec::Custom<MaskedZoneColor>& MaskedZoneColorKind() {
  // Built once and never deleted, so the reference stays valid even while other statics are
  // destroyed at exit. The record codecs below are held the same way.
  static const auto& kind = *new codec::Custom<MaskedZoneColor>{
      [](const codec::json& value, MaskedZoneColor& out, const codec::Context& context) -> engine::Result<void> {
        std::array<float, 4> rgba{};
        // Reads into a local array, so a failed read returns its error and leaves the colour
        // untouched.
        if (auto read = codec::Numbers<4>{"[r, g, b, a]"}.Read(value, rgba, context); !read) return read;
        out = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return {};
      },
      [](const MaskedZoneColor& c) {
        return codec::Numbers<4>{"[r, g, b, a]"}.Write({c.r, c.g, c.b, c.a});
      }};
  return kind;
}

struct MaskedZonesRows {
  std::vector<MaskedZoneData> _zonesData;
  std::vector<MaskedZoneViewSettings> _zoneViews;
};

const codec::Record<MaskedZonesRows>& MaskedZonesCodec() {
  using V = MaskedZoneViewSettings;
  static const auto& zone = *new auto(codec::Record<MaskedZoneData>(codec::Rules::Content)
                                          .Field("Id", &MaskedZoneData::Id)
                                          .Field("QuestNumber", &MaskedZoneData::QuestNumber));
  static const auto& view =
      *new auto(codec::Record<V>(codec::Rules::Content)
                    .Field("_id", &V::_id)
                    .Field("_questId", &V::_questId)
                    .Field("_maskedColor", &V::_maskedColor, MaskedZoneColorKind())
                    .Field("_normalColor", &V::_normalColor, MaskedZoneColorKind())
                    .Field("_shadowColor", &V::_shadowColor, MaskedZoneColorKind())
                    .Field("_materialsForMask", &V::_materialsForMask, codec::ListOf<std::string>())
                    .Field("_materialsForShadow", &V::_materialsForShadow, codec::ListOf<std::string>()));
  static const auto& codec =
      *new auto(codec::Record<MaskedZonesRows>(codec::Rules::Content)
                    .Field("_zonesData", &MaskedZonesRows::_zonesData, codec::ListOf<MaskedZoneData>(zone))
                    .Field("_zoneViews", &MaskedZonesRows::_zoneViews, codec::ListOf<V>(view)));
  return codec;
}

}  // namespace

// The two lists are not matched against each other here: a view whose id has no record is logged
// and kept locked in ApplyQuestProgress.
engine::Result<MaskedZonesContent> ReadMaskedZonesContent(const std::string& text) {
  const auto root = codec::ParseObject(text);
  if (!root) return engine::LoadError::At({}, "not a JSON object");
  auto rows = MaskedZonesCodec().ReadValue(*root);
  if (!rows) return std::move(rows.Error());
  // An id listed twice is kept as written; the zone database answers with its first row.
  return MaskedZonesContent{std::move(rows->_zonesData), std::move(rows->_zoneViews)};
}

}  // namespace meta

/*
 * Turns the designer tables of the reward screens into lookups and scene objects. The providers
 * index their tables once, in their constructors, and answer later requests from those maps;
 * sprite requests continue through LoadSpriteModel to the atlas loader, and particle requests pass
 * from RewardParticleFactory to TemplateBlueprintFactory. A template that fails to build is logged
 * and reported as nullptr, whereas a repeated burst, icon or box entry throws while the provider
 * is constructed. RewardParticleLifetime and SceneRewardView do their work over time in Update,
 * the latter after Fly has stored a flight.
 */
#include "economy/reward_ui/reward_visuals.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "economy/flying/movement_effects.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace economy {

namespace {

// World placement of any object: through its rectangle when it has one, so the canvas
// layout keeps it there.
void PlaceObject(engine::GameObject& object, engine::Vec3 position) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    PlaceIcon(*rect, position);
    return;
  }
  // An object without a rectangle takes only x and y: a position of (2, 3, 5) puts it at (2, 3).
  object.SetWorldPosition({position.x, position.y});
}

engine::Vec3 WorldPositionOf(const engine::GameObject& object) { return economy::WorldPosition3(object); }

}  // namespace

void LoadSpriteModel(contracts::IFetchablesAtlasedController& loader,
                     const contracts::AssetReferenceAtlasedSprite& reference, SpriteModelCallback callback) {
  // With no one to receive the sprite, no load is started.
  if (!callback) return;
  if (reference.IsEmpty()) {
    // The loader has nothing to load: the caller still gets its blank answer.
    const AssetReferenceSpriteModel placeholder{std::string(), true};
    // The model lives on the stack here and in the loader's lambda below, so the pointer is valid
    // only during the callback; a receiver that needs it later copies it.
    callback(&placeholder);
    return;
  }
  // The callback moves into the lambda because the loader may answer after this function has
  // returned, and more than once.
  loader.Load(reference, [callback = std::move(callback)](const std::string& sprite) {
    // A delivered name "coin" becomes {"coin", false}; an empty name becomes a model with
    // IsDefault true, the same blank answer as for an empty reference.
    const AssetReferenceSpriteModel model{sprite, sprite.empty()};
    callback(&model);
  });
}

// ---- texts ----

RewardVisualDataProvider::RewardVisualDataProvider(const RewardVisualDatabaseAsset& database) {
  // Records are copied into the map, so lookups do not depend on the table afterwards.
  for (const auto& asset : database.Rewards()) _data.insert_or_assign(asset.Data().VisualDataTypeId(), asset.Data());
}

const RewardVisualData& RewardVisualDataProvider::GetData(EVisualDataTypeId visualDataTypeId) {
  // The map does not change after construction, so the returned reference stays valid as long as
  // the provider does.
  const auto it = _data.find(visualDataTypeId);
  return it == _data.end() ? _defaultData : it->second;
}

// ---- particles ----

void TemplateBlueprintFactory::Create(const std::string& reference, engine::Vec3 position, engine::GameObject* parent,
                                      CreateCallback callback) {
  engine::GameObject* created = nullptr;
  try {
    created = &_templates.Instantiate(reference, _scene, parent);
    PlaceObject(*created, position);
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("TemplateBlueprintFactory: ") + e.what());
    created = nullptr;
  }
  // Runs on success and on failure, before Create returns, so a caller always gets its answer. It
  // sits outside the try block, so a TemplateError thrown by the callback is not logged as a
  // failure of this template.
  if (callback) callback(created);
}

RewardParticleDataProvider::RewardParticleDataProvider(const RewardParticleDatabaseAsset& database) {
  // Tail rows for one currency naming "a" and then "b" leave "b"; the same pair among the burst
  // rows below throws.
  for (const auto& row : database.TailParticles())
    _tailParticles.insert_or_assign(row.CurrencyType(), row.ParticleReference());
  for (const auto& row : database.DisappearParticles())
    // A repeat in the designer data stops the scope's build, like a missing binding.
    if (!_disappearParticles.emplace(row.CurrencyType(), row.ParticleReference()).second)
      throw std::invalid_argument("RewardParticleDataProvider: two bursts for the currency " +
                                  std::string(CurrencyName(row.CurrencyType())));
}

const std::string* RewardParticleDataProvider::GetDisappearParticle(ECurrencyType currencyType) const {
  const auto it = _disappearParticles.find(currencyType);
  // A row with an empty reference counts as no particle, which keeps an empty template name away
  // from the blueprint factory. GetTailParticle follows the same rule.
  return it == _disappearParticles.end() || it->second.empty() ? nullptr : &it->second;
}

const std::string* RewardParticleDataProvider::GetTailParticle(ECurrencyType currencyType) const {
  const auto it = _tailParticles.find(currencyType);
  return it == _tailParticles.end() || it->second.empty() ? nullptr : &it->second;
}

void RewardParticleFactory::CreateDisappear(ECurrencyType currencyType, engine::Vec3 position,
                                            engine::GameObject* parent) {
  const std::string* reference = _particleDataProvider.GetDisappearParticle(currencyType);
  if (!reference) return;
  // No callback is passed, so nobody holds the burst. Its template has to end it, for example with
  // a RewardParticleLifetime component.
  _blueprintFactory.Create(*reference, position, parent, nullptr);
}

void RewardParticleFactory::CreateTail(ECurrencyType currencyType, engine::Vec3 position, TailCallback callback) {
  const std::string* reference = _particleDataProvider.GetTailParticle(currencyType);
  if (!reference) {
    // The caller is answered even when there is no tail, so a flight waiting for the callback can
    // go on without one.
    if (callback) callback(nullptr);
    return;
  }
  _blueprintFactory.Create(*reference, position, nullptr, std::move(callback));
}

void RewardParticleLifetime::Update(float deltaTime) {
  _elapsed += deltaTime;
  // With the default 0.6 seconds and frames of 0.25 the sum goes 0.25, 0.5, 0.75, and the third
  // Update destroys the object. The sum stays past the limit, so the IsDestroying check keeps a
  // further Update from calling Destroy again.
  if (_elapsed >= _seconds && !Owner().IsDestroying()) Owner().Destroy();
}

// ---- reward window icons ----

RewardCurrencyIconProvider::RewardCurrencyIconProvider(contracts::IFetchablesAtlasedController& loader,
                                                       const RewardCurrencyIconDatabase& database)
    : _loader(loader) {
  for (const auto& icon : database.RewardIcons())
    // A repeat in the designer data stops the scope's build, like a missing binding.
    if (!_icons.emplace(icon.CurrencyType(), icon).second)
      throw std::invalid_argument("RewardCurrencyIconProvider: two icons for the currency " +
                                  std::string(CurrencyName(icon.CurrencyType())));
}

void RewardCurrencyIconProvider::GetIcon(ECurrencyType currencyType, SpriteModelCallback callback) {
  const auto it = _icons.find(currencyType);
  // A currency without a record gets nullptr, while a record with an empty reference gets the
  // blank placeholder from LoadSpriteModel. Receivers have to handle both.
  if (it == _icons.end()) {
    if (callback) callback(nullptr);
    return;
  }
  LoadSpriteModel(_loader, it->second.AtlasedSprite(), std::move(callback));
}

void RewardCurrencyIconProvider::GetShinyIcon(ECurrencyType currencyType, SpriteModelCallback callback) {
  const auto it = _icons.find(currencyType);
  if (it == _icons.end()) {
    if (callback) callback(nullptr);
    return;
  }
  // A record that has only the plain sprite yields the placeholder here; there is no fallback to
  // the plain icon.
  LoadSpriteModel(_loader, it->second.AtlasedGlowSprite(), std::move(callback));
}

// ---- box icons ----

RewardBoxIconProvider::RewardBoxIconProvider(const RewardBoxIconDatabase& database,
                                             contracts::IFetchablesAtlasedController& loader)
    : _database(database), _loader(loader) {
  // Icons are grouped by type, then by name. The same name may appear under Small and under Big,
  // but not twice within one type.
  for (const auto& group : database.RewardBoxIcons()) {
    // A repeat in the designer data stops the scope's build, like a missing binding.
    auto [byName, added] = _atlasedSprites.try_emplace(group.BoxIconType);
    if (!added)
      throw std::invalid_argument("RewardBoxIconProvider: the box icon type " +
                                  std::to_string(static_cast<int>(group.BoxIconType)) + " is listed twice");
    for (const auto& icon : group.Icons)
      if (!byName->second.emplace(icon.Name, icon.IconReference).second)
        throw std::invalid_argument("RewardBoxIconProvider: the box icon '" + icon.Name + "' is listed twice");
  }
  for (const auto& blueprint : database.RewardBoxBlueprints())
    if (!_rewardBoxBlueprints.emplace(blueprint.Name, blueprint.Blueprint).second)
      throw std::invalid_argument("RewardBoxIconProvider: the box '" + blueprint.Name + "' is listed twice");
}

const std::string* RewardBoxIconProvider::GetRewardBoxView(const std::string& rewardBoxName) const {
  const auto it = _rewardBoxBlueprints.find(rewardBoxName);
  // An unknown name is not replaced by the default box; a caller that wants it asks
  // GetDefaultBoxView.
  return it == _rewardBoxBlueprints.end() ? nullptr : &it->second;
}

void RewardBoxIconProvider::GetRewardIcon(EBoxIconType boxIconType, const std::string& iconName,
                                          SpriteModelCallback callback) {
  const auto type = _atlasedSprites.find(boxIconType);
  if (type != _atlasedSprites.end()) {
    const auto icon = type->second.find(iconName);
    if (icon != type->second.end()) {
      LoadSpriteModel(_loader, icon->second, std::move(callback));
      // The callback has been moved away by now, so control must not reach the nullptr answer
      // below.
      return;
    }
  }
  if (callback) callback(nullptr);
}

// ---- gift box ----

engine::ClipPlayer* GiftBoxView::Animator() const { return Owner().GetComponent<engine::ClipPlayer>(); }

void GiftBoxView::PlayOpen() {
  // Set even when there is no player or no open clip, so IsOpened tells that opening was
  // requested, not that an animation ran.
  _opened = true;
  engine::ClipPlayer* animator = Animator();
  if (animator && animator->HasClip(OpenTrigger)) animator->Play(OpenTrigger);
}

GiftBoxView* GiftBoxView::GiftBoxViewFactory::Create(const std::string& blueprint) {
  if (blueprint.empty()) {
    engine::Log::Error("GiftBoxViewFactory: no box template given");
    return nullptr;
  }
  try {
    engine::GameObject& object = _templates.Instantiate(blueprint, _scene, nullptr);
    if (auto* view = object.GetComponent<GiftBoxView>()) return view;
    // An instance without the view is of no use to the caller, so it is removed rather than left
    // at the scene root.
    object.Destroy();
    engine::Log::Error("GiftBoxViewFactory: template '" + blueprint + "' has no GiftBoxView on its root");
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("GiftBoxViewFactory: ") + e.what());
  }
  return nullptr;
}

// ---- scene reward box ----

void SceneRewardView::Bind() {
  if (_bound) return;
  // Set before the lookups, so they happen once even when a child is missing. Children added after
  // the first use are not picked up.
  _bound = true;
  _rewardInside = Owner().Find("RewardInside");
  _rewardTaken = Owner().Find("RewardTaken");
  if (auto* icon = Owner().Find("RewardIcon")) _rewardIcon = icon->GetComponent<engine::UiImage>();
  if (auto* interactable = Owner().Find("Interactable"))
    _interactableView = interactable->GetComponent<engine::Button>();
}

void SceneRewardView::SetState(bool rewardTaken) {
  Bind();
  engine::SetActiveIfPresent(_rewardInside, !rewardTaken);
  engine::SetActiveIfPresent(_rewardTaken, rewardTaken);
}

// Gives nullptr when the "Interactable" child or its Button is absent.
engine::Button* SceneRewardView::InteractableView() {
  Bind();
  return _interactableView;
}

void SceneRewardView::ShowRewardBox(bool show) { Owner().SetActive(show); }

void SceneRewardView::SetRewardIcon(const std::string& icon) {
  Bind();
  if (_rewardIcon) _rewardIcon->SetSprite(icon);
}

void SceneRewardView::Place(engine::Vec3 position) { PlaceObject(Owner(), position); }

// Only stores the flight, starting from where the box stands now; Update does the moving. Calling
// it during a flight replaces that flight along with its callback, which is then not called.
void SceneRewardView::Fly(engine::Vec3 endPosition, float flyTime, FlyDone onFlyDone) {
  ShowRewardBox(true);
  _startFlyPosition = WorldPositionOf(Owner());
  _endFlyPosition = endPosition;
  _totalFlyTime = flyTime;
  _OnFlyDone = std::move(onFlyDone);
  _currentFlyTime = 0.0f;
  _flying = true;
}

void SceneRewardView::Fly(engine::Vec3 startPosition, engine::Vec3 endPosition, float flyTime, FlyDone onFlyDone) {
  ShowRewardBox(true);
  // Must precede the other overload, which reads the start of the flight from the box's current
  // position.
  Place(startPosition);
  Fly(endPosition, flyTime, std::move(onFlyDone));
}

void SceneRewardView::Update(float deltaTime) {
  if (!_flying) return;
  // With a flight time of 1.0 and frames of 0.5 the first three calls place the box at 0, 0.5 and
  // 1.0 of the way; the fourth finds 1.5, ends the flight and reports it.
  if (_currentFlyTime <= _totalFlyTime) {
    // A flight time of zero would divide by zero, so the box goes straight to the end point.
    const float k = _totalFlyTime > 0.0f ? std::clamp(_currentFlyTime / _totalFlyTime, 0.0f, 1.0f) : 1.0f;
    Place(_startFlyPosition + (_endFlyPosition - _startFlyPosition) * k);
    _currentFlyTime += deltaTime;
    return;
  }
  Place(_endFlyPosition);
  _flying = false;
  // The callback is taken out of the field, and _flying cleared, before it runs. It can therefore
  // start another Fly without having the new flight's state wiped afterwards.
  if (FlyDone done = std::exchange(_OnFlyDone, nullptr)) done();
}

SceneRewardView* SceneRewardView::SceneRewardViewFactory::Create(const std::string& blueprint,
                                                                 engine::GameObject* parent) {
  try {
    engine::GameObject& object = _templates.Instantiate(blueprint, _scene, parent);
    // The pointer refers to a component of the new scene object, so it is valid only while that
    // object exists.
    if (auto* view = object.GetComponent<SceneRewardView>()) return view;
    object.Destroy();
    engine::Log::Error("SceneRewardViewFactory: template '" + blueprint + "' has no SceneRewardView on its root");
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("SceneRewardViewFactory: ") + e.what());
  }
  return nullptr;
}

}  // namespace economy

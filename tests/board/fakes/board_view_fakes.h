#pragma once
// Light stand-ins for the board's views in unit tests of the move engine: a view that
// records what it was asked, a level view that maps cell (x, y) to world (x, y) and
// hands out one such view per block, and an animator mediator that can be told a block
// is busy. Scenario tests use the real views.

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/ports/block_animation_type.h"
#include "board/ports/block_animator.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view_progress.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace board::testing {

class FakeBlockView : public IBlockView {
 public:
  explicit FakeBlockView(engine::GameObject& object, IBlockModel* block = nullptr) : _object(&object), _block(block) {}

  IBlockModel* BlockBase() const override { return _block; }
  IBlockModelBehaviour* Behaviour() const override { return nullptr; }
  IVisualEffectsFactory* Effects() const override { return nullptr; }
  engine::Vec3 Position() const override { return _position; }
  void SetPosition(engine::Vec3 p) override {
    _position = p;
    _object->SetWorldPosition({p.x, p.y});
  }
  engine::Transform& GetTransform() override { return _object->GetTransform(); }
  engine::GameObject& Object() const override { return *_object; }
  engine::Vec3 Rotation() const override { return _rotation; }
  void SetRotation(engine::Vec3 r) override { _rotation = r; }
  engine::Vec3 Scale() const override { return _scale; }
  void SetScale(engine::Vec3 s) override { _scale = s; }
  void SetColor(engine::Color c) override { color = c; }
  engine::Vec3 RotationRoot() const override { return _rotationRoot; }
  void SetRotationRoot(engine::Vec3 r) override { _rotationRoot = r; }
  std::int32_t SortingLayerID() const override { return _layer; }
  void SetSortingLayerID(std::int32_t l) override { _layer = l; }
  void SetDopOrder(std::int32_t addOrder, bool) override { dopOrders.push_back(addOrder); }
  bool Destroyed() const override { return destroyed; }
  void Initialize(IBlockModel& model, IBlockModelBehaviour&, const IBlockAnimationClipProvider&,
                  IVisualEffectsFactory&) override {
    _block = &model;
  }
  bool Visible() const override { return _visible; }
  void SetVisible(bool v) override { _visible = v; }
  void AttachView(PoolableBlockView&) override {}
  void SetParent(engine::GameObject*) override {}
  void FadeAnimation(bool) override {}
  engine::ClipPlayer* LastRunAnimation() const override { return nullptr; }
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float, bool) override {
    played.push_back(anim);
    return nullptr;
  }
  engine::ClipPlayer* StopAndPlayCustomAnimation(const std::string& anim, float, bool) override {
    playedByName.push_back(anim);
    return nullptr;
  }
  PoolableBlockView* GetPoolableBlockViewForBehaviour(const IBlockModelBehaviour&) override { return nullptr; }
  void StopEffects() override { ++stopEffects; }
  void PlayChipShake(bool) override {}
  void SetLayerChipShake(bool) override {}

  std::vector<EBlockAnimationType> played;
  std::vector<std::string> playedByName;
  std::vector<std::int32_t> dopOrders;
  engine::Color color;
  int stopEffects = 0;
  bool destroyed = false;

 private:
  engine::GameObject* _object;
  IBlockModel* _block;
  engine::Vec3 _position, _rotation, _scale{1, 1, 1}, _rotationRoot;
  std::int32_t _layer = 0;
  bool _visible = true;
};

// Cell (x, y) is world (x, y). Views are made on demand by AddView (or for every block
// with AddViews) and live as long as the fake.
class FakeLevelView : public ILevelViewController {
 public:
  FakeLevelView() : _scene(_clock), _root(_scene.CreateObject("_LevelView")) {}
  // Views under a root of the test's own scene, for code that reads that scene's frames.
  explicit FakeLevelView(engine::GameObject& root) : _scene(_clock), _root(root) {}

  engine::GameObject& ViewRoot() const override { return _root; }
  engine::Vec3 PositionForTilemap() const override { return {}; }
  engine::Vec3 TransformPosition(Vector2Int p) const override {
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0.0f};
  }
  Vector2Int InverseTransformPosition(engine::Vec3 w) const override {
    return {static_cast<std::int32_t>(std::lround(w.x)), static_cast<std::int32_t>(std::lround(w.y))};
  }
  const std::unordered_map<const IBlockModel*, IBlockView*>& BlockViewCache() const { return _cache; }
  IBlockView* GetBlockView(const IBlockModel& model) const override {
    auto it = _cache.find(&model);
    return it == _cache.end() ? nullptr : it->second;
  }

  // A view standing on the block's cell.
  FakeBlockView& AddView(IBlockModel& block, Vector2Int cell) {
    auto& obj = _root.CreateChild("view");
    _views.push_back(std::make_unique<FakeBlockView>(obj, &block));
    _views.back()->SetPosition(TransformPosition(cell));
    _cache[&block] = _views.back().get();
    return *_views.back();
  }
  void RemoveView(const IBlockModel& block) { _cache.erase(&block); }
  FakeBlockView* View(const IBlockModel& block) const { return static_cast<FakeBlockView*>(GetBlockView(block)); }
  // The rules' narrow port over these views, as the level scene binds it.
  IBlockViewProgress& Progress() { return _progress; }

 private:
  engine::FrameClock _clock;
  engine::Scene _scene;
  engine::GameObject& _root;
  std::vector<std::unique_ptr<FakeBlockView>> _views;
  std::unordered_map<const IBlockModel*, IBlockView*> _cache;
  BlockViewProgress _progress{*this};
};

class FakeAnimatorMediator : public IBlockAnimatorMediator {
 public:
  bool HaveAnimations() const override { return haveAnimations || !busy.empty(); }
  bool IsAnimating(const IBlockModel& block) const override { return busy.count(&block) != 0; }
  void StopAllAnimations() override { ++stops; }

  bool haveAnimations = false;
  std::unordered_set<const IBlockModel*> busy;
  int stops = 0;
};

}  // namespace board::testing

#pragma once
// Stand-ins for the presentation services that firing specials calls: effects that record
// the kinds asked for (and hand out a real pooled-effect object), sounds that record what
// played, and a merge of two specials that lands after a fixed time.

#include <functional>
#include <optional>
#include <vector>

#include "board/activation/backlight/presentation/block_back_light.h"
#include "board/loop/match/block_match.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/core_audio.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/effects/announced_effects.h"
#include "board/presentation/presentation_test_support.h"
#include "board/presentation/views/announced_block_views.h"
#include "board/presentation/views/block_view_factory.h"
#include "board_view_fakes.h"
#include "engine/di/container.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "scene_service_fakes.h"

namespace board::testing {

class RecordingEffects : public IVisualEffectsFactory {
 public:
  explicit RecordingEffects(engine::Scene& scene) : _scene(scene) {}

  PoolableVisualEffect* CreateOne(EVisualEffectType) override { return nullptr; }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool) override {
    requested.push_back(effect);
    if (!hasPool) return nullptr;
    auto& object = _scene.CreateObject("effect");
    object.GetTransform().localEulerAngles = {0.0f, 0.0f, 45.0f};
    object.GetTransform().localScale = {2.0f, 2.0f, 2.0f};
    given.push_back(&object.AddComponent<PoolableVisualEffect>());
    return given.back();
  }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType, engine::Vec3) override { return nullptr; }

  bool hasPool = true;
  std::vector<EVisualEffectType> requested;
  std::vector<PoolableVisualEffect*> given;

 private:
  engine::Scene& _scene;
};

// Each merge lands `duration` seconds of Advance after it began.
class FakeTwoMergeAnimator : public IBlockTwoMergeAnimator {
 public:
  struct Merge {
    engine::Vec3 center;
    std::vector<IBlockModel*> blocks;
    std::function<void()> onMerged;
    float left = 0.0f;
  };
  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                    std::function<void()> onMerged) override {
    merges.push_back({center, blocks, std::move(onMerged), duration});
    started.push_back(merges.back());
  }
  void Advance(float deltaTime) {
    std::vector<Merge> landed;
    for (auto it = merges.begin(); it != merges.end();) {
      it->left -= deltaTime;
      if (it->left > 0.0f) {
        ++it;
        continue;
      }
      landed.push_back(std::move(*it));
      it = merges.erase(it);
    }
    for (auto& merge : landed) merge.onMerged();
  }

  float duration = 0.1f;
  std::vector<Merge> merges;
  std::vector<Merge> started;
};

// Board templates as plain objects with a sprite; block views are not made.
class FakeViewFactory : public IBlockViewFactory {
 public:
  IBlockView* Create(IBlockModel&) override { return nullptr; }
  engine::GameObject* CreateCustomView(const std::string& templateName, engine::GameObject& parent) override {
    made.push_back(templateName);
    auto& object = parent.CreateChild(templateName);
    object.AddComponent<engine::SpriteRenderer>("sprites/board/back_light");
    return &object;
  }
  std::vector<std::string> made;
};

// The board templates as FakeViewFactory makes them; the back light's view carries its
// tile layer view, as its template does.
class BackLightViewFactory : public FakeViewFactory {
 public:
  engine::GameObject* CreateCustomView(const std::string& templateName, engine::GameObject& parent) override {
    engine::GameObject* object = FakeViewFactory::CreateCustomView(templateName, parent);
    if (templateName == "board/back_light_view") object->AddComponent<BlockBackLightView>();
    return object;
  }
};

// Matches nothing: for scenes that fire specials rather than match chips.
class NoMatches : public IBlockMatchController {
 public:
  bool TryMatch(IBlockModel&, const std::vector<IBlockModel*>*) override { return false; }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
};

// Everything the firing of specials needs from the presentation (and the match controller),
// bound into a level scope at once.
struct ActivationStandIns {
  explicit ActivationStandIns(engine::Scene& scene) : effects(scene), tileLayers(scene) {}
  void Bind(engine::di::Scope& scope) {
    scope.BindInstance<ILevelViewController>(levelView);
    scope.BindInstance<ILevelViewTransform>(levelView);
    scope.BindInstance<IBlockViewProgress>(levelView.Progress());
    scope.BindInstance<IVisualEffectsFactory>(effects);
    scope.BindInstance<ICoreAudioController>(audio);
    scope.BindInstance<IBlockTwoMergeAnimator>(merge);
    scope.BindInstance<IBlockViewFactory>(views);
    scope.BindInstance<IBlockMatchController>(noMatches);
    scope.BindInstance<ITileMapLayerFactory>(tileLayers);
    scope.BindInstance<ITilemapTileProvider>(tiles);
  }
  // After the scope is built: the sounds, effects and block views the scope's rules announce.
  void Listen(engine::di::Scope& scope) {
    audio.Hear(scope.Resolve<BoardAnnouncements>());
    shownEffects.emplace(scope.Resolve<BoardAnnouncements>(), effects, levelView);
    shownViews.emplace(&scope.Resolve<BoardAnnouncements>(), levelView);
  }

  FakeLevelView levelView;
  RecordingEffects effects;
  RecordingAudio audio;
  FakeTwoMergeAnimator merge;
  BackLightViewFactory views;
  NoMatches noMatches;
  presentation_test::CodeLayers tileLayers;
  presentation_test::NumberedTiles tiles;
  std::optional<AnnouncedEffectsHandler> shownEffects;
  std::optional<AnnouncedBlockViews> shownViews;
};

}  // namespace board::testing

/*
 * Builds the world that board presentation tests run in and moves it on by hand, one frame at a
 * time. World owns a clock, a scene driven by that clock, block view pools and the clips and
 * effects a view is initialized with; a test spawns a view from a ViewPrefab template, binds it to
 * a block and calls Step or Run. StepFrame advances the clock first and then runs the scene's
 * phases, so time passes only when a test asks for it. The remaining helpers stand in for the
 * tilemap's collaborators: CodeLayers makes layer objects in a scene, and NumberedTiles answers
 * tile requests with readable names.
 */
#pragma once
// Shared pieces of the board presentation tests: a scene stepped frame by frame, block
// views built in code through real pools, short clips by kind, and an effects factory
// that hands out plain effect objects.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/pools.h"
#include "board/board_test_support.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/frame_clock.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace presentation_test {

using namespace board;

// World steps by this length. Run divides its seconds by it, drops the fraction and adds one
// frame, so Run(0.2f) makes at least 12 steps and a clip of 0.2 seconds has its full time.
constexpr float kFrame = 1.0f / 60.0f;

// A clip of `length` seconds that pulses the view root.
inline std::shared_ptr<const engine::AnimationClip> Clip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  // The curve goes from 1 at time 0 to 1.1 at `length` and does not come back, so the end of the
  // clip differs from its start. The path must match the child name made in ViewPrefab.
  clip->curves.push_back(
      {"ViewRoot", engine::ClipProperty::ScaleX, {}, engine::AnimationCurve::Linear(0, 1, length, 1.1f)});
  return clip;
}

// Gives each listed kind its own clip with its own name, so a test can tell from the name which
// one plays. The shake is the longest, 0.3 seconds or about 18 frames against about 12 for the
// others.
inline BlockAnimationClipDatabaseAsset SharedClips() {
  BlockAnimationClipDatabaseAsset db;
  auto add = [&](EBlockAnimationType kind, const std::string& name, float length) {
    db._animations.push_back({kind, Clip(name, length)});
  };
  add(EBlockAnimationType::ON_SPAWNED, "Spawn", 0.2f);
  add(EBlockAnimationType::ON_DESTROY, "Pop", 0.2f);
  add(EBlockAnimationType::ON_TAP, "Tap", 0.2f);
  add(EBlockAnimationType::ON_FADE_IN, "FadeIn", 0.2f);
  add(EBlockAnimationType::ON_FADE_OUT, "FadeOut", 0.2f);
  add(EBlockAnimationType::ON_SWIPE_HORIZONTAL_MAJOR, "SwipeMajor", 0.2f);
  add(EBlockAnimationType::ON_SWIPE_HORIZONTAL_MINOR, "SwipeMinor", 0.2f);
  add(EBlockAnimationType::ON_CHIPSHAKE, "Shake", 0.3f);
  return db;
}

// Hands out effect objects made on the spot, remembering each kind asked for.
class FakeEffects : public IVisualEffectsFactory {
 public:
  explicit FakeEffects(engine::Scene& scene) : _scene(scene) {}
  PoolableVisualEffect* CreateOne(EVisualEffectType effect) override { return Make(effect); }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool) override { return Make(effect); }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 p) override {
    auto* e = Make(effect);
    e->SetPosition(p);
    return e;
  }
  std::vector<EVisualEffectType> asked;
  std::vector<PoolableVisualEffect*> made;

 private:
  // Every creation call ends here, the pooled ones too, so no object is ever handed out twice.
  // Both lists grow together: made[i] is the object that answered asked[i]. The scene owns the
  // objects, and `made` holds plain pointers that are not removed when an object is destroyed.
  PoolableVisualEffect* Make(EVisualEffectType effect) {
    asked.push_back(effect);
    made.push_back(&_scene.CreateObject("Effect").AddComponent<PoolableVisualEffect>());
    return made.back();
  }
  engine::Scene& _scene;
};

// A block view template made in code: a sorting group and a clip player on the root, the
// sprite on "ViewRoot".
inline engine::Prefab ViewPrefab(const std::string& name, bool lockAnimation = false) {
  // The flag is captured by value, so the setup does not depend on this function's arguments still
  // being there when it runs. The template name is read from the root for the same reason.
  return engine::Prefab::FromSetup(name, [lockAnimation](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("sprites/board/chip_red");
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    // This is the child created above, and the clips from Clip() animate the same path; a new name
    // has to be changed in all three places.
    paths.spriteRenderers = {"ViewRoot"};
    paths.templateName = root.Name();
    view.SetPaths(paths);
    view._lockAnimation = lockAnimation;
    view._chipShakeSortingLayer = 7;
  });
}

// One frame of a scene of its own clock: update, routines, late update, destructions.
inline void StepFrame(engine::Scene& scene, float deltaTime) {
  engine::FrameClock& clock = scene.Clock();
  // The clock moves before the scene does, so code that reads the time during this frame sees the
  // new frame number and time.
  ++clock.frame;
  clock.deltaTime = clock.unscaledDeltaTime = deltaTime;
  clock.time += deltaTime;
  clock.unscaledTime += deltaTime;
  scene.Update(deltaTime);
  scene.TickRoutines();
  scene.LateUpdate(deltaTime);
  // Destructions come last: an object destroyed during the update is still there for the routines
  // and the late update of the same frame.
  scene.FlushDestroyed();
}

// The members depend on their order of declaration: the scene takes the clock, and the effects and
// pools take the scene. They are torn down in reverse, so the pools go before the scene that holds
// their objects.
struct World {
  World() : scene(clock), effects(scene), pools({}, scene.CreateObject("PoolableBlockView")), clips(SharedClips()) {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepFrame(scene, kFrame);
  }
  // Until `seconds` have passed.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }

  // The first spawn of a prefab adds its pool, and later ones find it, so a test never has to
  // register a template itself.
  PoolableBlockView& Spawn(const engine::Prefab& prefab) {
    if (!pools.FindPool(prefab)) pools.AddPool(prefab, std::make_shared<app::PoolConfig>(2));
    return *pools.Spawn(prefab, {}, {}, nullptr);
  }
  // Spawns a view and initializes it with this world's clips and effects. The block and the layer
  // come in by reference and stay the caller's, so keep the pointer from Chip() in a variable
  // while the view uses the block.
  PoolableBlockView& Bound(const engine::Prefab& prefab, IBlockModel& block, IBlockModelBehaviour& layer) {
    auto& view = Spawn(prefab);
    view.Initialize(block, layer, clips, effects);
    return view;
  }

  std::shared_ptr<IBlockModel> Chip(Vector2Int at = {0, 0}, EChipType colour = EChipType::RED) {
    return factory.CreateBlock(EBlockType::CHIP, at, 1, colour, EBombType::NONE);
  }

  engine::FrameClock clock;
  engine::Scene scene;
  FakeEffects effects;
  app::PoolsManager<PoolableBlockView> pools;
  BlockAnimationClipProvider clips;
  BlockModelFactory factory{board_test::ContentBlocks().factory};
  engine::TemplateLibrary templates{"."};
};

// Layers made in code, each an object with a tile layer.
class CodeLayers : public ITileMapLayerFactory {
 public:
  explicit CodeLayers(engine::Scene& scene) : _scene(scene) {}
  ITilemapLayerView* CreateLayer() override { return Make(false); }
  ITilemapLayerView* CreateAnimatedLayer() override { return Make(true); }
  std::vector<TilemapLayerView*> made;
  int animated = 0;

 private:
  ITilemapLayerView* Make(bool isAnimated) {
    auto& obj = _scene.CreateObject("Layer");
    auto& tiles = obj.AddComponent<engine::TileLayer>();
    // The tile layer is added first because the view is constructed with a pointer to it. Both sit
    // on one object, which is what Tiles() relies on.
    auto& view = obj.AddComponent<TilemapLayerView>(&tiles);
    // A fixed table replaces the project's sorting layers: "Frame" sorts below "Default", and
    // another name gets no value, so the unknown-layer case can be tested too.
    view._sortingLayers = [](const std::string& name) -> std::optional<int> {
      if (name == "Frame") return -10;
      if (name == "Default") return 0;
      return std::nullopt;
    };
    // `made` holds both sorts of layer, so the number of plain ones is made.size() minus this
    // count.
    animated += isAnimated ? 1 : 0;
    made.push_back(&view);
    return &view;
  }
  engine::Scene& _scene;
};

// Every tile is named by its kind and variant ("field_3", "jam_0"), answered at once.
class NumberedTiles : public ITilemapTileProvider {
 public:
  static std::string Prefix(ETilemapTileType type) {
    switch (type) {
      case ETilemapTileType::FieldMask: return "mask_";
      case ETilemapTileType::Frame: return "frame_";
      case ETilemapTileType::Jelly1HP: return "jelly_";
      case ETilemapTileType::Jelly2HP: return "jelly2_";
      case ETilemapTileType::Jam: return "jam_";
      case ETilemapTileType::BackLight: return "back_light_";
      default: return "field_";
    }
  }
  // Calls back exactly once, before returning. Jam with variant 3 answers "jam_3"; a negative
  // variant answers null, meaning no tile.
  void GetTile(ETilemapTileType type, std::int32_t variant,
               const std::function<void(const TileAsset*)>& callback) override {
    if (variant < 0) return callback(nullptr);
    const TileAsset tile = Prefix(type) + std::to_string(variant);
    // The pointer is to a local, so it is valid only during the callback; a receiver that needs
    // the tile later must copy it.
    callback(&tile);
  }
};

// Reaches the tiles through the layer's own object, so it needs a layer whose tile layer sits
// beside its view, as CodeLayers makes them.
inline engine::TileLayer& Tiles(ITilemapLayerView& layer) {
  return *layer.Transform().GetComponent<engine::TileLayer>();
}

}  // namespace presentation_test

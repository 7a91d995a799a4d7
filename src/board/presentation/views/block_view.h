#pragma once
// The view of one block layer on the board. The top layer's view is the block's view: the
// level view places it at its cell; the lower layers' views hang under it, so moving or
// hiding the top view carries the whole stack. Views come out of pools and go back when
// their block is destroyed (at once, or after a clip they were told to wait for).

#include <cstdint>

#include "board/ports/block_animation_type.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
}

namespace board {

class IBlockModel;
class IBlockModelBehaviour;
class IBlockAnimationClipProvider;
class IVisualEffectsFactory;
class PoolableBlockView;

class IBlockView {
 public:
  virtual ~IBlockView() = default;

  virtual IBlockModel* BlockBase() const = 0;
  // The layer this view draws.
  virtual IBlockModelBehaviour* Behaviour() const = 0;
  virtual IVisualEffectsFactory* Effects() const = 0;

  // World position; writing it recomputes the drawing order.
  virtual engine::Vec3 Position() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual engine::Transform& GetTransform() = 0;
  virtual engine::GameObject& Object() const = 0;
  // Local Euler angles (degrees) of the view's object.
  virtual engine::Vec3 Rotation() const = 0;
  virtual void SetRotation(engine::Vec3 rotation) = 0;
  virtual engine::Vec3 Scale() const = 0;
  virtual void SetScale(engine::Vec3 scale) = 0;
  virtual void SetColor(engine::Color color) = 0;
  virtual engine::Vec3 RotationRoot() const = 0;
  virtual void SetRotationRoot(engine::Vec3 rotation) = 0;
  virtual std::int32_t SortingLayerID() const = 0;
  virtual void SetSortingLayerID(std::int32_t layer) = 0;
  // Raises the drawing order by addOrder and freezes it: until the last clip ends
  // (lockanim) or until released (SetLayerChipShake(false), the next Initialize).
  virtual void SetDopOrder(std::int32_t addOrder, bool lockanim) = 0;
  // True while the view lies in its pool.
  virtual bool Destroyed() const = 0;
  virtual void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour,
                          const IBlockAnimationClipProvider& animations, IVisualEffectsFactory& effects) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Hangs the view of the layer below.
  virtual void AttachView(PoolableBlockView& view) = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void FadeAnimation(bool outAnimation) = 0;
  virtual engine::ClipPlayer* LastRunAnimation() const = 0;
  // Plays the clip of a kind; returns the player that plays it, or none.
  virtual engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed,
                                                   bool waitDestroy) = 0;
  virtual engine::ClipPlayer* StopAndPlayCustomAnimation(const std::string& anim, float animationSpeed,
                                                         bool waitDestroy) = 0;
  // The view in this view's chain that draws the layer; none when the chain ends first.
  virtual PoolableBlockView* GetPoolableBlockViewForBehaviour(const IBlockModelBehaviour& behaviour) = 0;
  virtual void StopEffects() = 0;
  virtual void PlayChipShake(bool stop) = 0;
  virtual void SetLayerChipShake(bool on) = 0;

  // The component on the view's object, else the first active one below it.
  template <typename T>
  T* GetComponent() const {
    if (auto* c = Object().GetComponent<T>()) return c;
    return Object().GetComponentInChildren<T>();
  }
};

}  // namespace board

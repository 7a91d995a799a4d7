#pragma once
// Drawing the tickets: one picture per ticket over the bounding box of its cells, made when
// the ticket is put and removed when it is destroyed; it shows and hides with the field.

#include <string>
#include <unordered_map>

#include "board/layers/tickets/ticket_view_port.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"

namespace engine {
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IBlockViewFactory;

class TicketView : public AbstractAnimatedView, public ITicketView {
 public:
  // The picture; found under `_spritePath` when the view is first initialised (the
  // template's children come after its components).
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  std::string _spritePath;
  // Euler angles in degrees: a ticket taller than wide (or square), and one wider than tall.
  engine::Vec3 _verticalRotation;
  engine::Vec3 _horizontalRotation;

  std::string Sprite() const override;
  TicketPose Pose() const override;
  void Initialize(ITicketModel& model, ILevelViewTransform& viewTransform) override;

 private:
  engine::Subscription _onModelDestroy;
};

class TicketViewController : public ITicketViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  // Without an animated-layer registry the pictures do not follow the field's show and hide.
  TicketViewController(ILevelDataModel<ITicketModel>& level, IBlockViewFactory& blockViewFactory,
                       IAnimatedLayerController* animatedLayerController, std::string ticketView);
  ITicketView* GetTicketView(const ITicketModel& model) const override;
  void InitView(ILevelViewTransform& levelViewTransform) override { _levelViewTransform = &levelViewTransform; }
  // Pictures are made as their tickets are put.
  void StartDraw(const ILevelModel&, engine::Vec3) override {}
  void Dispose() override;

 private:
  void CreateTicketView(ITicketModel& model);

  IBlockViewFactory& _blockViewFactory;
  IAnimatedLayerController* _animatedLayerController;
  std::string _template;
  ILevelViewTransform* _levelViewTransform = nullptr;
  std::unordered_map<const ITicketModel*, engine::WeakRef<TicketView>> _ticketViewCache;
  engine::SubscriptionBag _subscriptions;
};

// "TicketView" ("sprite": the child path of the picture, "verticalRotation",
// "horizontalRotation": [x, y, z] degrees, "animation", "showAnimName", "hideAnimName").
void RegisterTicketComponents(engine::TemplateLibrary& templates);

}  // namespace board

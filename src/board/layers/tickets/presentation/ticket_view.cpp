/*
 * Makes a picture for a ticket when it is put, and places, scales and turns it to fit the ticket's
 * cells. Two separate listeners react to the end of a ticket: the view destroys its own object,
 * and the controller drops its cache entry. The controller needs InitView before the first ticket
 * is put, as it does not go back for earlier ones.
 */
#include "board/layers/tickets/presentation/ticket_view.h"

#include <algorithm>

#include "board/presentation/field/field_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- TicketView ----

std::string TicketView::Sprite() const { return _spriteRenderer ? _spriteRenderer->Sprite() : std::string(); }

// Mixes spaces on purpose of the result: x and y are world coordinates, while depth, angles and
// scale are local.
TicketPose TicketView::Pose() const {
  const engine::GameObject& node = Owner();
  const auto position = node.WorldPosition();
  const auto& transform = node.GetTransform();
  return {{position.x, position.y, transform.localPosition.z}, transform.localEulerAngles, transform.localScale};
}

void TicketView::Initialize(ITicketModel& model, ILevelViewTransform& viewTransform) {
  if (_spriteRenderer == nullptr) {
    // An empty path means the picture is looked for from the view's own object. If nothing is
    // found the pointer stays null, and Sprite() answers with an empty string.
    engine::GameObject* picture = _spritePath.empty() ? &Owner() : Owner().Find(_spritePath);
    _spriteRenderer = picture ? picture->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
  }
  if (const auto box = BoxOfCells(model.Parts(), viewTransform)) {
    Owner().SetWorldPosition({box->centre.x, box->centre.y});
    auto& transform = Owner().GetTransform();
    // The scale is uniform and follows the longer side: a box 4 wide and 2 tall gets scale 2 and
    // the horizontal rotation, a box 1 by 2 gets scale 1 and the vertical one.
    const float scale = static_cast<float>(box->LongerSide()) * 0.5f;
    transform.localScale = {scale, scale, scale};
    transform.localEulerAngles = box->width > box->height ? _horizontalRotation : _verticalRotation;
  }
  _onModelDestroy = model.OnDestroy.Subscribe([this](ITicketModel&) {
    // The token is the running handler's own: it ends with the object.
    Owner().Destroy();
  });
}

// ---- TicketViewController ----

TicketViewController::TicketViewController(ILevelDataModel<ITicketModel>& level, IBlockViewFactory& blockViewFactory,
                                           IAnimatedLayerController* animatedLayerController, std::string ticketView)
    : _blockViewFactory(blockViewFactory),
      _animatedLayerController(animatedLayerController),
      _template(std::move(ticketView)) {
  _subscriptions += level.OnPut.Subscribe([this](ITicketModel& model) { CreateTicketView(model); });
  _subscriptions += level.OnDestroy.Subscribe([this](ITicketModel& model) { _ticketViewCache.erase(&model); });
}

void TicketViewController::CreateTicketView(ITicketModel& model) {
  // Tickets come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  auto* view = CreateLayerView<TicketView>(_blockViewFactory, _template, _levelViewTransform->ViewRoot());
  if (view == nullptr) return;
  view->Initialize(model, *_levelViewTransform);
  // Held weakly, because the view can destroy itself while its entry is still here; GetTicketView
  // then returns null.
  _ticketViewCache[&model] = view->Owner().Weak(view);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
}

ITicketView* TicketViewController::GetTicketView(const ITicketModel& model) const {
  const auto it = _ticketViewCache.find(&model);
  if (it == _ticketViewCache.end() || !it->second) return nullptr;
  return it->second.Get();
}

// Stops listening and forgets the views, but does not destroy their objects.
void TicketViewController::Dispose() {
  _subscriptions.Clear();
  _ticketViewCache.clear();
}

void RegisterTicketComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "TicketView", [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<TicketView>();
        view._spritePath = p.GetString("sprite");
        const auto rotation = [&p](const char* key) {
          const auto v = p.GetFloats(key);
          // Missing numbers count as 0, so [45] gives (45, 0, 0) and an absent key gives no
          // rotation.
          return engine::Vec3{v.size() > 0 ? v[0] : 0.0f, v.size() > 1 ? v[1] : 0.0f, v.size() > 2 ? v[2] : 0.0f};
        };
        view._verticalRotation = rotation("verticalRotation");
        view._horizontalRotation = rotation("horizontalRotation");
        ReadAnimatedViewProperties(view, obj, p);
        return view;
      });
}

}  // namespace board

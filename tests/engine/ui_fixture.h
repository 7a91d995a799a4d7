#pragma once
// A headless application with an event system and helpers to build interface trees
// and to inject pointer and key events. On a 1080 x 1920 screen the canvas scale is 1:
// canvas point (x, y) is window pixel (540 + x, 960 - y).

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace uitest {

class UiFixture {
 public:
  explicit UiFixture(int width = 1080, int height = 1920)
      : platform_(new engine::HeadlessPlatform(width, height)),
        app_(std::unique_ptr<engine::IPlatform>(platform_)),
        events_(app_) {
    // Canvases scale from these tests' own reference resolution.
    app_.GetScene().SetDefaultView({engine::Vec2{1080, 1920}});
  }

  engine::Application& App() { return app_; }
  engine::Scene& Scene() { return app_.GetScene(); }
  engine::EventSystem& Events() { return events_; }

  engine::GameObject& MakeCanvas(const std::string& name, int layer = 0, int order = 0) {
    engine::GameObject& obj = Scene().CreateObject(name);
    auto& c = obj.AddComponent<engine::Canvas>();
    c.SetSortingLayer(layer);
    c.SetSortingOrder(order);
    return obj;
  }

  // A centred box at canvas position `pos` (its parent's centre at the origin).
  static engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                                 engine::Vec2 size, bool image = true) {
    engine::GameObject& obj = parent.CreateChild(name);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    if (image) obj.AddComponent<engine::UiImage>();
    return obj;
  }

  // Canvas point to window pixel at scale 1 on 1080 x 1920.
  static engine::Vec2 Px(engine::Vec2 canvas) { return {540.0f + canvas.x, 960.0f - canvas.y}; }

  void Pointer(engine::PlatformEvent::Type type, engine::Vec2 windowPixels) {
    engine::PlatformEvent e;
    e.type = type;
    e.x = windowPixels.x;
    e.y = windowPixels.y;
    platform_->Inject(e);
    app_.Step(1);
  }
  void Down(engine::Vec2 canvas) { Pointer(engine::PlatformEvent::Type::PointerDown, Px(canvas)); }
  void Move(engine::Vec2 canvas) { Pointer(engine::PlatformEvent::Type::PointerMove, Px(canvas)); }
  void Up(engine::Vec2 canvas) { Pointer(engine::PlatformEvent::Type::PointerUp, Px(canvas)); }
  void Tap(engine::Vec2 canvas) {
    Down(canvas);
    Up(canvas);
  }
  void Key(int key, bool down = true) {
    engine::PlatformEvent e;
    e.type = down ? engine::PlatformEvent::Type::KeyDown : engine::PlatformEvent::Type::KeyUp;
    e.key = key;
    platform_->Inject(e);
    app_.Step(1);
  }

 private:
  engine::HeadlessPlatform* platform_;
  engine::Application app_;
  engine::EventSystem events_;
};

}  // namespace uitest

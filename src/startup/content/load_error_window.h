#pragma once
// The load-error window: content the player's progress needs could not be downloaded.
// Both of its buttons close it; whoever opened it decides what follows its closing.

#include <string_view>

#include "engine/scene/scene.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace startup {

// Children "ButtonConfirm" and "ButtonClose" (Button); hidden until the window opens.
class FetchablesLoadErrorView : public ui::ButtonsWindowView, public engine::IDisposable {
 public:
  engine::Event<> OnConfirm;
  void BindView(std::string_view templateName);
  void Dispose() override { OnConfirm.Clear(); }
};

// Opened on the stack, but a front window by its open settings: it hangs above the front
// blocker that dims everything behind it.
class FetchablesLoadError : public ui::LazyViewWindow<FetchablesLoadErrorView> {
 public:
  using LazyViewWindow::LazyViewWindow;
  ui::EWindowType Type() const override { return ui::EWindowType::BundleLoadError; }
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::WindowFront; }

 protected:
  void Listen(FetchablesLoadErrorView& view, engine::SubscriptionBag& bag) override { BackOn(bag, view.OnConfirm); }
};

}  // namespace startup

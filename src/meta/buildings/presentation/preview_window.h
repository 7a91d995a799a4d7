#pragma once
// The preview window (window Preview): a caption and a close button over the scene,
// which a cutscene has staged to show a change. The player ends the preview with the
// close button; the cutscene goes on once the window has closed. View children
// "ButtonClose" and "Caption".

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace contracts {
class ILocalization;
}
namespace engine {
class UiText;
}

namespace meta {

class IPreviewWindow {
 public:
  virtual ~IPreviewWindow() = default;
  // The caption shows the text of `uiKey`; also before the window has opened.
  virtual void SetCaption(const std::string& uiKey) = 0;
};

class PreviewWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  // Hides the view at once when made.
  void BindView(std::string_view templateName);
  // Shows `caption` as it is.
  void SetCaption(const std::string& caption);
  const std::string& Caption() const;

 private:
  engine::UiText* _caption = nullptr;
};

class PreviewWindow : public ui::LazyViewWindow<PreviewWindowView>, public IPreviewWindow {
 public:
  PreviewWindow(ui::LazyView<PreviewWindowView>& view, contracts::ILocalization& localization)
      : LazyViewWindow(view), _localization(localization) {}

  ui::EWindowType Type() const override { return ui::EWindowType::Preview; }
  void SetCaption(const std::string& uiKey) override;

 protected:
  void Listen(PreviewWindowView& view, engine::SubscriptionBag& bag) override { BackOn(bag, view.OnClose); }

 private:
  contracts::ILocalization& _localization;
};

}  // namespace meta

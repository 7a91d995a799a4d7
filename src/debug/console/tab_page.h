#pragma once
// The base of the console tabs' pages: a page whose rows scroll ("Viewport/Rows" holds
// the widgets) and whose last row, "Message", tells the tester why the page refused
// what was typed.

#include <string>
#include <string_view>

#include "debug/console/debug_console_widgets.h"

namespace engine {
class UiText;
}

namespace debug {

class DebugTabPageView : public AbstractDebugConsoleTabView {
 public:
  // Empty once the page takes what it is given again.
  void SetMessage(const std::string& text);
  const std::string& MessageText() const;

 protected:
  static constexpr std::string_view RowsPath = "Viewport/Rows/";
  // The widget of the row named `name`, bound.
  template <typename TWidget>
  TWidget& Row(std::string_view name, std::string_view templateName) {
    return Widget<TWidget>(std::string(RowsPath) + std::string(name), templateName);
  }
  // Binds the message row; every page's BindView calls it.
  void BindMessage(std::string_view templateName);

 private:
  engine::UiText* _message = nullptr;
};

}  // namespace debug

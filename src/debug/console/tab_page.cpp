#include "debug/console/tab_page.h"

#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace debug {

void DebugTabPageView::BindMessage(std::string_view templateName) {
  _message = &engine::BindChildComponent<engine::UiText>(Owner(), std::string(RowsPath) + "Message", templateName);
  _message->SetText("");
}

void DebugTabPageView::SetButtonCaption(std::string_view name, const std::string& caption,
                                        std::string_view templateName) {
  engine::BindChildComponent<engine::UiText>(Owner(), std::string(RowsPath) + std::string(name) + "/Button/Text",
                                             templateName)
      .SetText(caption);
}

void DebugTabPageView::SetMessage(const std::string& text) { _message->SetText(text); }

const std::string& DebugTabPageView::MessageText() const { return _message->Text(); }

}  // namespace debug

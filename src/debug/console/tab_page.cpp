/*
 * Binds the page's message row and starts it empty; SetMessage and MessageText use the pointer
 * stored here, so BindMessage has to run before either.
 */
#include "debug/console/tab_page.h"

#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace debug {

void DebugTabPageView::BindMessage(std::string_view templateName) {
  _message = &engine::BindChildComponent<engine::UiText>(Owner(), std::string(RowsPath) + "Message", templateName);
  _message->SetText("");
}

void DebugTabPageView::SetMessage(const std::string& text) { _message->SetText(text); }

const std::string& DebugTabPageView::MessageText() const { return _message->Text(); }

}  // namespace debug

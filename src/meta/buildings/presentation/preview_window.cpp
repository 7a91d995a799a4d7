/*
 * Fills the preview window's caption and connects its close button; BindView has to run before the
 * caption methods, which dereference `_caption`.
 */
#include "meta/buildings/presentation/preview_window.h"

#include "contracts/localization/localization.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"

namespace meta {

void PreviewWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  _caption = &engine::BindChildComponent<engine::UiText>(Owner(), "Caption", templateName);
  HideWhenCreated();
}

void PreviewWindowView::SetCaption(const std::string& caption) { _caption->SetText(caption); }

const std::string& PreviewWindowView::Caption() const { return _caption->Text(); }

// The key is resolved at the call, so the view holds only the finished text.
void PreviewWindow::SetCaption(const std::string& uiKey) { _lazyView.Get().SetCaption(_localization.Get(uiKey)); }

}  // namespace meta

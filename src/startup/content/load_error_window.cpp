/*
 * Connects both buttons of the load-error window to one confirm event, then hides it.
 */
#include "startup/content/load_error_window.h"

namespace startup {

void FetchablesLoadErrorView::BindView(std::string_view templateName) {
  Connect("ButtonConfirm", templateName, OnConfirm);
  Connect("ButtonClose", templateName, OnConfirm);
  HideWhenCreated();
}

}  // namespace startup

#pragma once
// The panels that tools show below the palette while they are selected, as the tools see
// them: the editor's UI makes each one in its left column and destroys it on Dispose. A
// tool makes its panel when it is switched on and disposes of it when switched off, so a
// panel always shows the level being edited.

#include <string>

namespace editor {

// A width and a height typed as text; the tool reads them when it is used.
class ISizeEditPanelView {
 public:
  virtual ~ISizeEditPanelView() = default;
  virtual std::string WidthText() const = 0;
  virtual std::string HeightText() const = 0;
  // Raises no event.
  virtual void SetWidthText(const std::string& text) = 0;
  virtual void SetHeightText(const std::string& text) = 0;
  // Takes the panel out of the left column; the view is gone after the call.
  virtual void Dispose() = 0;
};

class IEditToolPanelFactory {
 public:
  virtual ~IEditToolPanelFactory() = default;
  // Attached below what the left column already holds.
  virtual ISizeEditPanelView& CreateSizeEditPanel() = 0;
};

}  // namespace editor

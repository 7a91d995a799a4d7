#pragma once
// The desktop's own file chooser: GTK's native dialog, which hands over to the desktop
// portal's chooser where one runs. GTK is loaded when a dialog is first asked for, so
// nothing else of the engine depends on it; without a display, or without GTK on the
// machine, no dialog can open and Available() says so (the caller then takes a typed
// path). A dialog is modal: the frame loop waits while it is open.

#include <memory>
#include <optional>
#include <string>

namespace engine {

struct FileDialogRequest {
  std::string title;
  // The folder the dialog opens in; empty: the dialog's own choice.
  std::string folder;
  // Save asks for a new or existing file (confirming an overwrite); Open for an
  // existing one.
  bool save = false;
  // The name proposed for a file to save.
  std::string fileName;
};

class IDesktopFileDialogs {
 public:
  virtual ~IDesktopFileDialogs() = default;
  // Whether a dialog can open here at all.
  virtual bool Available() = 0;
  // The path chosen, or nothing when the user cancelled (or none could open).
  virtual std::optional<std::string> Choose(const FileDialogRequest& request) = 0;
};

std::unique_ptr<IDesktopFileDialogs> MakeDesktopFileDialogs();

}  // namespace engine

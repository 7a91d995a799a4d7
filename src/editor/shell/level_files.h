#pragma once
// The editor's level files: listing a folder's level files, the list the designer steps
// through, the dialogs that pick a path, and the file commands (open, save, save as, new,
// next, previous, a click on the list). A command that fails says why in the editor and
// leaves the edited level, its history and the file on disk as they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/ui/editor_panels.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace board {
class ILevelDataSerializer;
}
namespace engine {
class IDesktopFileDialogs;
}

namespace editor {

class ILevelEditorModel;
class ILevelDataFactory;
class LevelHistory;

// Full paths of the folder's own "*.json" files, shortest first, then by text, so Level9
// comes before Level10; the error names the folder when it cannot be listed.
engine::Result<std::vector<std::string>> ListLevelFiles(const std::string& folder);

// Lists a folder's level files in the file list.
class IFileListViewController {
 public:
  virtual ~IFileListViewController() = default;
  // Appends the folder's level files the list does not hold yet.
  virtual void LoadFilesFrom(const std::string& folder) = 0;
};

class FileListViewController : public IFileListViewController {
 public:
  explicit FileListViewController(IEditorFileListView& view);
  // A folder that cannot be listed adds nothing; the reason goes to the log as an exception.
  void LoadFilesFrom(const std::string& folder) override;

 private:
  IEditorFileListView& _view;
};

class IFileDialogController {
 public:
  virtual ~IFileDialogController() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ShowFileOpenDialog() = 0;
  virtual std::optional<std::string> ShowFileSaveDialog() = 0;
};

// Where no desktop dialog can open (headless runs, CI): the path typed into the editor's
// path field; an empty field cancels.
class TypedPathDialogController : public IFileDialogController {
 public:
  explicit TypedPathDialogController(std::function<std::string()> typedPath);
  std::optional<std::string> ShowFileOpenDialog() override;
  std::optional<std::string> ShowFileSaveDialog() override;

 private:
  std::function<std::string()> _typedPath;
};

// The desktop's own file dialogs, opening in the folder `folder` gives.
class FileDialogController : public IFileDialogController {
 public:
  FileDialogController(engine::IDesktopFileDialogs& desktop, std::function<std::string()> folder);
  std::optional<std::string> ShowFileOpenDialog() override;
  std::optional<std::string> ShowFileSaveDialog() override;

 private:
  std::optional<std::string> Show(bool save);

  engine::IDesktopFileDialogs& _desktop;
  std::function<std::string()> _folder;
};

// Where no desktop dialog can open: shows nothing and chooses nothing.
class EditorDialogController : public IFileDialogController {
 public:
  std::optional<std::string> ShowFileOpenDialog() override { return std::nullopt; }
  std::optional<std::string> ShowFileSaveDialog() override { return std::nullopt; }
};

// The path typed into the editor's path field when there is one (scripts, tests, a path
// known by heart); else the desktop's own dialog; where none can open (no display, no
// GTK), the command does nothing.
class FileDialogControllerProxy : public IFileDialogController {
 public:
  // `desktop` may be null (a headless run). `folder` gives where the dialogs open.
  FileDialogControllerProxy(std::function<std::string()> typedPath, engine::IDesktopFileDialogs* desktop,
                            std::function<std::string()> folder);
  ~FileDialogControllerProxy() override;
  std::optional<std::string> ShowFileOpenDialog() override;
  std::optional<std::string> ShowFileSaveDialog() override;

 private:
  TypedPathDialogController _typed;
  std::unique_ptr<IFileDialogController> _dialogs;
};

// The file commands of the control panel and a click on the file list.
class ISaveLoadController {
 public:
  virtual ~ISaveLoadController() = default;
  virtual void HandleFileClicked(const std::string& path) = 0;
  // The file named at start: false when it does not open (the log says why).
  virtual bool TryLoadLevel(const std::string& path) = 0;
};

// Its constructor wires the control panel's file buttons and the file list's clicks.
class SaveLoadController : public ISaveLoadController {
 public:
  SaveLoadController(IFileDialogController& dialogs, ILevelEditorModel& model, ILevelDataFactory& factory,
                     board::ILevelDataSerializer& serializer, IFileListViewController& fileListController,
                     IEditorFileListView& fileList, ILevelControlPanelView& controlPanel, LevelHistory& history);

  void Open();
  // Saves to the file the level came from or was last saved to; a level without a file
  // asks for a path as SaveAs does.
  void Save();
  void SaveAs();
  void New();
  void Next();
  void Previous();
  void HandleFileClicked(const std::string& path) override;
  // False when the file cannot be read or holds no level: the reason goes to the log as an
  // exception, and the editor keeps the level it had.
  bool TryLoadLevel(const std::string& path) override;

 private:
  bool SaveTo(const std::string& path);

  IFileDialogController& _dialogs;
  ILevelEditorModel& _model;
  ILevelDataFactory& _factory;
  board::ILevelDataSerializer& _serializer;
  IFileListViewController& _fileListController;
  IEditorFileListView& _fileList;
  LevelHistory& _history;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace editor

#pragma once
// The editor's level files: listing a folder's level files, the list the designer steps
// through, the dialogs that pick a path, and the file commands (open, save, save as, new,
// next, previous, a click on the list). A command that fails says why in the editor and
// leaves the edited level, its history and the file on disk as they were.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The status line of the editor: what a command could not do, and what it did.
class EditorMessages {
 public:
  // Logged, and shown by whoever listens.
  void Show(std::string text);
  // A file that did not open or save: logged as an exception, and shown.
  void ShowFailure(std::string text);
  const std::string& Last() const { return _last; }
  engine::Event<const std::string&> OnShown;

 private:
  std::string _last;
};

// The entries of the file list and the one chosen last. Each SetText appends.
class EditorFileList {
 public:
  // Appends the lines the list does not hold yet.
  void SetText(const std::vector<std::string>& lines);
  const std::vector<std::string>& Items() const { return _items; }
  // A click on entry `index`: it becomes the chosen one and OnTextClicked is raised.
  void Click(std::int32_t index);
  // The entry `count` (+1 or -1) after the chosen one, the first before any choice and
  // past either end; nothing for an empty list.
  std::optional<std::string> GetNextFileInCount(std::int32_t count);
  engine::Event<const std::string&> OnTextClicked;
  // The lines each SetText appended, for the list's view (never empty).
  engine::Event<const std::vector<std::string>&> OnItemsAdded;

 private:
  std::vector<std::string> _items;
  std::optional<std::int32_t> _lastIndex;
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

// The path typed into the editor's path field when there is one (scripts, tests, a path
// known by heart); else the desktop's own dialog; where none can open (no display, no
// GTK), a message asks for a typed path and the command does nothing.
class FileDialogControllerProxy : public IFileDialogController {
 public:
  // `desktop` may be null (a headless run). `folder` gives where the dialogs open.
  FileDialogControllerProxy(std::function<std::string()> typedPath, engine::IDesktopFileDialogs* desktop,
                            EditorMessages& messages, std::function<std::string()> folder);
  std::optional<std::string> ShowFileOpenDialog() override;
  std::optional<std::string> ShowFileSaveDialog() override;

 private:
  std::optional<std::string> Desktop(bool save);

  TypedPathDialogController _typed;
  engine::IDesktopFileDialogs* _desktop;
  EditorMessages& _messages;
  std::function<std::string()> _folder;
};

class SaveLoadController {
 public:
  SaveLoadController(IFileDialogController& dialogs, ILevelEditorModel& model, ILevelDataFactory& factory,
                     board::ILevelDataSerializer& serializer, LevelHistory& history, EditorFileList& fileList,
                     EditorMessages& messages);

  void Open();
  // Saves to the file the level came from or was last saved to; a level without a file
  // asks for a path as SaveAs does.
  void Save();
  void SaveAs();
  void New();
  void Next();
  void Previous();
  void HandleFileClicked(const std::string& path);
  // Lists the folder's level files after the entries the list already has.
  void LoadFilesFrom(const std::string& folder);
  // False, with the reason shown, when the file cannot be read or holds no level.
  bool TryLoadLevel(const std::string& path);

 private:
  bool SaveTo(const std::string& path);

  IFileDialogController& _dialogs;
  ILevelEditorModel& _model;
  ILevelDataFactory& _factory;
  board::ILevelDataSerializer& _serializer;
  LevelHistory& _history;
  EditorFileList& _fileList;
  EditorMessages& _messages;
  engine::Subscription _clicked;
};

}  // namespace editor

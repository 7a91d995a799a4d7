/*
 * Moves levels between files and the editor. A click on the control panel or the file list reaches
 * SaveLoadController, which gets a path from the dialogs, the list or the model. Loading reads the
 * text, lets the factory build a level and hands it to the history; saving serializes the model's
 * level and writes it. Failures to read, build, write or list are logged and leave the current
 * level as it is.
 */
#include "editor/shell/level_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "board/loading/level_data_serializer.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/level_history.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/platform/desktop_file_dialogs.h"

namespace editor {

namespace {

// A name given without an extension is saved as a level file, as the save dialog proposes.
std::string WithLevelExtension(std::string path) {
  // "level_7" becomes "level_7.json", while "level_7.txt" is kept. A second pass changes nothing,
  // which the proxy relies on.
  if (!std::filesystem::path(path).has_extension()) path += ".json";
  return path;
}

}  // namespace

// Lists one folder without descending into its subfolders. An empty folder gives an empty list,
// not an error.
engine::Result<std::vector<std::string>> ListLevelFiles(const std::string& folder) {
  std::error_code error;
  // The overload with an error code reports a missing or unreadable folder through `error` instead
  // of throwing.
  std::filesystem::directory_iterator it(folder, error);
  if (error) return engine::LoadError{folder, {}, "cannot be listed: " + error.message()};
  std::vector<std::string> paths;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) return engine::LoadError{folder, {}, "cannot be listed: " + error.message()};
    // The comparison is case-sensitive, so "A.JSON" is left out. The second test drops folders
    // whose name ends in .json.
    if (it->path().extension() == ".json" && it->is_regular_file(error)) paths.push_back(it->path().string());
  }
  // Shorter paths come first, so level_2.json stands before level_10.json, which a plain text
  // comparison would reverse. The folder prefix is the same for all, so the file names decide.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return paths;
}

FileListViewController::FileListViewController(IEditorFileListView& view) : _view(view) {}

// When the folder cannot be listed, the view keeps the list it had.
void FileListViewController::LoadFilesFrom(const std::string& folder) {
  auto files = ListLevelFiles(folder);
  if (!files) {
    engine::Log::Exception("LevelEditor: " + files.Error().Text());
    return;
  }
  _view.SetText(*files);
}

TypedPathDialogController::TypedPathDialogController(std::function<std::string()> typedPath)
    : _typedPath(std::move(typedPath)) {}

// A missing callback and an empty field both count as no path. Whether the file exists is left to
// the caller.
std::optional<std::string> TypedPathDialogController::ShowFileOpenDialog() {
  std::string path = _typedPath ? _typedPath() : std::string();
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<std::string> TypedPathDialogController::ShowFileSaveDialog() {
  auto path = ShowFileOpenDialog();
  if (!path) return std::nullopt;
  return WithLevelExtension(std::move(*path));
}

FileDialogController::FileDialogController(engine::IDesktopFileDialogs& desktop, std::function<std::string()> folder)
    : _desktop(desktop), _folder(std::move(folder)) {}

std::optional<std::string> FileDialogController::ShowFileOpenDialog() { return Show(false); }
std::optional<std::string> FileDialogController::ShowFileSaveDialog() { return Show(true); }

// The folder is asked for on each call, so it follows the level currently open.
std::optional<std::string> FileDialogController::Show(bool save) {
  engine::FileDialogRequest request;
  request.title = save ? "Save file" : "Open file";
  request.folder = _folder ? _folder() : std::string();
  request.save = save;
  if (save) request.fileName = "level.json";
  return _desktop.Choose(request);
}

FileDialogControllerProxy::FileDialogControllerProxy(std::function<std::string()> typedPath,
                                                     engine::IDesktopFileDialogs* desktop,
                                                     std::function<std::string()> folder)
    : _typed(std::move(typedPath)) {
  // The desktop dialogs are kept by reference and must outlive the proxy. In the other branch
  // `folder` is not used.
  if (desktop && desktop->Available())
    _dialogs = std::make_unique<FileDialogController>(*desktop, std::move(folder));
  else
    _dialogs = std::make_unique<EditorDialogController>();
}

FileDialogControllerProxy::~FileDialogControllerProxy() = default;

// A typed path wins, so no dialog opens while the field holds text.
std::optional<std::string> FileDialogControllerProxy::ShowFileOpenDialog() {
  if (auto typed = _typed.ShowFileOpenDialog()) return typed;
  return _dialogs->ShowFileOpenDialog();
}

std::optional<std::string> FileDialogControllerProxy::ShowFileSaveDialog() {
  auto path = _typed.ShowFileSaveDialog();
  if (!path) path = _dialogs->ShowFileSaveDialog();
  if (!path) return std::nullopt;
  // A typed path already has its extension by now; this is for a path that came from a dialog.
  return WithLevelExtension(std::move(*path));
}

// The control panel is needed only to subscribe and is not kept. The handlers capture `this`, so
// the controller must stay at its address while `_subscriptions` is alive.
SaveLoadController::SaveLoadController(IFileDialogController& dialogs, ILevelEditorModel& model,
                                       ILevelDataFactory& factory, board::ILevelDataSerializer& serializer,
                                       IFileListViewController& fileListController, IEditorFileListView& fileList,
                                       ILevelControlPanelView& controlPanel, LevelHistory& history)
    : _dialogs(dialogs),
      _model(model),
      _factory(factory),
      _serializer(serializer),
      _fileListController(fileListController),
      _fileList(fileList),
      _history(history) {
  _subscriptions += controlPanel.SaveAsFileButton().OnClicked.Subscribe([this] { SaveAs(); });
  _subscriptions += controlPanel.OpenFileButton().OnClicked.Subscribe([this] { Open(); });
  _subscriptions += controlPanel.SaveFileButton().OnClicked.Subscribe([this] { Save(); });
  _subscriptions += controlPanel.NewFileButton().OnClicked.Subscribe([this] { New(); });
  _subscriptions += controlPanel.NextFileButton().OnClicked.Subscribe([this] { Next(); });
  _subscriptions += controlPanel.PrevFileButton().OnClicked.Subscribe([this] { Previous(); });
  _subscriptions += _fileList.OnTextClicked.Subscribe([this](const std::string& path) { HandleFileClicked(path); });
}

// The list is refreshed only after the level has loaded, so a cancelled dialog or a bad file
// leaves both the list and the level unchanged.
void SaveLoadController::Open() {
  const auto path = _dialogs.ShowFileOpenDialog();
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return;
  if (!TryLoadLevel(*path)) return;
  _fileListController.LoadFilesFrom(std::filesystem::path(*path).parent_path().string());
}

void SaveLoadController::Save() {
  if (_model.FileName().empty()) {
    SaveAs();
    return;
  }
  SaveTo(_model.FileName());
}

// The model takes the new name only after a successful write; otherwise a later Save would go to a
// file that was never written.
void SaveLoadController::SaveAs() {
  const auto path = _dialogs.ShowFileSaveDialog();
  if (!path) return;
  if (SaveTo(*path)) _model.SetFileName(*path);
}

bool SaveLoadController::SaveTo(const std::string& path) {
  if (!_model.LevelData()) return false;
  // Written beside and renamed over: a failed write leaves the old file whole.
  const auto written = engine::Files::WriteFile(path, _serializer.Serialize(*_model.LevelData()));
  if (!written) {
    engine::Log::Exception("LevelEditor: " + written.Error().Text());
    return false;
  }
  return true;
}

// The empty name stands where TryLoadLevel passes a path: a new level belongs to no file yet.
void SaveLoadController::New() { _history.Start({}, _factory.CreateLevel()); }

void SaveLoadController::Next() {
  if (const auto path = _fileList.GetNextFileInCount(1)) HandleFileClicked(*path);
}

void SaveLoadController::Previous() {
  if (const auto path = _fileList.GetNextFileInCount(-1)) HandleFileClicked(*path);
}

// A listed file may have been deleted since; the click then does nothing. Unlike Open, this does
// not reread the folder.
void SaveLoadController::HandleFileClicked(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) TryLoadLevel(path);
}

// The history is started last, once reading within the size limit and building the level have both
// succeeded, so a failure at either step cannot replace the level being edited.
bool SaveLoadController::TryLoadLevel(const std::string& path) {
  auto text = engine::Files::ReadTextLimited(path, board::kMaxLevelFileBytes);
  if (!text) {
    engine::Log::Exception("LevelEditor: " + text.Error().Text());
    return false;
  }
  auto level = _factory.CreateLevel(*text, path);
  if (!level) {
    engine::Log::Exception("LevelEditor: " + level.Error().Text());
    return false;
  }
  _history.Start(path, std::move(*level));
  return true;
}

}  // namespace editor

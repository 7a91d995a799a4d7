/*
 * Opens GTK 3's native file chooser through function pointers found at run time, so the program
 * also starts on machines without GTK. Available and Choose both pass through Load, which does its
 * work once and remembers the outcome; the pointers may be called only after it has returned true.
 * Choose then builds a dialog, blocks until the user answers, copies the path out and releases the
 * dialog.
 */
#include "engine/platform/desktop_file_dialogs.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {

// The few GTK calls a dialog needs, looked up in the library when first asked for.
struct GtkCalls {
  // decltype takes each signature from the GTK headers without evaluating the name, so no link to
  // the library arises.
  decltype(&gtk_init_check) init_check = nullptr;
  decltype(&gtk_file_chooser_native_new) chooser_new = nullptr;
  decltype(&gtk_native_dialog_run) run = nullptr;
  decltype(&gtk_file_chooser_get_filename) get_filename = nullptr;
  decltype(&gtk_file_chooser_set_current_folder) set_folder = nullptr;
  decltype(&gtk_file_chooser_set_current_name) set_name = nullptr;
  decltype(&gtk_file_chooser_set_do_overwrite_confirmation) confirm_overwrite = nullptr;
  decltype(&gtk_file_chooser_add_filter) add_filter = nullptr;
  decltype(&gtk_file_filter_new) filter_new = nullptr;
  decltype(&gtk_file_filter_set_name) filter_set_name = nullptr;
  decltype(&gtk_file_filter_add_pattern) filter_add_pattern = nullptr;
  decltype(&gtk_events_pending) events_pending = nullptr;
  decltype(&gtk_main_iteration) main_iteration = nullptr;
  decltype(&g_object_unref) object_unref = nullptr;
  decltype(&g_free) free = nullptr;
};

// F is deduced from the field passed in, so the cast gives the symbol that field's signature. The
// compiler cannot check that `name` belongs to the field; a mismatched pair would call the wrong
// function.
template <typename F>
bool Find(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

class GtkFileDialogs : public IDesktopFileDialogs {
 public:
  bool Available() override { return Load(); }

  std::optional<std::string> Choose(const FileDialogRequest& request) override {
    if (!Load()) return std::nullopt;
    GtkFileChooserNative* dialog = _gtk.chooser_new(
        request.title.c_str(), nullptr, request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
        request.save ? "_Save" : "_Open", "_Cancel");
    // The cast macros would call GTK's type functions, which are not linked: a native
    // chooser is its own GtkFileChooser (an interface shares the instance pointer).
    auto* chooser = reinterpret_cast<GtkFileChooser*>(dialog);
    if (!request.folder.empty()) _gtk.set_folder(chooser, request.folder.c_str());
    if (request.save) {
      _gtk.confirm_overwrite(chooser, TRUE);
      if (!request.fileName.empty()) _gtk.set_name(chooser, request.fileName.c_str());
    }
    for (const auto& [name, pattern] : {std::pair{"Level files", "*.json"}, {"All files", "*"}}) {
      GtkFileFilter* filter = _gtk.filter_new();
      _gtk.filter_set_name(filter, name);
      _gtk.filter_add_pattern(filter, pattern);
      // A new filter carries a floating reference, which the chooser takes over, so it is not
      // released here.
      _gtk.add_filter(chooser, filter);
    }
    std::optional<std::string> chosen;
    if (_gtk.run(reinterpret_cast<GtkNativeDialog*>(dialog)) == GTK_RESPONSE_ACCEPT) {
      // GTK gives null when the choice has no local path; the caller then sees the same empty
      // result as after a cancel.
      if (char* path = _gtk.get_filename(chooser)) {
        chosen = path;
        _gtk.free(path);
      }
    }
    // Must come after the path is read, since `chooser` is this same object.
    _gtk.object_unref(dialog);
    // Lets the dialog's window go before the game's next frame.
    while (_gtk.events_pending()) _gtk.main_iteration();
    return chosen;
  }

 private:
  bool Load() {
    if (_tried) return _ready;
    // Set before any work, so each early return below counts as the one attempt: a failure is
    // logged once and stays for this object's life.
    _tried = true;
    // GTK would pick a display of its own: without one, no dialog.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    // RTLD_LOCAL keeps GTK's symbols from resolving those of libraries loaded later. The handle
    // stays open because the pointers in `_gtk` lead into the library.
    void* library = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      Log::Warning(std::string("DesktopFileDialogs: GTK 3 is not installed (") + dlerror() + "); paths are typed");
      return false;
    }
    // The chain stops at the first missing name. The two GLib calls are found through the GTK
    // handle too, as dlsym also searches a library's dependencies.
    const bool found = Find(library, "gtk_init_check", _gtk.init_check) &&
                       Find(library, "gtk_file_chooser_native_new", _gtk.chooser_new) &&
                       Find(library, "gtk_native_dialog_run", _gtk.run) &&
                       Find(library, "gtk_file_chooser_get_filename", _gtk.get_filename) &&
                       Find(library, "gtk_file_chooser_set_current_folder", _gtk.set_folder) &&
                       Find(library, "gtk_file_chooser_set_current_name", _gtk.set_name) &&
                       Find(library, "gtk_file_chooser_set_do_overwrite_confirmation", _gtk.confirm_overwrite) &&
                       Find(library, "gtk_file_chooser_add_filter", _gtk.add_filter) &&
                       Find(library, "gtk_file_filter_new", _gtk.filter_new) &&
                       Find(library, "gtk_file_filter_set_name", _gtk.filter_set_name) &&
                       Find(library, "gtk_file_filter_add_pattern", _gtk.filter_add_pattern) &&
                       Find(library, "gtk_events_pending", _gtk.events_pending) &&
                       Find(library, "gtk_main_iteration", _gtk.main_iteration) &&
                       Find(library, "g_object_unref", _gtk.object_unref) && Find(library, "g_free", _gtk.free);
    if (!found) {
      Log::Warning("DesktopFileDialogs: the GTK library lacks a call the dialog needs; paths are typed");
      return false;
    }
    // Unlike gtk_init, this reports a display that cannot be opened instead of ending the program.
    if (!_gtk.init_check(nullptr, nullptr)) {
      Log::Warning("DesktopFileDialogs: GTK cannot open the display; paths are typed");
      return false;
    }
    _ready = true;
    return true;
  }

  GtkCalls _gtk;
  bool _tried = false;
  bool _ready = false;
};

}  // namespace

// Costs nothing until the first question: GTK is not loaded here.
std::unique_ptr<IDesktopFileDialogs> MakeDesktopFileDialogs() { return std::make_unique<GtkFileDialogs>(); }

}  // namespace engine

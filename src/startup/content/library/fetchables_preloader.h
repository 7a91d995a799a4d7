#pragma once
// Downloads content packs by label through the content service, for the content
// download: first the size of every label not loaded in this run, then the labels one
// after another with progress, or, when nothing is left to download, silently. Lives in
// the project scope, on the project's routine runner, so a download survives scene
// switches. Knows nothing of configuration or windows.

#include <set>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "engine/core/event.h"

namespace engine {
class IContentService;
}

namespace startup {

// a ~ b when |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
bool Approximately(float a, float b);

class FetchablesPreloader : public contracts::IFetchablesPreloader, public engine::IDisposable {
 public:
  // Installs the service's handler of failed operations for the whole run: it logs only
  // in debug; a failure is seen through the operation the caller polls.
  FetchablesPreloader(app::IFiberProjectManager& fiberProjectManager, engine::IContentService& contentService);

  const std::vector<std::string>& LoadedLabels() const override { return _loadedLabels; }
  void StartPreload(const std::vector<std::string>& labels, float byteConverter) override;
  void StopPreload() override;
  void EnableDebug(bool value) { _isDebug = value; }
  // Removes every listener, and stops a run still going (it would raise to nobody).
  void Dispose() override;

  float GetConvertedSize(long long bytes) const;

 private:
  engine::Routine Preload(std::vector<std::string> labels);
  engine::Routine LoadLabels(std::vector<std::string> labels, std::vector<float> sizes);
  engine::Routine LoadLabelsSilently(std::vector<std::string> labels);
  void CustomExceptionHandler(const std::string& message) const;
  void Debug(const std::string& line) const;
  // Adds the label; false when it was there already.
  bool MarkLoaded(const std::string& label);

  app::IFiberProjectManager& _fiberProjectManager;
  engine::IContentService& _contentService;
  app::RoutineHandle _runHandle;
  bool _isDebug = false;
  float _byteConverter = 1.0f;
  std::vector<std::string> _loadedLabels;  // in the order they finished
  std::set<std::string> _loadedSet;
};

}  // namespace startup

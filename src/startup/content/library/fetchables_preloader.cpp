/*
 * Downloads content by label in one fiber and reports its progress through events. StartPreload
 * launches Preload, which asks the content service for the size of the labels not yet loaded and
 * raises the totals. It then hands the list to LoadLabels, or to LoadLabelsSilently when the total
 * is about zero. Both record finished labels in the list and set that let a later run skip them. A
 * failed operation raises OnPreloadError and ends the run without OnPreloadDone.
 */
#include "startup/content/library/fetchables_preloader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/content/content_service.h"
#include "engine/core/log.h"

namespace startup {

namespace {

// A flag and a fraction as the debug lines have always written them: "False", "0.5".
std::string FlagText(bool value) { return value ? "True" : "False"; }

// to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
std::string FractionText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

// Near 1 the tolerance is about 1e-6, so 0.9999995 counts as 1. Against 0 the relative part is a
// millionth of the other value and can't match it; only the tiny absolute floor can, so 0.001 is
// not taken for 0.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

FetchablesPreloader::FetchablesPreloader(app::IFiberProjectManager& fiberProjectManager,
                                         engine::IContentService& contentService)
    : _fiberProjectManager(fiberProjectManager), _contentService(contentService) {
  // The handler captures this, so the service may call it only while the preloader lives.
  _contentService.SetExceptionHandler([this](const std::string& message) { CustomExceptionHandler(message); });
}

void FetchablesPreloader::CustomExceptionHandler(const std::string& message) const {
  if (_isDebug) engine::Log::Info("Starting: RemoteProviderException " + message);
}

void FetchablesPreloader::Debug(const std::string& line) const {
  if (_isDebug) engine::Log::Info(line);
}

// Uses the factor of the latest StartPreload, or 1 before the first: with 0.000001, 5000000 bytes
// become 5.
float FetchablesPreloader::GetConvertedSize(long long bytes) const {
  return _byteConverter * static_cast<float>(bytes);
}

// The set decides whether the label is new and the vector keeps the order; changing both only here
// keeps the vector free of duplicates.
bool FetchablesPreloader::MarkLoaded(const std::string& label) {
  if (!_loadedSet.insert(label).second) return false;
  _loadedLabels.push_back(label);
  return true;
}

// The factor is stored before the fiber starts because Preload converts sizes with it. The labels
// are copied into the coroutine, so the caller's vector need not outlive the call.
void FetchablesPreloader::StartPreload(const std::vector<std::string>& labels, float byteConverter) {
  _byteConverter = byteConverter;
  _runHandle = _fiberProjectManager.StartFiber(Preload(labels));
}

void FetchablesPreloader::StopPreload() {
  if (_runHandle) _fiberProjectManager.StopFiber(_runHandle);
}

void FetchablesPreloader::Dispose() {
  StopPreload();
  OnPreloadDone.Clear();
  OnPreloadStart.Clear();
  OnPreloadError.Clear();
  OnStartLoadBundle.Clear();
  OnFinishLoadBundle.Clear();
  OnSizeCalculated.Clear();
  OnSizeLoaded.Clear();
  OnCountCalculated.Clear();
  OnCountLoaded.Clear();
}

engine::Routine FetchablesPreloader::Preload(std::vector<std::string> labels) {
  // The labels not loaded in this run, each once, in the order they first appear.
  std::vector<std::string> notLoaded;
  // With "b" loaded already, the request "a", "b", "a" leaves just "a".
  for (const auto& label : labels)
    if (!_loadedSet.count(label) && std::find(notLoaded.begin(), notLoaded.end(), label) == notLoaded.end())
      notLoaded.push_back(label);

  float total = 0;
  std::vector<float> sizes;
  for (const auto& label : notLoaded) {
    const auto size = _contentService.GetDownloadSizeAsync(label);
    Debug("Starting: wait size " + label);
    // The operation's owner stays in the coroutine frame during the wait, which keeps this raw
    // pointer usable.
    const engine::ContentSizeOperation* pending = size.get();
    co_await engine::WaitWhile([pending] { return !pending->IsDone(); });
    if (size->IsFailed()) {
      Debug("Starting: error with get size => " + label);
      OnPreloadError.Raise(size->Error());
      co_return;
    }
    sizes.push_back(GetConvertedSize(static_cast<long long>(size->Bytes())));
    total += sizes.back();
  }
  // An empty list gets here too: it reports 0 and 0, then takes the silent way and still raises
  // start and done.
  OnCountCalculated.Raise(static_cast<int>(notLoaded.size()));
  OnSizeCalculated.Raise(total);
  if (Approximately(total, 0.0f))
    co_await LoadLabelsSilently(std::move(notLoaded));
  else
    co_await LoadLabels(std::move(notLoaded), std::move(sizes));
}

// The two vectors run in parallel: sizes[i] is the converted size of labels[i].
engine::Routine FetchablesPreloader::LoadLabels(std::vector<std::string> labels, std::vector<float> sizes) {
  OnPreloadStart.Raise();
  float loadedSize = 0;
  int loadedCount = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string& label = labels[i];
    const float size = sizes[i];
    // A label with nothing to download raises no bundle start or finish, yet it is still
    // requested, marked and counted.
    const bool sized = !Approximately(size, 0.0f);
    Debug("Starting: start download label " + label);
    const auto download = _contentService.DownloadDependenciesAsync(label);
    if (sized) OnStartLoadBundle.Raise(label);
    float labelLoaded = 0;
    // A percentage of about 1 ends the wait even if the operation does not report itself done yet.
    while (!download->IsDone() && !Approximately(download->PercentComplete(), 1.0f)) {
      Debug("Starting: wait download label: " + label + " is done: " + FlagText(download->IsDone()) +
            " percent: " + FractionText(download->PercentComplete()));
      // Progress covers the whole run: a label of 10 that is half loaded, after 20 from earlier
      // labels, reports 25.
      labelLoaded = size * download->DownloadedFraction();
      OnSizeLoaded.Raise(labelLoaded + loadedSize);
      co_await engine::NextFrame{};
    }
    if (download->IsFailed()) {
      OnPreloadError.Raise(download->Error());
      co_return;
    }
    if (sized) OnFinishLoadBundle.Raise(label);
    if (MarkLoaded(label)) {
      OnCountLoaded.Raise(++loadedCount);
    } else if (_isDebug) {
      engine::Log::Error(label + " already loaded");
    }
    // The last value polled, not the label's full size: the sizes may end a little short.
    loadedSize += labelLoaded;
  }
  OnPreloadDone.Raise();
}

// Raises start, error and done as LoadLabels does, but no bundle, size or count events.
engine::Routine FetchablesPreloader::LoadLabelsSilently(std::vector<std::string> labels) {
  OnPreloadStart.Raise();
  for (const auto& label : labels) {
    const auto download = _contentService.DownloadDependenciesAsync(label);
    const engine::ContentDownloadOperation* pending = download.get();
    co_await engine::WaitWhile(
        [pending] { return !pending->IsDone() && !Approximately(pending->PercentComplete(), 1.0f); });
    if (download->IsFailed()) {
      OnPreloadError.Raise(download->Error());
      co_return;
    }
    MarkLoaded(label);
  }
  OnPreloadDone.Raise();
}

}  // namespace startup

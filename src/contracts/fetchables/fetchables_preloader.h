#pragma once
// Downloads content packs by label through the content service: first the size of
// every label not loaded in this run, then the labels one after another, with
// progress, per-pack and failure events. Lives in the project scope.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

class IFetchablesPreloader {
 public:
  virtual ~IFetchablesPreloader() = default;
  // A run has downloaded (or walked) all its labels.
  engine::Event<> OnPreloadDone;
  // The download phase of a run begins.
  engine::Event<> OnPreloadStart;
  // A size request or a download failed; the service's message.
  engine::Event<const std::string&> OnPreloadError;
  // A label with a non-zero download size starts / has finished downloading.
  engine::Event<const std::string&> OnStartLoadBundle;
  engine::Event<const std::string&> OnFinishLoadBundle;
  // Sizes of the run in the converted unit: the total, and loaded so far.
  engine::Event<float> OnSizeCalculated;
  engine::Event<float> OnSizeLoaded;
  // Labels the run will walk, and finished so far.
  engine::Event<int> OnCountCalculated;
  engine::Event<int> OnCountLoaded;

  // The labels loaded during this run of the application.
  virtual const std::vector<std::string>& LoadedLabels() const = 0;
  // `byteConverter`: the factor from a byte count to the unit the size events report in.
  virtual void StartPreload(const std::vector<std::string>& labels, float byteConverter) = 0;
  // Stops a running run; no event.
  virtual void StopPreload() = 0;
};

}  // namespace contracts

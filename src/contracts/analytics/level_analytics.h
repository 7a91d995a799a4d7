#pragma once
// The statistics of the level being played, carried by the level's analytics events.

namespace contracts {

class ILevelAnalyticsHelper {
 public:
  virtual ~ILevelAnalyticsHelper() = default;
  // One more reshuffle ("Reshuffle") in this level.
  virtual void UpdateReshuffleCounter() = 0;
};

}  // namespace contracts

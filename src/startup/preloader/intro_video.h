#pragma once
// The intro video of the start screen, its rule, the preloader's configuration and
// its music. Not the home scene's intros (meta/flow), which share a short name.

#include "engine/core/event.h"

namespace startup {

// Whether the intro is due: a new player who has not skipped the start cutscene.
class IIntroStartPredicate {
 public:
  virtual ~IIntroStartPredicate() = default;
  virtual bool IntroRequired() const = 0;
};

class IIntroController {
 public:
  virtual ~IIntroController() = default;
  engine::Event<> OnStart;
  engine::Event<> OnFinish;
  // Whole seconds the video ran before the skip.
  engine::Event<int> OnSkipped;
  virtual void Play() = 0;
  // Creates the view if needed and gets its video ready, so Play starts at once.
  virtual void Prepare() = 0;
  // Clears the events and disposes the view if it was made.
  virtual void Dispose() = 0;
};

class IPreloaderConfigProvider {
 public:
  virtual ~IPreloaderConfigProvider() = default;
  virtual bool IsStartVideoEnabled() const = 0;
};

class IPreloaderAudioController {
 public:
  virtual ~IPreloaderAudioController() = default;
  // Cross-fades to the intro music.
  virtual void PlayIntroMusic() = 0;
};

}  // namespace startup

#pragma once
// Scene components of video: the player, which advances its clip by the frame time of
// the game clock while it plays, and the interface image that shows its picture.
//
//   { "type": "VideoPlayer", "clip": "video/intro.mp4" }
//   { "type": "VideoImage", "fit": "cover" }   (on the player's object or below it)
//
// The game hands the player its device (SetDevice) before Prepare or Play.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/video/video.h"

namespace engine {

class TemplateLibrary;

class VideoPlayer : public Behaviour {
 public:
  const std::string& Clip() const { return _clip; }
  void SetClip(std::string clip) { _clip = std::move(clip); }
  void SetDevice(IVideoDevice* device) { _device = device; }

  // Opens the clip and decodes its first picture, so Play shows it at once. A clip that
  // does not open is logged here and reported by OnErrorReceived once it is played.
  void Prepare();
  bool IsPrepared() const { return _stream != nullptr; }
  // From the start, or on from where Pause left it.
  void Play();
  void Pause() { _playing = false; }
  // Ends playback and rewinds; the next Play opens the clip again.
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Seconds played.
  double Time() const { return _time; }

  // Empty until the first picture; PictureVersion counts the replacements.
  const VideoPicture& Picture() const { return _picture; }
  std::uint64_t PictureVersion() const { return _pictureVersion; }

  // The clock reached the clip's end.
  Event<> OnLoopPointReached;
  // The clip cannot be opened or decoded; the message names the file and the reason.
  Event<const std::string&> OnErrorReceived;

  void Update(float deltaTime) override;

 private:
  void Step(EVideoStep step);
  void Failed(std::string message);

  std::string _clip;
  IVideoDevice* _device = nullptr;
  std::unique_ptr<IVideoStream> _stream;
  std::string _openError;
  bool _playing = false;
  double _time = 0.0;
  VideoPicture _picture;
  std::uint64_t _pictureVersion = 0;
};

enum class EVideoFit : int {
  Stretch = 0,  // fills the rectangle, aspect lost
  Contain = 1,  // the whole picture, bands beside it
  Cover = 2,    // fills the rectangle, the picture's overflow cut
};

// Draws the picture of the VideoPlayer on its object or its nearest parent holding one.
class VideoImage : public Graphic {
 public:
  EVideoFit Fit() const { return _fit; }
  void SetFit(EVideoFit fit) { _fit = fit; }
  void DrawUi(UiDrawContext& context) override;

 protected:
  void OnDestroy() override;

 private:
  VideoPlayer* FindPlayer() const;

  EVideoFit _fit = EVideoFit::Cover;
  UiMesh _mesh;
  std::string _textureKey;
  IRenderer* _renderer = nullptr;
  std::uint64_t _uploadedVersion = 0;
};

// "VideoPlayer" and "VideoImage".
void RegisterVideoComponents(TemplateLibrary& library);

}  // namespace engine

/*
 * Plays a clip on the game clock and draws its current picture into an interface rectangle.
 * Prepare opens the stream, Update adds the frame time and advances it, and Step turns the outcome
 * into a new picture version, an end event or a stored error. The image looks up its player at
 * each draw and compares that version with the one it last uploaded, so the pixels are handed to
 * the renderer only when they changed.
 */
#include "engine/video/video_player.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Does nothing while a stream is open or an earlier failure is stored; Stop clears both, so a
// failed clip is tried again only after it.
void VideoPlayer::Prepare() {
  if (_stream || !_openError.empty()) return;
  if (!_device) {
    Failed("VideoPlayer: no video device for '" + _clip + "'");
    return;
  }
  auto opened = _device->Open(_clip);
  if (!opened) {
    Failed("VideoPlayer: " + opened.Error().Text());
    return;
  }
  _stream = std::move(*opened);
  _time = 0.0;
  // The first picture, so the first frame of playback has something to show.
  Step(_stream->Advance(0.0, _picture));
}

// `_playing` is set even when opening failed, because Update reports the stored error only while
// playing.
void VideoPlayer::Play() {
  Prepare();
  _playing = true;
}

// The picture and its version are kept, so an image goes on showing the last picture. The version
// counts on after reopening, which makes the image upload the new one.
void VideoPlayer::Stop() {
  _playing = false;
  _stream.reset();
  _openError.clear();
  _time = 0.0;
}

void VideoPlayer::Failed(std::string message) {
  Log::Error(message);
  _stream.reset();
  _openError = std::move(message);
}

void VideoPlayer::Step(EVideoStep step) {
  switch (step) {
    case EVideoStep::Same: break;
    case EVideoStep::NewPicture: ++_pictureVersion; break;
    case EVideoStep::Ended:
      if (_playing) {
        // Cleared before the event, so a listener that calls Play again is not overruled
        // afterwards.
        _playing = false;
        OnLoopPointReached.Raise();
      }
      break;
    case EVideoStep::Failed: Failed("VideoPlayer: " + _stream->Error().Text()); break;
  }
}

void VideoPlayer::Update(float deltaTime) {
  if (!_playing) return;
  // A clip that failed to open is reported from the frame after Play, as a decoding
  // failure would be, so listeners never hear of it inside the call that started it.
  if (!_stream) {
    _playing = false;
    // Copied, because a listener may call Stop, which empties `_openError`.
    const std::string message = _openError.empty() ? "VideoPlayer: nothing to play" : _openError;
    OnErrorReceived.Raise(message);
    return;
  }
  _time += deltaTime;
  const EVideoStep step = _stream->Advance(_time, _picture);
  Step(step);
  if (step == EVideoStep::Failed) {
    _playing = false;
    OnErrorReceived.Raise(_openError);
  }
}

VideoPlayer* VideoImage::FindPlayer() const {
  for (const GameObject* o = &Owner(); o; o = o->Parent())
    if (auto* player = o->GetComponent<VideoPlayer>()) return player;
  return nullptr;
}

void VideoImage::DrawUi(UiDrawContext& ctx) {
  const RectTransform* rt = GetRectTransform();
  const VideoPlayer* player = FindPlayer();
  if (!rt || !player || player->PictureVersion() == 0) return;
  const VideoPicture& picture = player->Picture();
  const Rect r = rt->GetRect();
  if (r.width <= 0.0f || r.height <= 0.0f || picture.width <= 0 || picture.height <= 0) return;
  const Color c = DrawColor(ctx.alpha);
  if (c.a == 0) return;
  // The texture belongs to one renderer. On a change the old one is released, and version 0 forces
  // an upload, since a player at version 0 has already returned above.
  if (_renderer != &ctx.renderer) {
    if (_renderer) _renderer->ReleaseStreamingTexture(_textureKey);
    _renderer = &ctx.renderer;
    _uploadedVersion = 0;
  }
  if (_textureKey.empty()) _textureKey = "video:" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  const bool fresh = _uploadedVersion != player->PictureVersion();
  const RenderTexture* texture =
      ctx.renderer.StreamingTexture(_textureKey, picture.width, picture.height, fresh ? picture.rgba.data() : nullptr);
  if (!texture) return;
  // Noted only once a texture was returned, so a failed attempt passes the pixels again at the
  // next draw.
  _uploadedVersion = player->PictureVersion();

  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
  const bool wider = r.width / r.height > aspect;  // the rectangle is wider than the picture
  if (_fit == EVideoFit::Contain) {
    if (wider) {
      const float w = r.height * aspect;
      x0 = r.x + (r.width - w) * 0.5f, x1 = x0 + w;
    } else {
      const float h = r.width / aspect;
      y0 = r.y + (r.height - h) * 0.5f, y1 = y0 + h;
    }
  } else if (_fit == EVideoFit::Cover) {
    // Cover keeps the full rectangle and narrows the texture range around its middle. A 1920 x
    // 1080 picture in a 400 x 400 rectangle has `shown` = 1.778, so u runs from about 0.219 to
    // 0.781 and the sides are cut; Contain would instead draw it 225 high with 87.5 free above and
    // below.
    if (wider) {
      const float shown = (r.width / aspect) / r.height;  // > 1: the picture is taller than shown
      v0 = 0.5f - 0.5f / shown, v1 = 0.5f + 0.5f / shown;
    } else {
      const float shown = (r.height * aspect) / r.width;
      u0 = 0.5f - 0.5f / shown, u1 = 0.5f + 0.5f / shown;
    }
  }
  _mesh.Clear();
  _mesh.Quad(ctx.toScreen, x0, y0, x1, y1, u0, v0, u1, v1, c, ctx.clip);
  _mesh.Draw(ctx.renderer, texture);
}

void VideoImage::OnDestroy() {
  if (_renderer) _renderer->ReleaseStreamingTexture(_textureKey);
  _renderer = nullptr;
}

void RegisterVideoComponents(TemplateLibrary& library) {
  library.RegisterComponent("VideoPlayer", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& player = obj.AddComponent<VideoPlayer>();
    player.SetClip(p.GetString("clip"));
    return player;
  });
  library.RegisterComponent("VideoImage", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& image = obj.AddComponent<VideoImage>();
    image.SetColor(p.GetColor("color", image.GetColor()));
    image.SetRaycastTarget(p.GetBool("raycastTarget", image.RaycastTarget()));
    const std::string fit = p.GetString("fit", "cover");
    if (fit == "stretch")
      image.SetFit(EVideoFit::Stretch);
    else if (fit == "contain")
      image.SetFit(EVideoFit::Contain);
    else if (fit == "cover")
      image.SetFit(EVideoFit::Cover);
    else
      p.Fail("fit", "unknown value '" + fit + "' (expected \"stretch\", \"contain\", \"cover\")");
    return image;
  });
}

}  // namespace engine

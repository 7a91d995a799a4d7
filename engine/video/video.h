#pragma once
// Video clips: a stream opened from a file under the asset roots is advanced by the
// caller's clock and hands out the picture due at that time. The FFmpeg device decodes
// pictures (RGBA); the null device reads only the clip's length from its container, so
// a headless run times a clip exactly as a run with a window does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/render/asset_paths.h"

namespace engine {

struct VideoInfo {
  int width = 0;
  int height = 0;
  // Seconds; the stream ends when its clock reaches it.
  double duration = 0.0;
};

// RGBA, 8 bits a channel, rows top to bottom.
struct VideoPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

enum class EVideoStep {
  Same,        // the picture shown before is still due
  NewPicture,  // the picture was replaced
  Ended,       // the clock reached the clip's end
  Failed,      // the clip does not decode; Error() says why
};

class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  virtual const VideoInfo& Info() const = 0;
  // Decodes forward to the picture due `seconds` after the start. Time only moves on:
  // an earlier time than the last one keeps the picture.
  virtual EVideoStep Advance(double seconds, VideoPicture& picture) = 0;
  // The file and the reason of the last Failed.
  virtual const LoadError& Error() const = 0;
};

class IVideoDevice {
 public:
  virtual ~IVideoDevice() = default;
  // Resolves `path` under the asset roots and opens it; a missing file or one that is
  // no video is an error naming the file.
  virtual Result<std::unique_ptr<IVideoStream>> Open(const std::string& path) = 0;
};

// The length and size of a clip from its container's header, nothing decoded.
Result<VideoInfo> ReadVideoInfo(const std::string& file);

// Decodes pictures with FFmpeg (libavformat, libavcodec, libswscale).
class FfmpegVideoDevice final : public IVideoDevice {
 public:
  explicit FfmpegVideoDevice(AssetPaths roots = {}) : _roots(std::move(roots)) {}
  AssetPaths& Roots() { return _roots; }
  Result<std::unique_ptr<IVideoStream>> Open(const std::string& path) override;

 private:
  AssetPaths _roots;
};

// No pictures: a stream of the clip's length that only keeps time.
class NullVideoDevice final : public IVideoDevice {
 public:
  explicit NullVideoDevice(AssetPaths roots = {}) : _roots(std::move(roots)) {}
  AssetPaths& Roots() { return _roots; }
  Result<std::unique_ptr<IVideoStream>> Open(const std::string& path) override;

 private:
  AssetPaths _roots;
};

// A stream that keeps time over `duration` seconds without pictures (the null device's,
// and for tests).
std::unique_ptr<IVideoStream> MakeTimingVideoStream(VideoInfo info);

// "file not found under the roots" naming the path and the roots, for both devices.
LoadError VideoNotFound(const AssetPaths& roots, const std::string& path);

}  // namespace engine

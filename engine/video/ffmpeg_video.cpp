/*
 * Turns a clip's file into the picture due at a given clock time, calling FFmpeg through function
 * pointers resolved at run time. Opening a path resolves it under the roots, loads the libraries
 * through Library() and reads the container in OpenContainer; the decoding device then readies the
 * codec in Start, which must succeed before Advance is called. Advance pulls pictures from
 * DecodeNext, one ahead of the clock, and passes the one due through Convert. The null device
 * stops after the container and returns a stream that only compares times.
 */
#include <dlfcn.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/video/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// FFmpeg and the hundred libraries it pulls in are loaded on the first clip opened, not
// at every start of the program: most runs (the board, the headless player) show none,
// and loading them took longer than starting the whole level scene.
#define DINER_FFMPEG_CALLS(X)               \
  X(avutil, av_strerror)                    \
  X(avutil, av_log_set_level)               \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avutil, av_frame_move_ref)              \
  X(avformat, avformat_open_input)          \
  X(avformat, avformat_close_input)         \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, av_guess_frame_rate)          \
  X(avcodec, avcodec_find_decoder)          \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_send_packet)           \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_freeContext)               \
  X(swscale, sws_scale)

// Two steps, because # stringises its argument unexpanded: the outer macro expands the version
// macro first, so one defined as 58 yields "58" and not the macro's own name.
#define DINER_FFMPEG_STRING2(x) #x
#define DINER_FFMPEG_STRING(x) DINER_FFMPEG_STRING2(x)

struct Ffmpeg {
#define DINER_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  DINER_FFMPEG_CALLS(DINER_FFMPEG_MEMBER)
#undef DINER_FFMPEG_MEMBER
  // Empty when every call was found.
  std::string problem;
};

// Loads the four libraries, then looks up each listed call, stopping at the first miss with the
// reason in `problem`. Pointers not reached by then stay null, so `problem` must be checked before
// any call.
Ffmpeg LoadFfmpeg() {
  Ffmpeg f;
  // The versions the program was built against, as the linker would have bound them.
  struct Library {
    const char* file;
    void* handle = nullptr;
  } avutil{"libavutil.so." DINER_FFMPEG_STRING(LIBAVUTIL_VERSION_MAJOR)},
      avcodec{"libavcodec.so." DINER_FFMPEG_STRING(LIBAVCODEC_VERSION_MAJOR)},
      avformat{"libavformat.so." DINER_FFMPEG_STRING(LIBAVFORMAT_VERSION_MAJOR)},
      swscale{"libswscale.so." DINER_FFMPEG_STRING(LIBSWSCALE_VERSION_MAJOR)};
  for (Library* l : {&avutil, &avcodec, &avformat, &swscale}) {
    // Never closed: the decoder's objects live as long as the program may play clips.
    l->handle = ::dlopen(l->file, RTLD_NOW | RTLD_LOCAL);
    if (!l->handle) {
      const char* why = ::dlerror();
      f.problem = "cannot load FFmpeg: " + std::string(why ? why : l->file);
      return f;
    }
  }
// The list's first column is pasted in as the name of a local variable above, so the two must
// match. The `return f` leaves LoadFfmpeg itself.
#define DINER_FFMPEG_RESOLVE(lib, name)                                            \
  f.name = reinterpret_cast<decltype(&::name)>(::dlsym(lib.handle, #name));        \
  if (!f.name) {                                                                   \
    f.problem = "cannot load FFmpeg: " + std::string(lib.file) + " has no " #name; \
    return f;                                                                      \
  }
  DINER_FFMPEG_CALLS(DINER_FFMPEG_RESOLVE)
#undef DINER_FFMPEG_RESOLVE
  // Our own lines say what failed; FFmpeg's own chatter would only repeat it on stderr.
  f.av_log_set_level(AV_LOG_QUIET);
  return f;
}

// Null, with the reason in `problem`, when the libraries cannot be loaded.
const Ffmpeg* Library(std::string& problem) {
  // Loads once, on the first call, even if several threads arrive together. A failure is kept too:
  // later calls give the same reason without trying again. The object is not deleted, so streams
  // destroyed during program exit can still call through it.
  static const Ffmpeg& loaded = *new Ffmpeg(LoadFfmpeg());
  if (!loaded.problem.empty()) {
    problem = loaded.problem;
    return nullptr;
  }
  return &loaded;
}

// Only reached once Library() succeeded.
const Ffmpeg& Av() {
  std::string unused;
  return *Library(unused);
}

std::string AvText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { Av().avformat_close_input(&f); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

struct Opened {
  FormatPtr format;
  int stream = -1;
  VideoInfo info;
};

// Opens the container and finds its video stream, with the clip's size and length.
Result<Opened> OpenContainer(const std::string& file) {
  std::string problem;
  // Must come before Av(), which dereferences what Library() returns without a check.
  if (!Library(problem)) return LoadError{file, {}, problem};
  const Ffmpeg& av = Av();
  AVFormatContext* raw = nullptr;
  // A failed avformat_open_input leaves nothing to close, so `raw` gets its owner only afterwards;
  // from then on an early return closes the container.
  if (const int r = av.avformat_open_input(&raw, file.c_str(), nullptr, nullptr); r < 0)
    return LoadError{file, {}, "cannot open the video: " + AvText(r)};
  Opened out;
  out.format.reset(raw);
  if (const int r = av.avformat_find_stream_info(raw, nullptr); r < 0)
    return LoadError{file, {}, "cannot read the video's streams: " + AvText(r)};
  out.stream = av.av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (out.stream < 0) return LoadError{file, {}, "holds no video stream"};
  const AVStream* stream = raw->streams[out.stream];
  out.info.width = stream->codecpar->width;
  out.info.height = stream->codecpar->height;
  // The stream's own length is preferred, in ticks of its time base: 1280 ticks of 1/128 s are 10
  // s. Next comes the container's, in units of AV_TIME_BASE. With neither, the duration stays 0,
  // which FfmpegStream::Advance treats as unknown.
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    out.info.duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0)
    out.info.duration = static_cast<double>(raw->duration) / AV_TIME_BASE;
  if (out.info.width <= 0 || out.info.height <= 0) return LoadError{file, {}, "the video has no picture size"};
  return out;
}

// Room after a converted picture for the scaler's stores past its end.
constexpr std::size_t kScalerPadding = 256;
// Clock values this close count as equal: frame times summed in floats fall a hair
// short of the times they add up to.
constexpr double kTimeEpsilon = 1e-4;

class FfmpegStream final : public IVideoStream {
 public:
  FfmpegStream(std::string file, Opened opened) : _file(std::move(file)), _opened(std::move(opened)) {}
  // Also runs after a Start that failed halfway, as these free functions accept null pointers.
  // `_opened` closes the container after this body, when the codec is already gone.
  ~FfmpegStream() override {
    av.sws_freeContext(_scaler);
    av.av_frame_free(&_next);
    av.av_frame_free(&_due);
    av.av_packet_free(&_packet);
    av.avcodec_free_context(&_codec);
  }
  FfmpegStream(const FfmpegStream&) = delete;
  FfmpegStream& operator=(const FfmpegStream&) = delete;

  Result<void> Start() {
    const AVStream* stream = _opened.format->streams[_opened.stream];
    const AVCodec* decoder = av.avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return LoadError{_file, {}, "no decoder for the video's codec"};
    _codec = av.avcodec_alloc_context3(decoder);
    _packet = av.av_packet_alloc();
    _next = av.av_frame_alloc();
    _due = av.av_frame_alloc();
    if (!_codec || !_packet || !_next || !_due) return LoadError{_file, {}, "out of memory"};
    if (const int r = av.avcodec_parameters_to_context(_codec, stream->codecpar); r < 0)
      return LoadError{_file, {}, "cannot set up the decoder: " + AvText(r)};
    if (const int r = av.avcodec_open2(_codec, decoder, nullptr); r < 0)
      return LoadError{_file, {}, "cannot open the decoder: " + AvText(r)};
    _timeBase = av_q2d(stream->time_base);
    _startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av.av_guess_frame_rate(_opened.format.get(), const_cast<AVStream*>(stream), nullptr);
    _frameLength = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25.0;
    return {};
  }

  const VideoInfo& Info() const override { return _opened.info; }
  const LoadError& Error() const override { return _error; }

  // Moves through the pictures already due and converts only the last of them. With pictures at 0,
  // 0.04, 0.08 and 0.12 s, Advance(0) shows the first and holds the second in `_next`;
  // Advance(0.09) then passes over 0.04, shows 0.08 and holds 0.12. `picture` is written only when
  // NewPicture is returned.
  EVideoStep Advance(double seconds, VideoPicture& picture) override {
    if (_failed) return EVideoStep::Failed;
    bool replaced = false;
    while (true) {
      if (!_hasNext && !_drained && !DecodeNext()) {
        if (_failed) return EVideoStep::Failed;
      }
      // The first picture shows from the start, whatever its time stamp.
      if (!_hasNext || (_shownAny && _nextTime > seconds + kTimeEpsilon)) break;
      // av_frame_move_ref overwrites its target without releasing it, so the old picture must be
      // dropped first. The move also resets `_next` for the next decode.
      av.av_frame_unref(_due);
      av.av_frame_move_ref(_due, _next);
      _hasNext = false;
      _shownAny = true;
      replaced = true;
    }
    // A picture replaced at the very end is still shown: the end is told on the next call.
    if (replaced) return Convert(picture) ? EVideoStep::NewPicture : EVideoStep::Failed;
    // With a known length the clock alone decides, and the last picture stays up until `end` even
    // if the decoder ran dry earlier. With none, the clip ends once the decoder is drained and its
    // last picture was handed out.
    const double end = _opened.info.duration;
    if ((end > 0.0 && seconds + kTimeEpsilon >= end) || (end <= 0.0 && _drained)) return EVideoStep::Ended;
    return EVideoStep::Same;
  }

 private:
  bool Fail(const std::string& what, int code) {
    _failed = true;
    _error = LoadError{_file, {}, what + ": " + AvText(code)};
    return false;
  }

  // The next picture into _next; false at the end of the clip or on a failure.
  bool DecodeNext() {
    // The decoder is asked first and fed only when it answers EAGAIN, since one packet may yield
    // no picture or several, and codecs that reorder pictures hold some back. A round ends in a
    // picture, the end, a failure or another try.
    while (true) {
      const int got = av.avcodec_receive_frame(_codec, _next);
      if (got == 0) {
        // Time counts from the clip's start: pts 4500 with a start of 900 and a time base of
        // 1/90000 s gives 3600/90000 = 0.04 s. Without a stamp, the pictures decoded before this
        // one set it: the fourth at 25 a second falls at 3 * 0.04 = 0.12 s.
        const std::int64_t pts = _next->best_effort_timestamp;
        _nextTime = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - _startPts) * _timeBase
                                          : static_cast<double>(_decoded) * _frameLength;
        ++_decoded;
        _hasNext = true;
        return true;
      }
      if (got == AVERROR_EOF) {
        _drained = true;
        return false;
      }
      if (got != AVERROR(EAGAIN)) return Fail("cannot decode the video", got);
      // After the null packet the decoder has no input left to wait for; without this check the
      // loop would read the end of the file again and again.
      if (_demuxed) return Fail("the decoder wants data after the end", got);
      const int read = av.av_read_frame(_opened.format.get(), _packet);
      if (read == AVERROR_EOF) {
        _demuxed = true;
        av.avcodec_send_packet(_codec, nullptr);  // drains the pictures still held
        continue;
      }
      if (read < 0) return Fail("cannot read the video", read);
      int sent = 0;
      if (_packet->stream_index == _opened.stream) sent = av.avcodec_send_packet(_codec, _packet);
      av.av_packet_unref(_packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) return Fail("cannot decode the video", sent);
    }
  }

  bool Convert(VideoPicture& picture) {
    const int w = _due->width, h = _due->height;
    // Gives back the same context while size and pixel format stay the same and replaces it when
    // they change, so the result must be stored each time.
    _scaler = av.sws_getCachedContext(_scaler, w, h, static_cast<AVPixelFormat>(_due->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!_scaler) return Fail("cannot convert the video's pictures", AVERROR(EINVAL));
    // The scaler's wide stores run past the last row: it writes into a padded buffer.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // For 1920 x 1080 the picture takes 8294400 bytes and the buffer 256 more; only the picture's
    // bytes are copied out below.
    _scaled.resize(size + kScalerPadding);
    std::uint8_t* planes[4] = {_scaled.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {w * 4, 0, 0, 0};
    av.sws_scale(_scaler, _due->data, _due->linesize, 0, h, planes, strides);
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(_scaled.begin(), _scaled.begin() + static_cast<std::ptrdiff_t>(size));
    return true;
  }

  const Ffmpeg& av = Av();
  std::string _file;
  Opened _opened;
  AVCodecContext* _codec = nullptr;
  AVPacket* _packet = nullptr;
  AVFrame* _next = nullptr;  // decoded ahead, not yet due
  AVFrame* _due = nullptr;   // the picture shown now
  SwsContext* _scaler = nullptr;
  std::vector<std::uint8_t> _scaled;
  double _timeBase = 0.0;
  std::int64_t _startPts = 0;
  double _frameLength = 0.04;
  std::int64_t _decoded = 0;
  double _nextTime = 0.0;
  bool _hasNext = false;
  bool _shownAny = false;
  bool _demuxed = false;
  bool _drained = false;
  bool _failed = false;
  LoadError _error;
};

// Hands out no picture, so a player's PictureVersion stays 0 and its image draws nothing. The
// tolerance is that of the decoding stream: a 10 s clip ends at 9.99995 s in both.
class TimingStream final : public IVideoStream {
 public:
  explicit TimingStream(VideoInfo info) : _info(info) {}
  const VideoInfo& Info() const override { return _info; }
  EVideoStep Advance(double seconds, VideoPicture&) override {
    return seconds + kTimeEpsilon >= _info.duration ? EVideoStep::Ended : EVideoStep::Same;
  }
  const LoadError& Error() const override { return _error; }

 private:
  VideoInfo _info;
  LoadError _error;
};

}  // namespace

LoadError VideoNotFound(const AssetPaths& roots, const std::string& path) {
  std::string folders;
  for (const auto& r : roots.Roots()) folders += (folders.empty() ? "" : ", ") + r;
  return LoadError{path, {}, "video not found (in: " + folders + ")"};
}

Result<VideoInfo> ReadVideoInfo(const std::string& file) {
  auto opened = OpenContainer(file);
  if (!opened) return std::move(opened.Error());
  return opened->info;
}

std::unique_ptr<IVideoStream> MakeTimingVideoStream(VideoInfo info) { return std::make_unique<TimingStream>(info); }

// A stream is returned only after Start succeeded; otherwise the unique_ptr frees what was set up
// so far.
Result<std::unique_ptr<IVideoStream>> FfmpegVideoDevice::Open(const std::string& path) {
  const auto file = _roots.Resolve(path);
  if (!file) return VideoNotFound(_roots, path);
  auto opened = OpenContainer(*file);
  if (!opened) return std::move(opened.Error());
  auto stream = std::make_unique<FfmpegStream>(*file, std::move(*opened));
  if (auto started = stream->Start(); !started) return std::move(started.Error());
  return std::unique_ptr<IVideoStream>(std::move(stream));
}

// Reads the real container, so a missing or unreadable file fails here as well; a codec without a
// decoder does not, as none is looked up.
Result<std::unique_ptr<IVideoStream>> NullVideoDevice::Open(const std::string& path) {
  const auto file = _roots.Resolve(path);
  if (!file) return VideoNotFound(_roots, path);
  auto info = ReadVideoInfo(*file);
  if (!info) return std::move(info.Error());
  return MakeTimingVideoStream(*info);
}

}  // namespace engine

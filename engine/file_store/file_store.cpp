/*
 * Fetches whole files by path, over HTTP or from a local folder, and reports each outcome through
 * a callback. Both back ends return a StateDownload handle that shares one DownloadState with the
 * work in flight, and both finish in Deliver, which marks the state done and calls back unless it
 * was cancelled. HttpFileStore hands its work to the web requests; FolderFileStore reads on a
 * worker and posts the completion to the main thread queue.
 */
#include "engine/file_store/file_store.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/app/main_thread_queue.h"
#include "engine/app/worker_threads.h"
#include "engine/files/files.h"
#include "engine/web/web_requests.h"

namespace engine {

namespace {

// A text shorter than the prefix is safe: substr clamps the count and the comparison then fails.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsAbsoluteAddress(std::string_view path) { return StartsWith(path, "http://") || StartsWith(path, "https://"); }

std::string PercentEncodeComponent(std::string_view part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : part) {
    // A plain char may be negative for bytes from 0x80 up, which would index kHex out of range. A
    // space (0x20) becomes "%20".
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0x0f]);
    }
  }
  return out;
}

FileStoreResult Failure(std::string error) {
  FileStoreResult result;
  result.error = std::move(error);
  return result;
}

// Completion state shared by a download handle and the work that completes it.
struct DownloadState {
  // Plain, because the folder worker never touches it: that thread reads only `cancelled`, which
  // is atomic for that reason.
  bool done = false;
  std::atomic<bool> cancelled{false};
};

// Holds the state jointly with the completion closure, so either may go first. Destroying the
// handle does not set the cancelled flag.
class StateDownload : public IFileDownload {
 public:
  explicit StateDownload(std::shared_ptr<DownloadState> state, std::shared_ptr<IWebRequest> request = nullptr)
      : _state(std::move(state)), _request(std::move(request)) {}
  bool IsDone() const override { return _state->done; }
  bool IsCancelled() const override { return _state->cancelled.load(std::memory_order_acquire); }
  void Cancel() override {
    if (_state->done || IsCancelled()) return;
    // The flag is set before Abort, so a completion that the abort itself brings about already
    // finds it and is dropped by Deliver.
    _state->cancelled.store(true, std::memory_order_release);
    if (_request) _request->Abort();
  }
  float DownloadedFraction() const override {
    if (_state->done) return 1.0f;
    // Without a request (a folder read or a refused path) or an announced size there is nothing to
    // divide by, so progress stays 0 until done.
    if (!_request || _request->ExpectedBytes() == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(_request->ReceivedBytes()) /
                                             static_cast<double>(_request->ExpectedBytes())));
  }

 private:
  std::shared_ptr<DownloadState> _state;
  std::shared_ptr<IWebRequest> _request;
};

// Delivers `result` unless the download was cancelled meanwhile.
void Deliver(DownloadState& state, const FileStoreCallback& onComplete, const FileStoreResult& result) {
  if (state.done || state.cancelled.load(std::memory_order_acquire)) return;
  // Set before the callback, so code inside it sees the handle as done and a Cancel from there
  // does nothing.
  state.done = true;
  if (onComplete) onComplete(result);
}

}  // namespace

bool IsSafeFileStorePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find_first_of("\\:") != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Doubled and trailing slashes both show up as an empty part: "a//b" and "a/" are refused,
    // "levels/pack_1.zip" passes.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// --- HTTP ---

HttpFileStore::HttpFileStore(IWebRequests& web, MainThreadQueue& mainThread, std::string baseAddress,
                             float timeoutSeconds, std::uint64_t maxFileBytes)
    : _web(web),
      _mainThread(mainThread),
      _baseAddress(std::move(baseAddress)),
      _timeoutSeconds(timeoutSeconds),
      _maxFileBytes(std::min<std::uint64_t>(maxFileBytes, WebRequestOptions::kMaxBodyBytesCeiling)) {
  while (!_baseAddress.empty() && _baseAddress.back() == '/') _baseAddress.pop_back();
}

std::string HttpFileStore::AddressOf(const std::string& path) const {
  // Must come before the safety check, which refuses any path with a ':'.
  if (IsAbsoluteAddress(path)) return path;
  if (!IsSafeFileStorePath(path) || _baseAddress.empty()) return {};
  std::string address = _baseAddress;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    address += '/';
    // Encoding goes part by part so that the slashes stay separators: "levels/my pack.zip" adds
    // "/levels/my%20pack.zip" to the base.
    address += PercentEncodeComponent(
        std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return address;
}

std::shared_ptr<IFileDownload> HttpFileStore::Download(const std::string& path, FileStoreCallback onComplete) {
  auto state = std::make_shared<DownloadState>();
  const std::string address = AddressOf(path);
  if (address.empty()) {
    FileStoreResult refused =
        Failure(_baseAddress.empty() ? "no file store address set" : "refused path '" + path + "'");
    // Posted instead of called directly, so a refusal arrives the way other completions do, after
    // the caller has its handle and can still cancel.
    _mainThread.Post([state, onComplete = std::move(onComplete), refused = std::move(refused)]() {
      Deliver(*state, onComplete, refused);
    });
    return std::make_shared<StateDownload>(state);
  }
  WebRequestOptions options;
  options.url = address;
  options.method = EHttpMethod::Get;
  options.timeoutSeconds = _timeoutSeconds;
  // Files of the store are level archives; their unpacking has limits of its own.
  options.maxBodyBytes = _maxFileBytes;
  // The closure owns the state and a copy of the address, and refers to neither the store nor the
  // handle.
  options.onComplete = [state, onComplete = std::move(onComplete), address](const WebRequestResult& web) {
    FileStoreResult result;
    if (web.IsHttpSuccess()) {
      result.ok = true;
      result.bytes = web.body;
    } else if (web.networkError) {
      result.error = address + ": " + web.error;
    } else {
      result.error = address + ": HTTP " + std::to_string(web.statusCode);
    }
    Deliver(*state, onComplete, result);
  };
  auto request = _web.Send(std::move(options));
  return std::make_shared<StateDownload>(state, std::move(request));
}

// --- Folder ---

FolderFileStore::FolderFileStore(MainThreadQueue& mainThread, std::string folder)
    : _mainThread(mainThread), _folder(std::move(folder)), _readers(std::make_unique<WorkerThreads>()) {}

// Readers reach the queue through a raw pointer, so they are joined while it still exists.
// Completions already posted hold only shared state and their own values, and can run after the
// store is gone.
FolderFileStore::~FolderFileStore() { _readers->JoinAll(); }

std::shared_ptr<IFileDownload> FolderFileStore::Download(const std::string& path, FileStoreCallback onComplete) {
  auto state = std::make_shared<DownloadState>();
  // No request is passed, so Cancel only sets the flag: a read under way runs on and its result is
  // discarded.
  auto download = std::make_shared<StateDownload>(state);
  std::string file;
  std::string refusal;
  if (!IsSafeFileStorePath(path))
    refusal = "refused path '" + path + "'";
  else
    file = (std::filesystem::path(_folder) / path).string();

  MainThreadQueue* queue = &_mainThread;
  // A refusal takes the same route through the worker. The lambda is mutable so that the callback
  // and the bytes can be moved on into the posted closure.
  _readers->Start([queue, state, onComplete = std::move(onComplete), file, refusal, path]() mutable {
    FileStoreResult result;
    if (!refusal.empty()) {
      result.error = refusal;
    } else if (!std::filesystem::exists(file)) {
      result.error = "no file " + path;
    } else if (auto read = Files::ReadTextLimited(file, WebRequestOptions::kMaxBodyBytesCeiling)) {
      // The same ceiling as a download of the file would have.
      result.ok = true;
      result.bytes = std::move(*read);
    } else {
      result.error = path + ": " + read.Error().reason;
    }
    // Spares the queue a completion nobody wants. Deliver checks again, since Cancel may still
    // come between this post and the drain.
    if (!state->cancelled.load(std::memory_order_acquire))
      queue->Post([state, onComplete = std::move(onComplete), result = std::move(result)]() {
        Deliver(*state, onComplete, result);
      });
  });
  return download;
}

}  // namespace engine

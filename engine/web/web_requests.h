#pragma once
// HTTP requests of the platform. Transfers run on an engine worker thread; their
// completion is delivered on the main thread when the frame loop drains the
// MainThreadQueue, so game code never sees another thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

enum class EHttpMethod : int { Get = 0, Post = 1, Put = 2, Patch = 3 };

// Where an address points: scheme, host and port, in lower case, the port filled in
// from the scheme when the address names none.
struct UrlOrigin {
  std::string scheme;
  std::string host;
  long port = 0;

  bool operator==(const UrlOrigin&) const = default;
  // 127.0.0.0/8, ::1 or "localhost": this machine.
  bool IsLoopback() const;
  // "https://example.org:443"
  std::string Text() const;
};
// Nothing for a text that is not an http or https address.
std::optional<UrlOrigin> OriginOf(const std::string& url);

struct WebRequestResult;

struct WebRequestOptions {
  // Bodies the game asks for are texts and level archives, far below these.
  static constexpr std::uint64_t kDefaultMaxBodyBytes = 4u << 20;
  static constexpr std::uint64_t kMaxBodyBytesCeiling = 64u << 20;

  std::string url;
  EHttpMethod method = EHttpMethod::Get;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Whole transfer, connecting included; zero or less: no limit.
  float timeoutSeconds = 30.0f;
  // The largest response body the caller expects, at most kMaxBodyBytesCeiling (zero:
  // kDefaultMaxBodyBytes). A larger body is refused by its Content-Length before it
  // is fetched, or the transfer stops as soon as the body passes the limit; either
  // way the request ends with a network error naming the limit and no body.
  std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
  // Redirects are followed (at most CurlWebRequests::kMaxRedirects), and never from
  // https to http. With this set, only within the request's own origin: one that points
  // elsewhere ends the request with a network error naming where it pointed.
  bool redirectsWithinOrigin = false;
  // Runs on the main thread once the request has completed; never after Abort.
  std::function<void(const WebRequestResult&)> onComplete;
};

struct WebRequestResult {
  // No answer from the server: no connection, name not resolved, time-out, TLS
  // failure, too many redirects, cancelled at shutdown. `error` says which.
  bool networkError = false;
  std::string error;
  // HTTP status of the last response (0 with a network error).
  long statusCode = 0;
  std::string body;
  // Response headers of the last response, in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;

  bool IsHttpSuccess() const { return !networkError && statusCode >= 200 && statusCode < 300; }
  // Value of the first header of that name (case-insensitive), or nothing.
  const std::string* Header(std::string_view name) const;
};

class IWebRequest {
 public:
  virtual ~IWebRequest() = default;
  virtual bool IsDone() const = 0;
  // Meaningful once IsDone.
  virtual const WebRequestResult& Result() const = 0;
  // Stops the transfer; no completion is delivered afterwards. The request then
  // reports IsDone with a network error "aborted", so a waiter is never stuck.
  virtual void Abort() = 0;
  virtual bool IsAborted() const = 0;
  // Body bytes received so far and the size the server announced (0 while unknown),
  // for progress bars; readable at any time on the main thread.
  virtual std::uint64_t ReceivedBytes() const { return 0; }
  virtual std::uint64_t ExpectedBytes() const { return 0; }
};

class IWebRequests {
 public:
  virtual ~IWebRequests() = default;
  virtual std::shared_ptr<IWebRequest> Send(WebRequestOptions options) = 0;
};

// The request object the back ends hand out. Complete runs on the main thread;
// IsAborted may be read from any thread.
class WebRequest : public IWebRequest {
 public:
  explicit WebRequest(std::function<void(const WebRequestResult&)> onComplete = {})
      : _onComplete(std::move(onComplete)) {}

  bool IsDone() const override { return _done; }
  const WebRequestResult& Result() const override { return _result; }
  void Abort() override;
  bool IsAborted() const override { return _aborted.load(std::memory_order_acquire); }
  std::uint64_t ReceivedBytes() const override { return _received.load(std::memory_order_relaxed); }
  std::uint64_t ExpectedBytes() const override { return _expected.load(std::memory_order_relaxed); }
  // Called by the back end's worker while the body arrives.
  void SetProgress(std::uint64_t received, std::uint64_t expected) {
    _received.store(received, std::memory_order_relaxed);
    _expected.store(expected, std::memory_order_relaxed);
  }

  // Stores the result, flips IsDone and runs the callback; ignored after Abort or
  // after a first completion.
  void Complete(WebRequestResult result);
  // Called by Abort (any back end hook that stops the transfer early).
  void SetAbortHook(std::function<void()> hook) { _abortHook = std::move(hook); }

 private:
  std::atomic<bool> _aborted{false};
  std::atomic<std::uint64_t> _received{0};
  std::atomic<std::uint64_t> _expected{0};
  bool _done = false;
  WebRequestResult _result;
  std::function<void(const WebRequestResult&)> _onComplete;
  std::function<void()> _abortHook;
};

// libcurl back end: one worker thread drives every transfer through a curl multi
// handle, so many requests run at once without a thread each and the worker sleeps
// in the poll while nothing happens. TLS peer and host verification stay on.
class CurlWebRequests : public IWebRequests {
 public:
  static constexpr long kMaxRedirects = 3;
  static constexpr float kMaxConnectSeconds = 10.0f;

  // `mainThread` must outlive this object. Requests name `userAgent` (the game's).
  explicit CurlWebRequests(MainThreadQueue& mainThread, std::string userAgent = {});
  // Stops the worker at once; transfers still in flight complete (on the main thread,
  // at the next drain) with a network error. A name lookup still running is left to
  // finish on its own thread, never waited for.
  ~CurlWebRequests() override;
  CurlWebRequests(const CurlWebRequests&) = delete;
  CurlWebRequests& operator=(const CurlWebRequests&) = delete;

  std::shared_ptr<IWebRequest> Send(WebRequestOptions options) override;

 private:
  struct Worker;
  std::shared_ptr<Worker> _worker;
};

}  // namespace engine

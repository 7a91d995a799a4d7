// Web requests: origins, results and requests the game holds, and the libcurl back end
// that runs them on one worker thread and answers on the main thread.
//
// Sections:
//   requests and results  origins, headers, abort and completion of a request
//   libcurl back end      transfers, redirects, body limits and progress on the worker

#include "engine/web/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "engine/core/log.h"

namespace engine {

// ---- requests and results ----

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Shared by three endings at shutdown: a transfer stopped by its progress callback, one still
// active when Run leaves its loop, and one that was queued but never begun.
constexpr const char* kShutdownCancelled = "cancelled: the engine is shutting down";

// Leaves statusCode at 0 and the body and headers empty, so a local failure cannot be mistaken for
// an answer from a server.
WebRequestResult NetworkError(std::string error) {
  WebRequestResult result;
  result.networkError = true;
  result.error = std::move(error);
  return result;
}

}  // namespace

bool UrlOrigin::IsLoopback() const {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // An address of 127.0.0.0/8, not a name that merely begins so ("127.example.org").
  const bool numeric = std::all_of(host.begin(), host.end(),
                                   [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); });
  return numeric && host.rfind("127.", 0) == 0;
}

std::string UrlOrigin::Text() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<UrlOrigin> OriginOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return std::nullopt;
  std::optional<UrlOrigin> origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    UrlOrigin o{scheme, host, std::atol(port)};
    for (auto* text : {&o.scheme, &o.host})
      for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (o.scheme == "http" || o.scheme == "https") origin = std::move(o);
  }
  // The pointers start as null and the chain above stops at its first failure, so a part never
  // fetched is freed as null, which curl_free accepts. UrlOrigin holds its own copies by now.
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(parsed);
  return origin;
}

// The pointer leads into this result's own headers, so it is valid only while the result lives and
// its headers stay unchanged.
const std::string* WebRequestResult::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return &value;
  }
  return nullptr;
}

void WebRequest::Abort() {
  if (_done || IsAborted()) return;
  // Set before the hook runs: the hook wakes the worker, which must already see the flag when it
  // looks for aborted transfers.
  _aborted.store(true, std::memory_order_release);
  _done = true;
  _result = NetworkError("aborted");
  // Dropped here, on the main thread, so whatever the callback holds dies here too.
  _onComplete = nullptr;
  if (auto hook = std::move(_abortHook)) hook();
}

// An aborted request still gets a completion posted by the worker, and the check on the first line
// swallows it.
void WebRequest::Complete(WebRequestResult result) {
  if (_done || IsAborted()) return;
  // State and result are in place before the callback runs, so a callback that asks IsDone or
  // Result sees a finished request, and one that calls Abort changes nothing.
  _done = true;
  _result = std::move(result);
  _abortHook = nullptr;
  // The callback is moved out first, so it and whatever it holds are destroyed when this statement
  // ends, not when the last reference to the request goes.
  if (auto callback = std::move(_onComplete)) callback(_result);
}

// ---- libcurl back end ----

namespace {

std::once_flag g_curlInit;

// One request on its way through the worker, owned in turn by pending, Run's incoming list and
// active. curl keeps raw pointers to it and to its errorBuffer, so it lives on the heap and must
// not change address while its easy handle exists.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  WebRequestOptions options;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  WebRequestResult result;
  const std::atomic<bool>* stopping = nullptr;
  std::uint64_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  long redirects = 0;

  ~Transfer() { Clear(); }
  // Ready to begin again (a redirect followed by hand).
  void Clear() {
    // The easy handle goes before the header list because it still refers to that list. A handle
    // added to the multi handle must have been removed from it before this runs, which Take does.
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    easy = nullptr;
    headerList = nullptr;
    errorBuffer[0] = '\0';
    result = {};
    bodyTooLarge = false;
  }
};

bool IsHttps(const std::string& url) {
  const auto origin = OriginOf(url);
  return origin && origin->scheme == "https";
}

// With a limit of 10 bytes, 8 stored and 3 arriving, 11 is over the limit: none of the 3 is kept
// and the flag tells CollectFinished why the write failed.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // Also catches a body without Content-Length, and one that inflates past the limit.
  if (t->result.body.size() + size * count > t->maxBodyBytes) {
    t->bodyTooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->result.body.append(data, size * count);
  return size * count;
}

std::string BodyLimitError(std::uint64_t limit) {
  return "body: larger than the limit of " + std::to_string(limit) + " bytes";
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a redirect or a 100 Continue): only the last one counts.
    t->result.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    // curl passes each header line with its line ending, which Trim removes along with the blank
    // after the colon. Splitting at the first colon leaves later ones, as in a URL, in the value.
    t->result.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->request->SetProgress(static_cast<std::uint64_t>(std::max<curl_off_t>(downloadNow, 0)),
                          static_cast<std::uint64_t>(std::max<curl_off_t>(downloadTotal, 0)));
  // Non-zero ends the transfer at once: an aborted request or a shutting-down engine.
  return (t->request->IsAborted() || t->stopping->load(std::memory_order_relaxed)) ? 1 : 0;
}

long ToMilliseconds(float seconds) { return static_cast<long>(seconds * 1000.0f); }

}  // namespace

struct CurlWebRequests::Worker {
  explicit Worker(MainThreadQueue& queue) : mainThread(queue), multi(curl_multi_init()) {}
  ~Worker() {
    if (multi) curl_multi_cleanup(multi);
  }

  void Run();
  void Begin(std::unique_ptr<Transfer> t);
  void CollectFinished();
  void DropAborted();
  void Remove(Transfer* t);
  std::unique_ptr<Transfer> Take(Transfer* t);
  // A redirect of a request kept within its origin: followed, or the request's end.
  void Redirect(Transfer* t, const std::string& location);
  // Completion (or, for an aborted request, just the release of our reference) runs on
  // the main thread, so a request and its callback are never destroyed on this one.
  void Deliver(std::shared_ptr<WebRequest> request, WebRequestResult result) {
    // The lambda holds a reference to the request until the queue has run it, so the request
    // survives its own completion even if the game has let go of it.
    mainThread.Post(
        [request = std::move(request), result = std::move(result)]() mutable { request->Complete(std::move(result)); });
  }

  MainThreadQueue& mainThread;
  std::string userAgent;  // set before the thread starts
  CURLM* multi;
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::unique_ptr<Transfer>> pending;  // guarded by mutex
  bool stopRequested = false;                      // guarded by mutex
  // Separate from stopRequested because OnProgress reads it in the middle of a transfer, where the
  // worker does not hold the mutex.
  std::atomic<bool> stopping{false};
  std::thread thread;
  std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
};

// Takes ownership of the transfer. Each early return delivers first, so a request that cannot
// start still completes instead of leaving its caller waiting.
void CurlWebRequests::Worker::Begin(std::unique_ptr<Transfer> t) {
  if (t->request->IsAborted()) {
    Deliver(std::move(t->request), {});
    return;
  }
  t->easy = curl_easy_init();
  if (!t->easy) {
    Deliver(std::move(t->request), NetworkError("could not create a transfer"));
    return;
  }
  CURL* e = t->easy;
  const auto& o = t->options;
  curl_easy_setopt(e, CURLOPT_URL, o.url.c_str());
  // Lets CollectFinished get from a finished easy handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // The threaded resolver (Debian's libcurl) resolves without signals; quick exit
  // leaves a name lookup still running to its thread instead of joining it, so an
  // abort or the shutdown never waits on a slow name server.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began encrypted stays encrypted.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(o.url) ? "https" : "http,https");
  // Kept within the origin by hand: curl's own following cannot tell origins apart.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.redirectsWithinOrigin ? 0L : 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  if (!userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // The connection gets the shorter of the two limits: a timeout of 30 s gives 10 s to connect, 4
  // s gives 4 s, and no timeout still gives 10 s.
  const float connectSeconds =
      o.timeoutSeconds > 0.0f ? std::min(o.timeoutSeconds, kMaxConnectSeconds) : kMaxConnectSeconds;
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, ToMilliseconds(connectSeconds)));
  // A timeout of 0.0004 s truncates to 0 ms, which curl reads as no limit, hence the floor of 1
  // ms.
  if (o.timeoutSeconds > 0.0f) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, ToMilliseconds(o.timeoutSeconds)));
  // 0 becomes 4 MiB and a request for 100 MiB is cut to 64 MiB. OnBody and curl's own size check
  // both use this one value.
  t->maxBodyBytes = o.maxBodyBytes == 0 ? WebRequestOptions::kDefaultMaxBodyBytes
                                        : std::min(o.maxBodyBytes, WebRequestOptions::kMaxBodyBytesCeiling);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  switch (o.method) {
    case EHttpMethod::Get: break;
    case EHttpMethod::Post: curl_easy_setopt(e, CURLOPT_POST, 1L); break;
    case EHttpMethod::Put: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case EHttpMethod::Patch: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
  }
  if (o.method != EHttpMethod::Get) {
    // An explicit size lets the body contain zero bytes. curl does not copy POSTFIELDS, so the
    // text must stay unchanged in the transfer's options until the handle is gone. For PUT and
    // PATCH this makes curl send a body as for a POST, while CUSTOMREQUEST replaces the method's
    // name.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, o.body.data());
  }
  for (const auto& [name, value] : o.headers) {
    // A line break would smuggle in further header lines.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
      Log::Warning("CurlWebRequests: header '" + name + "' dropped (empty name or line break) for " + o.url);
      continue;
    }
    t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
  }
  if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
  // Must be set before the handle is driven, because OnProgress reads through this pointer.
  t->stopping = &stopping;

  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    Deliver(std::move(t->request), NetworkError("could not start the transfer"));
    return;
  }
  active.push_back(std::move(t));
}

void CurlWebRequests::Worker::Remove(Transfer* t) { Take(t); }

// Unhooks the transfer from curl, then hands over its ownership. The move leaves a null in active,
// which the erase sweeps out. Remove drops the returned pointer, so after Remove the raw pointer
// is dangling.
std::unique_ptr<Transfer> CurlWebRequests::Worker::Take(Transfer* t) {
  curl_multi_remove_handle(multi, t->easy);
  std::unique_ptr<Transfer> own;
  for (auto& a : active)
    if (a.get() == t) own = std::move(a);
  active.erase(std::remove(active.begin(), active.end(), nullptr), active.end());
  return own;
}

// Handles one hop for a request with redirectsWithinOrigin. The origin must match in scheme, host
// and port, so a step from http to https on the same host is refused as well. With a maximum of 3,
// hops made at counts 0, 1 and 2 go ahead and the fourth is refused.
void CurlWebRequests::Worker::Redirect(Transfer* t, const std::string& location) {
  const auto from = OriginOf(t->options.url);
  const auto to = OriginOf(location);
  std::string refusal;
  if (!to || !from || !(*to == *from))
    refusal = "redirect to " + (to ? to->Text() : std::string("an unreadable address")) + " not followed: only " +
              (from ? from->Text() : t->options.url) + " is this request's origin";
  else if (t->redirects >= kMaxRedirects)
    refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
  if (!refusal.empty()) {
    Deliver(std::move(t->request), NetworkError(std::move(refusal)));
    Remove(t);
    return;
  }
  // The same Transfer is used again: Clear drops the old handle and response but keeps the options
  // and the redirect count, and Begin sets up a new handle from them.
  auto own = Take(t);
  own->Clear();
  own->options.url = location;
  ++own->redirects;
  Begin(std::move(own));
}

void CurlWebRequests::Worker::CollectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    // Copied now because the message is no longer valid once the handle is removed from the multi
    // handle, as Remove and Redirect do.
    const CURLcode code = msg->data.result;
    WebRequestResult result = std::move(t->result);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
      // Our progress callback stopped it: an abort or the shutdown, reported as such
      // rather than as curl's "Callback aborted".
      if (t->request->IsAborted()) {
        Deliver(std::move(t->request), {});
      } else {
        Deliver(std::move(t->request), NetworkError(kShutdownCancelled));
      }
      Remove(t);
      continue;
    }
    // Any HTTP answer counts as a finished transfer, so a 404 arrives with networkError false and
    // statusCode 404.
    if (code == CURLE_OK) {
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
      char* location = nullptr;
      // curl has already resolved a relative Location into a full URL here. A 3xx without one,
      // such as 304, falls through and is delivered as an ordinary result.
      if (t->options.redirectsWithinOrigin && result.statusCode >= 300 && result.statusCode < 400 &&
          curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
        Redirect(t, location);
        continue;
      }
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t->bodyTooLarge)) {
      // Two ways lead here: curl refused the announced size, or OnBody stopped a body that grew
      // too large. The partial body is dropped, so a caller never gets a truncated one.
      result.networkError = true;
      result.statusCode = 0;
      result.body.clear();
      result.error = t->options.url + ": " + BodyLimitError(t->maxBodyBytes);
    } else {
      result.networkError = true;
      result.statusCode = 0;
      result.error = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
    }
    Deliver(std::move(t->request), std::move(result));
    Remove(t);
  }
}

// Ends aborted transfers in this pass, without waiting for curl to call OnProgress. They are
// collected first because Remove changes active during the loop.
void CurlWebRequests::Worker::DropAborted() {
  std::vector<Transfer*> aborted;
  for (auto& t : active)
    if (t->request->IsAborted()) aborted.push_back(t.get());
  for (Transfer* t : aborted) {
    Deliver(std::move(t->request), {});
    Remove(t);
  }
}

void CurlWebRequests::Worker::Run() {
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> incoming;
    {
      std::unique_lock lock(mutex);
      // Waits on the condition only when there is nothing to drive. With transfers active the
      // sleep happens in curl_multi_poll below, which is why Send and the destructor signal both.
      if (active.empty()) wake.wait(lock, [&] { return stopRequested || !pending.empty(); });
      if (stopRequested) break;
      // Takes the whole queue in one swap, so Begin and all curl work run without the mutex and
      // Send is not held up by them.
      incoming.swap(pending);
    }
    for (auto& t : incoming) Begin(std::move(t));
    int running = 0;
    curl_multi_perform(multi, &running);
    CollectFinished();
    DropAborted();
    // Sleeps until a socket is ready, curl's own timer fires or Send/Abort/shutdown
    // wakes it.
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::vector<std::unique_ptr<Transfer>> leftover;
  {
    std::lock_guard lock(mutex);
    leftover.swap(pending);
  }
  // Each handle is removed from the multi handle before active.clear() destroys it. Requests are
  // delivered as errors, so their callbacks still run at the next drain.
  for (auto& t : active) {
    curl_multi_remove_handle(multi, t->easy);
    Deliver(std::move(t->request), NetworkError(kShutdownCancelled));
  }
  active.clear();
  for (auto& t : leftover) Deliver(std::move(t->request), NetworkError(kShutdownCancelled));
}

CurlWebRequests::CurlWebRequests(MainThreadQueue& mainThread, std::string userAgent) {
  // Global set-up is done once per process, however many back ends are made.
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _worker = std::make_shared<Worker>(mainThread);
  _worker->userAgent = std::move(userAgent);
  // The thread starts even then, but it just sleeps until shutdown, because Send answers with an
  // error and queues nothing.
  if (!_worker->multi) Log::Error("CurlWebRequests: could not create the transfer engine");
  _worker->thread = std::thread([w = _worker.get()] { w->Run(); });
}

CurlWebRequests::~CurlWebRequests() {
  {
    // Changed under the mutex so that the worker cannot check the condition, miss the change and
    // then go to sleep for good.
    std::lock_guard lock(_worker->mutex);
    _worker->stopRequested = true;
  }
  _worker->stopping.store(true);
  _worker->wake.notify_all();
  if (_worker->multi) curl_multi_wakeup(_worker->multi);
  // The thread uses a raw pointer to the Worker, so it must have ended before the last shared
  // reference goes and the multi handle is cleaned up.
  if (_worker->thread.joinable()) _worker->thread.join();
}

std::shared_ptr<IWebRequest> CurlWebRequests::Send(WebRequestOptions options) {
  auto request = std::make_shared<WebRequest>(std::move(options.onComplete));
  // The callback now belongs to the request alone. A copy left in the options would travel with
  // the Transfer and be destroyed on the worker thread.
  options.onComplete = nullptr;
  if (!_worker->multi) {
    _worker->Deliver(request, NetworkError("no transfer engine"));
    return request;
  }
  // The game may keep a request longer than this back end. The weak reference turns a late Abort
  // into a plain state change instead of a call on a freed multi handle.
  std::weak_ptr<Worker> weak = _worker;
  request->SetAbortHook([weak] {
    if (auto w = weak.lock()) curl_multi_wakeup(w->multi);
  });
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->options = std::move(options);
  {
    std::lock_guard lock(_worker->mutex);
    _worker->pending.push_back(std::move(transfer));
  }
  _worker->wake.notify_one();
  // Remembered by curl if the worker is not polling yet: its next poll then returns at once, so
  // the new request does not wait out the 1000 ms.
  curl_multi_wakeup(_worker->multi);
  return request;
}

}  // namespace engine

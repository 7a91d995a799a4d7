/*
 * Drains the event queue to an HTTP collector from one background thread. Run takes a batch, Post
 * sends it, and the batch is acknowledged after a 2xx answer; otherwise Run waits and asks the
 * queue again. Notify and the destructor reach the thread through the mutex, the condition
 * variable and the atomic stop flag, which also cuts a running transfer.
 */
#include "engine/analytics/collector_sender.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include "engine/analytics/durable_event_queue.h"

namespace engine {

namespace {

std::once_flag gCurlInit;

// The log's listeners are main-thread code: the sender's lines go to stderr alone.
void SenderLog(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Claims the whole body as handled; a smaller count would make libcurl fail the transfer.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero result makes libcurl abort the transfer.
int StopTransfer(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

CollectorSender::CollectorSender(DurableEventQueue& queue, CollectorSenderSettings settings)
    : _queue(queue), _settings(std::move(settings)) {
  std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Started last, once the members Run uses are ready. With an empty url there is no thread, hence
  // the joinable check in the destructor.
  if (!_settings.url.empty()) _thread = std::thread([this] { Run(); });
}

CollectorSender::~CollectorSender() {
  _stop = true;
  {
    // Taking the lock after setting _stop means the thread either sees the flag before it waits or
    // is already waiting when the wake comes.
    std::lock_guard lock(_mutex);
    _notified = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void CollectorSender::Notify() {
  {
    std::lock_guard lock(_mutex);
    _notified = true;
  }
  _wake.notify_all();
}

void CollectorSender::Pause(double seconds, bool wakeOnNotify) {
  std::unique_lock lock(_mutex);
  _wake.wait_for(lock, std::chrono::duration<double>(seconds),
                 [&] { return _stop.load() || (wakeOnNotify && _notified); });
  // A retry pause leaves the flag set, so a Notify that came during an outage still ends the next
  // idle pause.
  if (wakeOnNotify) _notified = false;
}

void CollectorSender::Run() {
  std::mt19937 jitter(std::random_device{}());
  double retry = _settings.firstRetrySeconds;
  bool failing = false;
  while (!_stop) {
    auto batch = _queue.NextBatch(_settings.maxBatchEvents, _settings.maxBatchBytes);
    if (!batch) {
      Pause(_settings.sendIntervalSeconds, true);
      continue;
    }
    std::string failure;
    if (Post(batch->token, batch->body, failure)) {
      _queue.Acknowledge(batch->id);
      ++_sentBatches;
      if (failing) SenderLog("CollectorSender: the collector answers again");
      failing = false;
      retry = _settings.firstRetrySeconds;
      // A full batch suggests more rows are waiting, so the next one is fetched without a pause.
      if (batch->count < _settings.maxBatchEvents) Pause(_settings.sendIntervalSeconds, true);
      continue;
    }
    // A transfer cut by shutdown is not counted or logged as a failure.
    if (_stop) break;
    ++_failedSends;
    // One line per outage, not one per retry.
    if (!failing) SenderLog("CollectorSender: batch not taken (" + failure + "); it stays queued and is retried");
    failing = true;
    // A random share of the pause keeps many clients from retrying in step.
    std::uniform_real_distribution<double> spread(0.5, 1.0);
    // With the defaults the first wait is 0.5 to 1 second, the next 1 to 2, and so on up to 150 to
    // 300.
    Pause(retry * spread(jitter), false);
    retry = std::min(retry * 2.0, _settings.longestRetrySeconds);
  }
}

bool CollectorSender::Post(const std::string& token, const std::string& body, std::string& failure) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    failure = "no transfer handle";
    return false;
  }
  const std::string url = _settings.url + (_settings.url.find('?') == std::string::npos ? "?" : "&") +
                          "insert_deduplication_token=" + token;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // libcurl does not copy this data, so `body` must live until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_settings.timeoutSeconds * 1000.0));
  // Progress reporting is off by default, and StopTransfer would not be called without this.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopTransfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_stop);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    failure = curl_easy_strerror(code);
    return false;
  }
  // An HTTP error such as 500 still counts as a completed transfer for libcurl, so the status
  // needs its own check.
  if (status < 200 || status >= 300) {
    failure = "HTTP " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace engine

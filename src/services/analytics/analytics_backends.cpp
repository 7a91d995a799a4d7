/*
 * Reads the analytics settings and turns reported calls into text for two back ends. The local log
 * formats an event by hand and appends it to a file that is rotated by size. The collector back
 * end builds a JSON row, puts it in a durable queue and wakes the sender that works from this
 * queue. The sender depends on the queue, so it is created after it and destroyed before it.
 */
#include "services/analytics/analytics_backends.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/analytics/collector_sender.h"
#include "engine/analytics/durable_event_queue.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"

namespace services {

namespace {

const codec::Record<AnalyticsSettings>& AnalyticsSettingsCodec() {
  // Built on the first call and held through a pointer that is not deleted, so the codec stays
  // usable even while static objects are destroyed at exit.
  static const auto& codec =
      *new auto(codec::Record<AnalyticsSettings>(codec::Rules::Content)
                    .Field("collectorUrl", &AnalyticsSettings::collectorUrl)
                    .Field("maxQueuedEvents", &AnalyticsSettings::maxQueuedEvents)
                    .Field("maxBatchEvents", &AnalyticsSettings::maxBatchEvents)
                    .Field("maxBatchBytes", &AnalyticsSettings::maxBatchBytes)
                    .Field("firstRetrySeconds", &AnalyticsSettings::firstRetrySeconds)
                    .Field("longestRetrySeconds", &AnalyticsSettings::longestRetrySeconds)
                    .Field("sendIntervalSeconds", &AnalyticsSettings::sendIntervalSeconds)
                    .Field("localLogMaxBytes", &AnalyticsSettings::localLogMaxBytes)
                    .Field("attributionDeveloperKey", &AnalyticsSettings::attributionDeveloperKey)
                    .Field("enableLocationTracking", &AnalyticsSettings::enableLocationTracking)
                    .Field("reportExceptions", &AnalyticsSettings::reportExceptions)
                    .Field("reportErrors", &AnalyticsSettings::reportErrors)
                    .Field("reportCrashes", &AnalyticsSettings::reportCrashes)
                    .Field("balanceCurrency", &AnalyticsSettings::balanceCurrency, codec::ListOf<std::string>()));
  return codec;
}

// Keyed in the parameters' own order, which a batch keeps.
nlohmann::ordered_json ParametersJson(const contracts::AnalyticsParameters& parameters) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) {
    // An absent value becomes null, so its key still shows in the row. The name is captured
    // through an initialiser because a structured binding cannot be captured directly before
    // C++20.
    std::visit(
        [&values, &name = name](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
            values[name] = nullptr;
          else
            values[name] = v;
        },
        value);
  }
  return values;
}

template <typename Json>
std::string Dump(const Json& json) {
  // Indent -1 keeps the output on one line, which the line-per-record log depends on; line breaks
  // inside strings are escaped. The replace handler puts U+FFFD in place of broken UTF-8, where
  // the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Plain printable ASCII as it stands; any other text is written by the JSON library, whose
// escapes and replacement of broken UTF-8 the log has always had.
void AppendJsonText(std::string& out, const std::string& text) {
  // Byte 0xC3 of a multi-byte character reads as 195 and is not plain; quotes and backslashes need
  // escapes, so they leave the fast path too. An empty text counts as plain and gives two quotes.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
  });
  if (!plain) {
    out += Dump(nlohmann::json(text));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendJsonValue(std::string& out, const contracts::AnalyticsValue& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<V, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          // The longest value, -9223372036854775808, takes 20 characters, so the buffer is large
          // enough and the error code needs no check. No terminator is written, hence the append
          // up to the end pointer.
          char digits[24];
          const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
          out.append(digits, end);
        } else if constexpr (std::is_same_v<V, double>) {
          // The library's shortest round-trip form (and null for a value that is no number).
          out += Dump(nlohmann::json(v));
        } else if constexpr (std::is_same_v<V, std::string>) {
          AppendJsonText(out, v);
        } else {
          // Whatever alternative is left is treated as a list of strings; an empty one gives []. A
          // new kind of value in the variant needs its own branch above.
          out += '[';
          for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            AppendJsonText(out, v[i]);
          }
          out += ']';
        }
      },
      value);
}

std::string UtcIsoNow() {
  const auto now = engine::DateTime::UtcNow();
  char text[40];
  // The fields are zero-padded, month 3 as 03 and 4 ms as .004, so the texts sort in time order.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}

}  // namespace

engine::Result<AnalyticsSettings> AnalyticsSettings::FromJson(const std::string& text) {
  return AnalyticsSettingsCodec().ReadText(text);
}

engine::Result<AnalyticsSettings> AnalyticsSettings::Load(const std::string& path) {
  const auto text = engine::Files::ReadText(path);
  if (!text) return AnalyticsSettings{};
  auto read = FromJson(*text);
  // The parser sees just the text, so the file name is added to its error here for the caller's
  // log line.
  if (!read) read.Error().file = path;
  return read;
}

LocalAnalyticsLog::LocalAnalyticsLog(std::string filePath, std::int64_t maxBytes)
    : _filePath(std::move(filePath)), _maxBytes(maxBytes) {}

std::string LocalAnalyticsLog::EventLine(const std::string& message, const contracts::AnalyticsParameters& parameters) {
  // Written straight from the parameters, in their order: a line is reported inside a frame, where building a JSON tree
  // to print it cost more than the rest of the frame.
  std::string line;
  // A level's start line is about 250 bytes: one allocation instead of a growth per doubling.
  line.reserve(256);
  // An event win with level 7 and an absent reward gives
  // {"event":"win","parameters":{"level":7,"reward":null}}; without parameters the inner braces
  // stay empty.
  line = "{\"event\":";
  AppendJsonText(line, message);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [name, value] : parameters) {
    if (!first) line += ',';
    first = false;
    AppendJsonText(line, name);
    line += ':';
    AppendJsonValue(line, value);
  }
  line += "}}";
  return line;
}

void LocalAnalyticsLog::Append(const std::string& line) {
  // A negative size means unknown: before the first line and after a failed write. The file is
  // measured then and the count is kept in memory afterwards. A file that cannot be measured, such
  // as one that does not exist yet, counts as empty.
  if (_size < 0) {
    std::error_code error;
    const auto size = std::filesystem::file_size(_filePath, error);
    _size = error ? 0 : static_cast<std::int64_t>(size);
  }
  // The 1 is for the newline. With a limit of 1000 and 950 bytes written, a line of 49 still fits
  // and a line of 50 moves the file aside. An empty file is not moved, so a line longer than the
  // limit is still written; a limit of zero or less turns rotation off.
  if (_maxBytes > 0 && _size > 0 && _size + static_cast<std::int64_t>(line.size()) + 1 > _maxBytes) {
    // One older file is kept; the one before it goes.
    std::error_code error;
    // Closed before the rename, because an open stream would block it on Windows and go on writing
    // to the moved file elsewhere.
    _file.close();
    std::filesystem::rename(_filePath, _filePath + ".1", error);
    // After a failed rename the size is kept: this line still goes to the old file, and the next
    // one tries to move it again.
    if (error)
      engine::Log::Warning("LocalAnalyticsLog: " + _filePath + " cannot be moved aside: " + error.message());
    else
      _size = 0;
  }
  // Cleared so that a value left by an earlier call is not given as the reason for this write.
  errno = 0;
  if (!_file.is_open()) _file.open(_filePath, std::ios::app | std::ios::binary);
  _file << line << '\n';
  // Flushing at once lets the line outlive a crash of the process and makes a failed write show up
  // here, not at a later line.
  _file.flush();
  if (!_file) {
    // Copied before close, which may change it. Closing and clearing the stream lets the next call
    // open the file anew.
    const int error = errno;
    _file.close();
    _file.clear();
    engine::Log::Warning("LocalAnalyticsLog: a line cannot be written to " + _filePath +
                         (error != 0 ? ": " + engine::Files::WriteErrorText(error) : std::string()));
    // Part of the line may have reached the file, so the next call measures it again.
    _size = -1;
    return;
  }
  _size += static_cast<std::int64_t>(line.size()) + 1;
}

// The inner braces are one name and value pair, which the library turns into an object; a single
// pair of braces would give an array of two strings.
void LocalAnalyticsLog::TrackSessionResume() { Append(Dump(nlohmann::json{{"session", "Resume"}})); }

void LocalAnalyticsLog::TrackSessionPause() { Append(Dump(nlohmann::json{{"session", "Pause"}})); }

void LocalAnalyticsLog::ReportError(const std::string& condition, const std::string& stackTrace) {
  Append(Dump(nlohmann::json{{"error", condition}, {"stackTrace", stackTrace}}));
}

void LocalAnalyticsLog::ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) {
  Append(EventLine(message, parameters));
}

CollectorAnalyticsWrapper::CollectorAnalyticsWrapper(const AnalyticsSettings& settings, const std::string& queuePath,
                                                     std::string deviceId)
    : _deviceId(std::move(deviceId)) {
  if (settings.collectorUrl.empty()) return;
  std::string error;
  engine::DurableEventQueueSettings queueSettings;
  // Raised to at least 1 before the cast, since -1 would become a huge unsigned limit. The batch
  // limits below are treated the same way.
  queueSettings.maxEvents = static_cast<std::size_t>(std::max<std::int64_t>(1, settings.maxQueuedEvents));
  _queue = engine::DurableEventQueue::Open(queuePath, queueSettings, &error);
  if (!_queue) {
    engine::Log::Warning("CollectorAnalyticsWrapper: " + error + "; events are not sent to the collector this run");
    return;
  }
  engine::CollectorSenderSettings sender;
  sender.url = settings.collectorUrl;
  sender.maxBatchEvents = static_cast<std::size_t>(std::max<std::int64_t>(1, settings.maxBatchEvents));
  sender.maxBatchBytes = static_cast<std::size_t>(std::max<std::int64_t>(1, settings.maxBatchBytes));
  sender.firstRetrySeconds = settings.firstRetrySeconds;
  sender.longestRetrySeconds = settings.longestRetrySeconds;
  sender.sendIntervalSeconds = settings.sendIntervalSeconds;
  _sender = std::make_unique<engine::CollectorSender>(*_queue, sender);
}

CollectorAnalyticsWrapper::~CollectorAnalyticsWrapper() {
  // The sender works on the queue by reference, so it has to stop before the queue goes.
  _sender.reset();
  _queue.reset();
}

std::string CollectorAnalyticsWrapper::RowText(const std::string& kind, const std::string& name,
                                               const contracts::AnalyticsParameters* parameters,
                                               const std::string& deviceId, const std::string& stackTrace) {
  // The ordered type keeps the fields in this order. Sessions and errors have no parameters field,
  // and an empty stack trace adds none; an event without parameters still carries an empty object.
  nlohmann::ordered_json row{{"time", UtcIsoNow()}, {"device_id", deviceId}, {"kind", kind}, {"name", name}};
  if (parameters) row["parameters"] = ParametersJson(*parameters);
  if (!stackTrace.empty()) row["stack_trace"] = stackTrace;
  return Dump(row);
}

void CollectorAnalyticsWrapper::Enqueue(const std::string& row) {
  if (!_queue) return;
  // The sender is woken just when the queue has taken the row.
  if (_queue->Enqueue(row) && _sender) _sender->Notify();
}

// Without a collector nothing is queued, so no row is written either.
void CollectorAnalyticsWrapper::TrackSessionResume() {
  if (_queue) Enqueue(RowText("session", "Resume", nullptr, _deviceId));
}

void CollectorAnalyticsWrapper::TrackSessionPause() {
  if (_queue) Enqueue(RowText("session", "Pause", nullptr, _deviceId));
}

void CollectorAnalyticsWrapper::ReportError(const std::string& condition, const std::string& stackTrace) {
  if (_queue) Enqueue(RowText("error", condition, nullptr, _deviceId, stackTrace));
}

void CollectorAnalyticsWrapper::ReportEvent(const std::string& message,
                                            const contracts::AnalyticsParameters& parameters) {
  if (_queue) Enqueue(RowText("event", message, &parameters, _deviceId));
}

}  // namespace services

#include "engine/remote_config/remote_config.h"

#include <utility>

#include "engine/app/main_thread_queue.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/files/files.h"
#include "engine/web/web_requests.h"

namespace engine {

Result<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text) {
  using Values = std::map<std::string, std::string>;
  const record_codec::json document = record_codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return LoadError::At({}, "the document is not JSON");
  if (!document.is_object())
    return LoadError::At({}, std::string("the document is not a JSON object but ") + document.type_name());
  // Every value is a text; the service names what else it found.
  const record_codec::Custom<std::string> value{
      [](const record_codec::json& v, std::string& out, const record_codec::Context&) -> Result<void> {
        if (!v.is_string()) return LoadError::At({}, std::string("not a text but ") + v.type_name());
        out = v.get<std::string>();
        return {};
      },
      [](const std::string& v) { return record_codec::ordered_json(v); }};
  Values read;
  if (auto values = record_codec::TableOf<Values>(value).Read(document, read,
                                                              record_codec::Context{record_codec::Rules::Config, {}});
      !values)
    return std::move(values.Error());
  return read;
}

namespace {

// The fetch's outcome from the document's text.
void TakeDocument(const std::string& text, RemoteConfigFetchResult& result) {
  auto document = ParseRemoteConfigDocument(text);
  if (!document) {
    result.error = document.Error().Text();
    return;
  }
  result.values = std::move(*document);
  result.success = true;
}

}  // namespace

void HttpRemoteConfigService::Fetch(float timeoutSeconds, RemoteConfigFetchCallback onComplete) {
  WebRequestOptions options;
  options.url = _url;
  options.method = EHttpMethod::Get;
  options.timeoutSeconds = timeoutSeconds;
  options.onComplete = [url = _url, onComplete = std::move(onComplete)](const WebRequestResult& response) {
    RemoteConfigFetchResult result;
    if (response.networkError) {
      result.error = "no answer (" + response.error + ")";
    } else if (!response.IsHttpSuccess()) {
      result.error = "HTTP status " + std::to_string(response.statusCode);
    } else {
      TakeDocument(response.body, result);
    }
    if (!result.success) Log::Warning("HttpRemoteConfigService: fetch of " + url + " failed: " + result.error);
    onComplete(result);
  };
  // The request completes on its own; nothing here needs to abort it.
  _web.Send(std::move(options));
}

FileRemoteConfigService::~FileRemoteConfigService() = default;

// The document is a small local file: it is read at once, and the completion still
// comes at the next frame, as a real fetch's would, so a run is the same every time.
void FileRemoteConfigService::Fetch(float, RemoteConfigFetchCallback onComplete) {
  RemoteConfigFetchResult result;
  if (auto text = Files::ReadText(_path)) {
    TakeDocument(*text, result);
  } else {
    result.error = "the file cannot be read";
  }
  _mainThread.Post([path = _path, result = std::move(result), onComplete = std::move(onComplete)] {
    if (!result.success) Log::Warning("FileRemoteConfigService: reading " + path + " failed: " + result.error);
    onComplete(result);
  });
}

}  // namespace engine

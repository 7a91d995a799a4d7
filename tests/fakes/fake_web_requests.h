#pragma once
// Scripted web requests: every Send is recorded and stays open until the test
// answers it. Answers are delivered on the spot (tests run on the main thread).

#include <memory>
#include <string>
#include <vector>

#include "engine/web/web_requests.h"

namespace fakes {

class FakeWebRequests : public engine::IWebRequests {
 public:
  struct Sent {
    engine::WebRequestOptions options;
    std::shared_ptr<engine::WebRequest> request;
  };

  std::shared_ptr<engine::IWebRequest> Send(engine::WebRequestOptions options) override {
    auto request = std::make_shared<engine::WebRequest>(std::move(options.onComplete));
    options.onComplete = nullptr;
    sent.push_back({std::move(options), request});
    return request;
  }

  std::size_t Count() const { return sent.size(); }
  // Requests neither answered nor aborted.
  std::size_t OpenCount() const {
    std::size_t n = 0;
    for (const auto& s : sent)
      if (!s.request->IsDone()) ++n;
    return n;
  }
  engine::WebRequest& Last() { return *sent.back().request; }

  static engine::WebRequestResult Status(long code, std::string body = {}) {
    engine::WebRequestResult r;
    r.statusCode = code;
    r.body = std::move(body);
    return r;
  }
  static engine::WebRequestResult NetworkError(std::string error = "Could not resolve host") {
    engine::WebRequestResult r;
    r.networkError = true;
    r.error = std::move(error);
    return r;
  }
  // Answers the latest request.
  void RespondLast(engine::WebRequestResult result) { Last().Complete(std::move(result)); }

  std::vector<Sent> sent;
};

}  // namespace fakes

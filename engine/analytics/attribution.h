#pragma once
// The install-attribution service: told the player's id, set up and started once a run.
// The local stand-in keeps what it was told, for a run without the hosted service.

#include <string>

#include "engine/core/log.h"

namespace engine {

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void Init(const std::string& developerKey, const std::string& applicationId) = 0;
  virtual void Start() = 0;
};

class LocalAttributionService : public IAttributionService {
 public:
  void SetCustomerUserId(const std::string& id) override { _customerUserId = id; }
  void Init(const std::string&, const std::string&) override { _initialized = true; }
  void Start() override {
    if (!_initialized || _started) return;
    _started = true;
    Log::Info("LocalAttributionService: started");
  }
  const std::string& CustomerUserId() const { return _customerUserId; }
  bool IsStarted() const { return _started; }

 private:
  std::string _customerUserId;
  bool _initialized = false;
  bool _started = false;
};

}  // namespace engine

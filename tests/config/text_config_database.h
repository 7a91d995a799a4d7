#pragma once
// The configuration chain as a record's reader sees it, over texts set by the test: one
// text per configuration type; a type without a text has no record, and a text that does
// not read is no record either, logged as the chain's serializer logs it.

#include <exception>
#include <map>
#include <string>

#include "config/config_database.h"
#include "engine/core/log.h"

namespace config::testing {

class TextConfigDatabase : public config::IConfigDatabase {
 public:
  bool TryGetConfig(config::EConfigType type, const config::ConfigTextReader& reader) override {
    const auto it = texts.find(type);
    if (it == texts.end()) return false;
    try {
      const config::ConfigReadAnswer answer = reader(it->second);
      if (answer.error) engine::Log::Exception("TextConfigDatabase: " + answer.error->Text());
      return answer;
    } catch (const std::exception& exception) {
      engine::Log::Exception(std::string("TextConfigDatabase: ") + exception.what());
      return false;
    }
  }
  std::map<config::EConfigType, std::string> texts;
};

}  // namespace config::testing

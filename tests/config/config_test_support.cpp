#include "config_test_support.h"

#include "config/config_record.h"

namespace config::testing {

engine::Result<void> ReadConfig(const std::string& text, TestTuning& out) {
  namespace rc = engine::record_codec;
  static const auto& codec = *new auto(rc::Record<TestTuning>(rc::Rules::Config)
                                           .Field("_lives", &TestTuning::_lives)
                                           .Field("_title", &TestTuning::_title)
                                           .Field("_start", &TestTuning::_start, ConfigDate{})
                                           .Field("_mode", &TestTuning::_mode)
                                           .Field("_steps", &TestTuning::_steps, rc::ListOf<std::int32_t>())
                                           .Field("_label", &TestTuning::_label, rc::MaybeOf<std::string>(rc::Text{})));
  return codec.ReadTextInto(text, out);
}

}  // namespace config::testing

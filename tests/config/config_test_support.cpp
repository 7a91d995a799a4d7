/*
 * Maps a config text onto the test record field by field, with the codec rules for configuration.
 */
#include "config_test_support.h"

#include "config/config_record.h"

namespace config::testing {

engine::Result<void> ReadConfig(const std::string& text, TestTuning& out) {
  // Built on the first call, shared by later ones and never destroyed, so the order of static
  // destruction cannot affect it.
  static const auto& codec =
      *new auto(codec::Record<TestTuning>(codec::Rules::Config)
                    .Field("_lives", &TestTuning::_lives)
                    .Field("_title", &TestTuning::_title)
                    .Field("_start", &TestTuning::_start, ConfigDate{})
                    .Field("_mode", &TestTuning::_mode)
                    .Field("_steps", &TestTuning::_steps, codec::ListOf<std::int32_t>())
                    .Field("_label", &TestTuning::_label, codec::MaybeOf<std::string>(codec::Text{})));
  return codec.ReadTextInto(text, out);
}

}  // namespace config::testing

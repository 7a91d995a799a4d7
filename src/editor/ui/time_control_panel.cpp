/*
 * Turns slider positions into engine time scales: a position is an index into the list of speeds,
 * and Choose looks the speed up, shows it and applies it. SetTimeScales has to come before Wake,
 * because Wake sizes the slider from the list.
 */
#include "editor/ui/time_control_panel.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/device_culture.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace editor {

std::string TimeScaleText(float speed) { return engine::FormatCultureNumber(speed, engine::GetDeviceCulture()); }

void TimeControlPanel::Wake(engine::ITimeSource& time, std::string_view templateName) {
  _time = &time;
  _timeField = &engine::BindChildComponent<engine::UiText>(Owner(), "TimeField", templateName);
  _slider = &engine::BindChildComponent<engine::Slider>(Owner(), "Slider", templateName);
  _slider->SetWholeNumbers(true);
  // Five speeds give the range 0 to 4. The floor of 1 keeps an empty list from wrapping the
  // unsigned subtraction around to a huge number.
  _slider->SetRange(0.0f, static_cast<float>(std::max<std::size_t>(_timeScales.size(), 1) - 1));
  const auto normal = std::find(_timeScales.begin(), _timeScales.end(), 1.0f);
  if (normal != _timeScales.end()) {
    _timeField->SetText("1");
    // Set without notifying, and before the subscription below, so waking places the handle
    // without touching the time scale.
    _slider->SetValueWithoutNotify(static_cast<float>(normal - _timeScales.begin()));
  }
  // Adding 0.5 before the cast rounds to the nearest index: 1.9999 gives 2, where a bare cast
  // would give 1.
  _moved = _slider->OnValueChanged.Subscribe([this](float value) { Choose(static_cast<int>(value + 0.5f)); });
}

void TimeControlPanel::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(_timeScales.size()) || !_time) return;
  const float speed = _timeScales[static_cast<std::size_t>(index)];
  _timeField->SetText(TimeScaleText(speed));
  _time->SetTimeScale(speed);
}

std::string TimeControlPanel::FieldText() const { return _timeField ? _timeField->Text() : std::string(); }

void TimeControlPanel::OnDestroy() {
  _moved.Reset();
  if (_time) _time->SetTimeScale(1.0f);
}

void RegisterTimeControlPanel(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "TimeControlPanel", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        std::vector<float> scales = p.GetFloats("timeScales");
        if (scales.empty()) p.Fail("timeScales", "missing or empty (the speeds the slider offers)");
        // A speed of 0 is accepted. The negated comparison also catches NaN, which a plain "s < 0"
        // would let through.
        for (float s : scales)
          if (!(s >= 0.0f)) p.Fail("timeScales", "a speed below 0");
        auto& panel = object.AddComponent<TimeControlPanel>();
        panel.SetTimeScales(std::move(scales));
        return panel;
      });
}

}  // namespace editor

#pragma once
// The editor's time control over the played board: a slider over a designer's list of
// speeds sets the engine's global time scale, so the level beside the drawing can be
// watched slowed down or hurried; the label shows the speed chosen.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class ITimeSource;
class Slider;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace editor {

// Template component "TimeControlPanel" {"timeScales": [0.25, 0.5, 1, 2, 4]} with the
// children "TimeField" (a UiText) and "Slider" (a Slider).
class TimeControlPanel : public engine::Component {
 public:
  void SetTimeScales(std::vector<float> scales) { _timeScales = std::move(scales); }
  const std::vector<float>& TimeScales() const { return _timeScales; }

  // The panel wakes: binds its parts (a missing one throws engine::TemplateError naming
  // `templateName`), puts the slider on the speed 1 when the list offers it, and from then
  // on hands each chosen speed to `time`.
  void Wake(engine::ITimeSource& time, std::string_view templateName);

  engine::Slider& Slider() { return *_slider; }
  std::string FieldText() const;

 protected:
  // A speed left behind would run every later scene slowed or hurried.
  void OnDestroy() override;

 private:
  void Choose(int index);

  std::vector<float> _timeScales;
  engine::UiText* _timeField = nullptr;
  engine::Slider* _slider = nullptr;
  engine::ITimeSource* _time = nullptr;
  engine::Subscription _moved;
};

// The speed as the field shows it: the shortest decimal that reads back ("0.25", "1", "4").
std::string TimeScaleText(float speed);

void RegisterTimeControlPanel(engine::TemplateLibrary& templates);

}  // namespace editor

#pragma once
// The designers' state machine of a HUD panel: an integer parameter "State" picks a
// pose (an offset from the panel's home position and whether its plus sign shows),
// and the panel eases into it.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace economy {

class PanelStateAnimator : public engine::Behaviour {
 public:
  struct Pose {
    engine::Vec2 offset;
    bool plusVisible = true;
  };

  // An unknown parameter reads 0.
  int GetInteger(const std::string& name) const;
  // Setting "State" starts the ease into that state's pose; other names are kept only.
  void SetInteger(const std::string& name, int value);

  // Poses by state value; a state without a pose stays at home with its plus sign.
  void SetPose(int state, Pose pose) { _poses[state] = pose; }
  void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
  // The object whose visibility the pose sets; none: no plus sign is touched.
  void SetPlusObject(engine::GameObject* plus) { _plus = plus ? plus->Weak() : engine::WeakRef<engine::GameObject>{}; }

  void Update(float deltaTime) override;

 private:
  Pose PoseOf(int state) const;
  void CaptureHome();
  void Apply(engine::Vec2 offset);

  std::map<std::string, int> _parameters;
  std::map<int, Pose> _poses;
  float _duration = 0.25f;
  float _time = 0.0f;
  bool _moving = false;
  bool _homeKnown = false;
  engine::Vec2 _home;
  engine::Vec2 _from;
  engine::Vec2 _to;
  engine::Vec2 _current;
  engine::WeakRef<engine::GameObject> _plus;
};

}  // namespace economy

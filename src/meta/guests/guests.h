#pragma once
// What the home scene's start asks of the diner's guests: seat them and switch their
// behaviour. The guests themselves are scene objects (presentation/guests.h).

namespace meta {

class IGuest;

class IGuestBehaviourController {
 public:
  virtual ~IGuestBehaviourController() = default;
  virtual void ActivateRandomBehaviour(IGuest& guest) = 0;
  virtual void SetEnable(bool isEnabled) = 0;
};

class IGuestSpawnController {
 public:
  virtual ~IGuestSpawnController() = default;
  virtual void SpawnGuests() = 0;
};

}  // namespace meta

/*
 * Numbers the scenes; settings data stores these values, so renumbering one would redirect
 * existing data.
 */
#pragma once
#include <cstdint>

namespace app {

enum class ESceneType : std::int32_t {
  None = 0,
  MetaStory = 1,
  CoreStory = 2,
  CoreChest = 3,
  MetaChain = 4,
  CoreChain = 5,
  Preloader = 6,
  CoreEditor = 7,
  MetaTrain = 8,
  CoreTrain = 9,
  MetaRoom = 10,
};

const char* SceneTypeName(ESceneType type);

}  // namespace app

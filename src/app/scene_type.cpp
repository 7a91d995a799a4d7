/*
 * Turns a scene type into its name for log and error messages.
 */
#include "app/scene_type.h"

namespace app {

const char* SceneTypeName(ESceneType type) {
  switch (type) {
    case ESceneType::None: return "None";
    case ESceneType::MetaStory: return "MetaStory";
    case ESceneType::CoreStory: return "CoreStory";
    case ESceneType::CoreChest: return "CoreChest";
    case ESceneType::MetaChain: return "MetaChain";
    case ESceneType::CoreChain: return "CoreChain";
    case ESceneType::Preloader: return "Preloader";
    case ESceneType::CoreEditor: return "CoreEditor";
    case ESceneType::MetaTrain: return "MetaTrain";
    case ESceneType::CoreTrain: return "CoreTrain";
    case ESceneType::MetaRoom: return "MetaRoom";
  }
  // Reached by a number that has no enumerator, such as 11 cast to the type, since the cast itself
  // checks nothing.
  return "Unknown";
}

}  // namespace app

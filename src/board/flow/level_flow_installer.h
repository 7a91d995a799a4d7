#pragma once
// Wiring of the level file reader, the level loader, attempts, replay and the next
// level. The composition roots call these.

namespace engine::di {
class Scope;
}

namespace board {

// Project scope: the level file reader and its repair.
void GlobalLevelFileInstaller(engine::di::Scope& scope);

// Level scene: the level loader over every hook of the scene.
void CoreLevelLoaderInstaller(engine::di::Scope& scope);

// Story-level scene: which level is played.
void CoreStoryLevelContextInstaller(engine::di::Scope& scope);

// Story-level scene: whether a won level may be played on to the next one.
void NextCoreLevelInstaller(engine::di::Scope& scope);

// Level scenes: the attempt count.
void CoreLevelAttemptInstaller(engine::di::Scope& scope);

// The replay rule: story level scene, event level scenes.
void CoreLevelReplayStoryInstaller(engine::di::Scope& scope);
void CoreLevelReplayEventInstaller(engine::di::Scope& scope);

}  // namespace board

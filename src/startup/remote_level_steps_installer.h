#pragma once
// Preloader scope: the start-up steps that start the jobs running beside the ordered
// steps (the remote level download) and later wait for them.

namespace engine::di {
class Scope;
}

namespace startup {

// NotOrderedLaunchersStartController and NotOrderedLaunchersWaitController as
// IOrderedLauncher, over every INotOrderedLauncher of the scope chain.
void NotOrderedLaunchersInstaller(engine::di::Scope& scope);

}  // namespace startup

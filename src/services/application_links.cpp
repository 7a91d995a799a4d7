#include "services/application_links.h"

#include "engine/di/container.h"

namespace services {

void DesktopApplicationLinksInstaller(engine::di::Scope& scope) {
  scope.Bind<LoggedApplicationLinks>().As<contracts::IApplicationLinks>();
}

}  // namespace services

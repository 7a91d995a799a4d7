/*
 * Reads the global settings from JSON through one table that ties each key to its member. Load
 * passes FromJson to the file loader as its parser, so text and files follow the same rules, and
 * failures come back in the Result.
 */
#include "app/global_settings.h"

#include "engine/core/record_codec.h"

namespace app {

namespace {

const codec::Record<GlobalSettingsData>& GlobalSettingsCodec() {
  using G = GlobalSettingsData;
  // Built on the first call and deliberately never freed, so the reference stays valid even while
  // other static objects are destroyed at exit. A new setting needs a Field line in this chain as
  // well as a member, or its key is never read into it.
  static const auto& codec =
      *new auto(codec::Record<G>(codec::Rules::Content)
                    .NotAnObject("the settings are not a JSON object")
                    .Field("_cloudStorageUrl", &G::_cloudStorageUrl)
                    .Field("_cloudRealtimeDatabaseUrl", &G::_cloudRealtimeDatabaseUrl)
                    .Field("_cloudRealtimeUsersTableName", &G::_cloudRealtimeUsersTableName)
                    .Field("_cloudRealtimeRemoteProgressTableName", &G::_cloudRealtimeRemoteProgressTableName)
                    .Field("_cloudRealtimeLocalFolder", &G::_cloudRealtimeLocalFolder)
                    .Field("_cloudRealtimeToken", &G::_cloudRealtimeToken)
                    .Field("_localAccountUserId", &G::_localAccountUserId)
                    .Field("_isDebug", &G::_isDebug)
                    .Field("_bundleVersionCode", &G::_bundleVersionCode)
                    .Field("_echoServer", &G::_echoServer)
                    .Field("_storeUrl", &G::_storeUrl)
                    .Field("_applicationId", &G::_applicationId)
                    .Field("_localizationUrl", &G::_localizationUrl)
                    .Field("_socialPath", &G::_socialPath));
  return codec;
}

}  // namespace

engine::Result<GlobalSettingsData> GlobalSettingsData::FromJson(const std::string& text) {
  return GlobalSettingsCodec().ReadText(text);
}

engine::Result<GlobalSettingsData> GlobalSettingsData::Load(const std::string& path) {
  return engine::LoadFile(path, FromJson);
}

}  // namespace app

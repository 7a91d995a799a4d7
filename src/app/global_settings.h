#pragma once
// The global settings asset: cloud addresses, the debug flag, the build number, the
// address the internet check probes and the game's store page. Loaded from content/settings/global_settings.json.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/load_result.h"

namespace app {

class GlobalSettingsData {
 public:
  const std::string& CloudStorageUrl() const { return _cloudStorageUrl; }
  const std::string& CloudRealtimeDatabaseUrl() const { return _cloudRealtimeDatabaseUrl; }
  const std::string& CloudRealtimeUsersTableName() const { return _cloudRealtimeUsersTableName; }
  const std::string& CloudRealtimeRemoteProgressTableName() const { return _cloudRealtimeRemoteProgressTableName; }
  // The cloud tree kept in a folder (relative: to the data folder) instead of the hosted
  // database; empty: the hosted database at CloudRealtimeDatabaseUrl.
  const std::string& CloudRealtimeLocalFolder() const { return _cloudRealtimeLocalFolder; }
  // The hosted database's access token; never logged.
  const std::string& CloudRealtimeToken() const { return _cloudRealtimeToken; }
  // The account name the local account signs in with.
  const std::string& LocalAccountUserId() const { return _localAccountUserId; }
  bool IsDebug() const { return _isDebug; }
  void SetIsDebug(bool v) { _isDebug = v; }
  std::int32_t BundleVersionCode() const { return _bundleVersionCode; }
  void SetBundleVersionCode(std::int32_t v) { _bundleVersionCode = v; }
  // The public HTTPS page the internet check probes.
  const std::string& EchoServer() const { return _echoServer; }
  void SetEchoServer(std::string v) { _echoServer = std::move(v); }
  // The host of the application store whose details page shows this game, and the
  // game's package identifier there.
  const std::string& StoreUrl() const { return _storeUrl; }
  const std::string& ApplicationId() const { return _applicationId; }
  // Where the online texts are fetched ("<address>/<table>.json"); empty: none, the
  // shipped tables alone.
  const std::string& LocalizationUrl() const { return _localizationUrl; }
  // The social network's graph endpoint the account picture is asked of
  // ("<address><user id>/picture?type=large"); empty: the built-in avatar.
  const std::string& SocialPath() const { return _socialPath; }

  // Reads the asset's JSON text; the error names the field of the wrong type.
  static engine::Result<GlobalSettingsData> FromJson(const std::string& text);
  // Reads the file; a missing or malformed file is an error naming the file.
  static engine::Result<GlobalSettingsData> Load(const std::string& path);

  std::string _cloudStorageUrl;
  std::string _cloudRealtimeDatabaseUrl;
  std::string _cloudRealtimeUsersTableName;
  std::string _cloudRealtimeRemoteProgressTableName;
  std::string _cloudRealtimeLocalFolder;
  std::string _cloudRealtimeToken;
  std::string _localAccountUserId;
  bool _isDebug = false;
  std::int32_t _bundleVersionCode = 0;
  std::string _echoServer = "https://www.google.com/generate_204";
  std::string _storeUrl = "https://play.google.com";
  std::string _applicationId = "com.dinergames.diner";
  std::string _localizationUrl;
  std::string _socialPath;
};

}  // namespace app

#pragma once
// A JSON tree database of the kind the cloud save keeps its copies in: read a node once
// as JSON text, or set some text children of a node, leaving its other children as they
// are. Completions always arrive on the main thread, never inside the call.
//
// Two back ends: a hosted tree over HTTP (GET / PATCH of "<base>/<path>.json", a bearer
// token from the settings) and a tree kept in a local folder, through which two data
// folders of one machine share their copies.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue;
class IWebRequests;

struct RealtimeReadResult {
  bool ok = false;
  std::string error;  // why the read failed
  // The node's value as JSON text: "null" when it holds nothing.
  std::string json;
};

class IRealtimeDatabase {
 public:
  using ReadCallback = std::function<void(const RealtimeReadResult&)>;
  using UpdateCallback = std::function<void(bool ok, const std::string& error)>;

  virtual ~IRealtimeDatabase() = default;
  // `path` is the node's names joined by "/"; a name that is empty, "." or "..", or
  // holds a character outside [A-Za-z0-9_-.] fails the call (reported, nothing read).
  virtual void ReadOnce(const std::string& path, ReadCallback done) = 0;
  // Each entry becomes (or replaces) a text child of the node.
  virtual void UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                              UpdateCallback done) = 0;
};

// A path of safe node names, or an empty list when one name is not safe.
std::vector<std::string> SplitDatabasePath(const std::string& path);

// The tree in a folder: a node's text children live in "<node>.json" (a JSON object of
// texts), its child nodes in the folder "<node>/". Writes go to a temporary file that
// is then renamed over the old one, so a reader (or a kill) never sees half a node.
class LocalFolderRealtimeDatabase : public IRealtimeDatabase {
 public:
  LocalFolderRealtimeDatabase(std::filesystem::path folder, MainThreadQueue& mainThread);
  void ReadOnce(const std::string& path, ReadCallback done) override;
  void UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                      UpdateCallback done) override;

  // The same, answered at once (the bench and tools).
  RealtimeReadResult ReadNow(const std::string& path) const;
  bool UpdateNow(const std::string& path, const std::map<std::string, std::string>& values, std::string& error);

 private:
  std::filesystem::path _folder;
  MainThreadQueue& _mainThread;
};

class HttpRealtimeDatabase : public IRealtimeDatabase {
 public:
  // `baseUrl` without a trailing slash; an empty `token` sends no Authorization header.
  HttpRealtimeDatabase(IWebRequests& web, std::string baseUrl, std::string token, float timeoutSeconds = 15.0f);
  void ReadOnce(const std::string& path, ReadCallback done) override;
  void UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                      UpdateCallback done) override;

 private:
  std::string NodeUrl(const std::vector<std::string>& names) const;

  IWebRequests& _web;
  std::string _baseUrl;
  std::string _token;
  float _timeoutSeconds;
};

}  // namespace engine

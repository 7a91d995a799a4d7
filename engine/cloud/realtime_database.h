#pragma once
// A JSON tree database of the kind the cloud save keeps its copies in: read a node once
// as JSON text, or set some text children of a node, leaving its other children as they
// are. Completions always arrive on the main thread, never inside the call.
//
// Two back ends: a hosted tree over HTTP (GET / PATCH of "<base>/<path>.json", a bearer
// token from the settings) and a tree kept in a local folder, through which two data
// folders of one machine share their copies.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue;
class IWebRequests;
class WorkerThreads;
struct WebRequestOptions;

// Bounds of a node, the same for both back ends: a read larger than kMaxNodeBytes fails
// (hosted) or leaves out what lies past the bound (local folder, logged), and a write
// that would make the node larger is refused.
struct RealtimeNodeBounds {
  static constexpr std::uint64_t kMaxNodeBytes = 16u << 20;
  // A local read looks at no more folder entries, nor deeper folder levels below the
  // node, than these: the tree of a user holds a few devices of one level each.
  static constexpr std::size_t kMaxFolderEntries = 4096;
  static constexpr int kMaxFolderDepth = 8;
};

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
  // The address later calls go to; a tree without one (a folder) keeps where it is.
  virtual void SetDatabaseUrl(const std::string& /*url*/) {}
};

// A path of safe node names, or an empty list when one name is not safe.
std::vector<std::string> SplitDatabasePath(const std::string& path);

// The tree in a folder: a node's text children live in "<node>.json" (a JSON object of
// texts), its child nodes in the folder "<node>/". Writes replace a node's file whole,
// so a reader (or a kill) never sees half a node. Reads and writes run on worker
// threads, so a frame never waits on the disk. The folder is outside data: a read keeps
// to RealtimeNodeBounds and follows no symbolic link; what it leaves out is logged.
class LocalFolderRealtimeDatabase : public IRealtimeDatabase {
 public:
  LocalFolderRealtimeDatabase(std::filesystem::path folder, MainThreadQueue& mainThread);
  // Ends a read under way early and waits for the workers.
  ~LocalFolderRealtimeDatabase() override;
  LocalFolderRealtimeDatabase(const LocalFolderRealtimeDatabase&) = delete;
  LocalFolderRealtimeDatabase& operator=(const LocalFolderRealtimeDatabase&) = delete;

  void ReadOnce(const std::string& path, ReadCallback done) override;
  void UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                      UpdateCallback done) override;

  // The same, answered at once on the calling thread (the bench and tools).
  RealtimeReadResult ReadNow(const std::string& path) const;
  bool UpdateNow(const std::string& path, const std::map<std::string, std::string>& values, std::string& error);

 private:
  // `notes` gathers what the read left out, for the log.
  RealtimeReadResult Read(const std::string& path, std::vector<std::string>& notes) const;

  std::filesystem::path _folder;
  MainThreadQueue& _mainThread;
  std::atomic<bool> _stopping{false};
  // A write reads, changes and replaces its node's file.
  std::mutex _writeMutex;
  std::unique_ptr<WorkerThreads> _workers;
};

// The hosted tree. The token is a secret: it goes only to an https address (or to a
// loopback address, for local testing), a database whose address breaks that rule fails
// every request without sending it, and the token is never written to the log.
// Redirects are followed only within the configured origin, so the save never goes
// elsewhere.
class HttpRealtimeDatabase : public IRealtimeDatabase {
 public:
  // `baseUrl` without a trailing slash; an empty `token` sends no Authorization header.
  HttpRealtimeDatabase(IWebRequests& web, std::string baseUrl, std::string token, float timeoutSeconds = 15.0f);
  // Why the requests are refused before they are sent; empty when they go.
  const std::string& Refusal() const { return _refusal; }
  // The same rules as at construction; an address already in use changes nothing.
  void SetDatabaseUrl(const std::string& url) override;
  void ReadOnce(const std::string& path, ReadCallback done) override;
  void UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                      UpdateCallback done) override;

 private:
  std::string NodeUrl(const std::vector<std::string>& names) const;
  // The options shared by both requests; `refusal` says why it is not sent (a bad path
  // or address), and such a request carries no token.
  WebRequestOptions Request(const std::vector<std::string>& names, const std::string& path, std::string& refusal) const;

  IWebRequests& _web;
  std::string _baseUrl;
  std::string _token;
  float _timeoutSeconds;
  std::string _refusal;
};

}  // namespace engine

/*
 * Reads and updates nodes of a JSON tree kept in a local folder or behind an HTTP address. Both
 * back ends first split the path into checked names, which then serve unchanged as file names or
 * URL parts. A local read walks files and folders recursively under one shared budget, and a local
 * update merges into a single file under a mutex. The asynchronous local calls run on a worker and
 * post their outcome to the main thread queue. The HTTP calls hand a request to the web layer and
 * report refusals through the same completion as answers.
 */
#include "engine/cloud/realtime_database.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/app/main_thread_queue.h"
#include "engine/app/worker_threads.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/web/web_requests.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Excluding '/', '\', ':' and '%' lets a name go into a file path or URL without escaping. At 200
// characters, the added ".json" makes 205, within the 255 that common file systems allow.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string BadPath(const std::string& path) { return "bad database path '" + path + "'"; }

constexpr std::size_t kMaxNotes = 8;

// One read's walk of the folder: what it has spent of the bounds, and what it left out.
struct FolderWalk {
  // Refers to the database's own flag, so a walk already under way sees it change.
  const std::atomic<bool>& stopping;
  std::vector<std::string>& notes;
  // Counted over the whole walk, not per folder, as are `bytes` and `leftOut`.
  std::size_t entries = 0;
  std::uint64_t bytes = 0;
  std::size_t leftOut = 0;
  bool full = false;  // the entry bound is reached: nothing more is looked at

  // Keeps counting after the notes are full, so that Read can report how many more there were.
  void LeaveOut(const fs::path& what, const std::string& why) {
    if (++leftOut <= kMaxNotes) notes.push_back(what.string() + " left out: " + why);
  }
};

std::string Bytes(std::uint64_t n) { return std::to_string(n) + " bytes"; }

// The node's text children from "<node>.json" into `out`.
bool ReadLeaves(const fs::path& file, FolderWalk& walk, json& out, std::string& error) {
  std::error_code ec;
  // symlink_status describes the link itself; plain status would describe its target and hide the
  // link.
  const auto status = fs::symlink_status(file, ec);
  if (fs::is_symlink(status)) {
    walk.LeaveOut(file, "a symbolic link is not followed");
    return true;
  }
  // A missing file is no error: a node may consist of child nodes alone, and `out` then stays
  // null.
  if (!fs::is_regular_file(status)) return true;
  const std::uint64_t size = fs::file_size(file, ec);
  // The bound covers the whole read: once 10 MiB have been taken from other nodes, 6 of the 16 MiB
  // are left for this file.
  const std::uint64_t room = RealtimeNodeBounds::kMaxNodeBytes - walk.bytes;
  if (ec || size > room) {
    walk.LeaveOut(file, Bytes(size) + ", over the read's bound of " + Bytes(RealtimeNodeBounds::kMaxNodeBytes));
    return true;
  }
  // The limit is passed again because the file can grow between the size check and the read.
  auto text = Files::ReadTextLimited(file.string(), room);
  if (!text) {
    error = file.string() + " " + text.Error().reason;
    return false;
  }
  walk.bytes += text->size();
  // With exceptions turned off, bad JSON comes back as a discarded value. It fails the whole read,
  // whereas UpdateNow starts afresh from such a file.
  json leaves = json::parse(*text, nullptr, false);
  if (leaves.is_discarded() || !leaves.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  out = std::move(leaves);
  return true;
}

// The node's value: its text children from "<node>.json", then its child nodes.
bool ReadNode(const fs::path& node, int depth, FolderWalk& walk, json& out, std::string& error) {
  out = json(nullptr);
  // Asked once per node, so shutdown does not have to wait for a whole tree. Relaxed order is
  // enough because the flag guards no other data.
  if (walk.stopping.load(std::memory_order_relaxed)) {
    error = "stopped: the game is shutting down";
    return false;
  }
  // += appends to the last name without a separator. Replacing the extension instead would turn
  // the node "v1.2" into "v1.json", as names may hold dots.
  fs::path file = node;
  file += ".json";
  if (!ReadLeaves(file, walk, out, error)) return false;
  std::error_code ec;
  const auto status = fs::symlink_status(node, ec);
  if (fs::is_symlink(status)) {
    walk.LeaveOut(node, "a symbolic link is not followed");
    return true;
  }
  // Once the entry bound is reached, nodes already listed still get their text children read
  // above, but no further folder is opened.
  if (!fs::is_directory(status) || walk.full) return true;
  // The requested node has depth 0. A node at depth 8 still gives its text children; only its
  // folder is left out.
  if (depth >= RealtimeNodeBounds::kMaxFolderDepth) {
    walk.LeaveOut(node, "deeper than " + std::to_string(RealtimeNodeBounds::kMaxFolderDepth) + " folder levels");
    return true;
  }
  // Names first, in order, so a bound leaves out the same entries on every read.
  std::vector<std::string> names;
  for (fs::directory_iterator it(node, ec), end; !ec && it != end; it.increment(ec)) {
    // Counts entries that are skipped below as well, so a folder full of unrelated files also uses
    // up the budget.
    if (++walk.entries > RealtimeNodeBounds::kMaxFolderEntries) {
      walk.full = true;
      walk.LeaveOut(node, "more than " + std::to_string(RealtimeNodeBounds::kMaxFolderEntries) +
                              " folder entries in one read; the rest");
      break;
    }
    std::string name = it->path().filename().string();
    const auto entryStatus = it->symlink_status(ec);
    if (fs::is_symlink(entryStatus)) {
      walk.LeaveOut(it->path(), "a symbolic link is not followed");
      continue;
    }
    if (fs::is_regular_file(entryStatus)) {
      if (it->path().extension() != ".json") continue;
      // "a.json" and the folder "a" are two halves of one child, so both yield the name "a" and
      // the duplicate is removed after sorting.
      name = it->path().stem().string();
    } else if (!fs::is_directory(entryStatus)) {
      continue;
    }
    if (IsSafeName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const auto& name : names) {
    // A text child in the node's own file wins over a child node of the same name.
    if (out.is_object() && out.contains(name)) continue;
    json child;
    if (!ReadNode(node / name, depth + 1, walk, child, error)) return false;
    // A child that holds nothing is omitted, so an empty folder reads the same as one that does
    // not exist.
    if (child.is_null()) continue;
    // Still null when the node has no file of its own; it becomes an object only once there is a
    // child to hold.
    if (!out.is_object()) out = json::object();
    out[name] = std::move(child);
  }
  return true;
}

// The node's place below the root, or nothing (with `error`) when a folder on the way
// is a symbolic link: the tree never reaches outside its folder.
std::optional<fs::path> NodePath(const fs::path& root, const std::vector<std::string>& names, std::string& error) {
  fs::path node = root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    node /= names[i];
    std::error_code ec;
    // The last name is left to the callers, which check it themselves: for "a/b" this loop tests
    // "a", while ReadNode tests the folder "b" and the file "b.json". The root itself is not
    // tested.
    if (i + 1 < names.size() && fs::is_symlink(fs::symlink_status(node, ec))) {
      error = node.string() + " is a symbolic link, not followed";
      return std::nullopt;
    }
  }
  return node;
}

void LogNotes(const std::vector<std::string>& notes, const std::string& path) {
  for (const auto& note : notes) Log::Warning("LocalFolderRealtimeDatabase: reading '" + path + "': " + note);
}

}  // namespace

// The added '/' closes the last name through the same branch as the others: "a/b" gives a and b.
// An empty path, "/a", "a/" and "a//b" all produce an empty name and so an empty list, which
// callers take as a bad path.
std::vector<std::string> SplitDatabasePath(const std::string& path) {
  std::vector<std::string> names;
  std::string name;
  for (char c : path + "/") {
    if (c != '/') {
      name += c;
      continue;
    }
    if (!IsSafeName(name)) return {};
    names.push_back(std::move(name));
    // A moved-from string has unspecified content, so it is emptied before the next name is
    // collected.
    name.clear();
  }
  return names;
}

LocalFolderRealtimeDatabase::LocalFolderRealtimeDatabase(fs::path folder, MainThreadQueue& mainThread)
    : _folder(std::move(folder)), _mainThread(mainThread), _workers(std::make_unique<WorkerThreads>()) {}

// The flag must be set before joining, or a long read would run to its end first. Jobs on the
// workers use `this`, so they have to finish before the members go; the callbacks they post carry
// their own data and do not need the database. An update does not look at the flag.
LocalFolderRealtimeDatabase::~LocalFolderRealtimeDatabase() {
  _stopping.store(true);
  _workers->JoinAll();
}

// `ok` turns true only at the very end, so each early return is a failure with its reason in
// `error`.
RealtimeReadResult LocalFolderRealtimeDatabase::Read(const std::string& path, std::vector<std::string>& notes) const {
  RealtimeReadResult result;
  const auto names = SplitDatabasePath(path);
  if (names.empty()) {
    result.error = BadPath(path);
    return result;
  }
  const auto node = NodePath(_folder, names, result.error);
  if (!node) return result;
  FolderWalk walk{_stopping, notes};
  json value;
  if (!ReadNode(*node, 0, walk, value, result.error)) return result;
  // With 11 entries left out, the first 8 have a note each and this line says "and 3 more left
  // out".
  if (walk.leftOut > kMaxNotes) notes.push_back("and " + std::to_string(walk.leftOut - kMaxNotes) + " more left out");
  result.ok = true;
  result.json = value.dump();
  return result;
}

RealtimeReadResult LocalFolderRealtimeDatabase::ReadNow(const std::string& path) const {
  std::vector<std::string> notes;
  RealtimeReadResult result = Read(path, notes);
  LogNotes(notes, path);
  return result;
}

bool LocalFolderRealtimeDatabase::UpdateNow(const std::string& path, const std::map<std::string, std::string>& values,
                                            std::string& error) {
  const auto names = SplitDatabasePath(path);
  if (names.empty()) {
    error = BadPath(path);
    return false;
  }
  // Every key is checked before the disk is touched, so one bad key leaves the whole update
  // undone.
  for (const auto& [key, value] : values) {
    if (!IsSafeName(key)) {
      error = "bad child name '" + key + "'";
      return false;
    }
  }
  const auto node = NodePath(_folder, names, error);
  if (!node) return false;
  fs::path file = *node;
  file += ".json";
  // Held from reading the old file to replacing it. Otherwise two updates of one node could both
  // start from the same content, and the later write would drop the earlier one's children.
  std::lock_guard lock(_writeMutex);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  json leaves = json::object();
  // The target of a link is not merged in: the node then starts from an empty object.
  if (!fs::is_symlink(fs::symlink_status(file, ec))) {
    // A damaged node is replaced by the new children rather than left blocking every write.
    if (auto text = Files::ReadTextLimited(file.string(), RealtimeNodeBounds::kMaxNodeBytes)) {
      json old = json::parse(*text, nullptr, false);
      if (old.is_object()) leaves = std::move(old);
    }
  }
  // Merges by key: {"a":"1","b":"2"} updated with b = "3" becomes {"a":"1","b":"3"}.
  for (const auto& [key, value] : values) leaves[key] = value;
  const std::string text = leaves.dump();
  // Measured on the merged text before writing, so a refused update leaves the old file as it was.
  if (text.size() > RealtimeNodeBounds::kMaxNodeBytes) {
    error = file.string() + " would be " + Bytes(text.size()) + ", over the node's bound of " +
            Bytes(RealtimeNodeBounds::kMaxNodeBytes);
    return false;
  }
  // A symbolic link in the node's place is replaced, never written through.
  if (auto written = Files::WriteFile(file.string(), text); !written) {
    error = file.string() + ": " + written.Error().reason;
    return false;
  }
  return true;
}

void LocalFolderRealtimeDatabase::ReadOnce(const std::string& path, ReadCallback done) {
  _workers->Start([this, path, done = std::move(done)]() mutable {
    auto notes = std::make_shared<std::vector<std::string>>();
    RealtimeReadResult result = Read(path, *notes);
    // Logged on the main thread, where the log's listeners live.
    _mainThread.Post([done = std::move(done), result = std::move(result), notes, path] {
      LogNotes(*notes, path);
      if (done) done(result);
    });
  });
}

void LocalFolderRealtimeDatabase::UpdateChildren(const std::string& path,
                                                 const std::map<std::string, std::string>& values,
                                                 UpdateCallback done) {
  // Path and values are copied because the caller's references may be gone by the time the worker
  // runs. `mutable` lets the callback be moved on into the posted task.
  _workers->Start([this, path, values, done = std::move(done)]() mutable {
    std::string error;
    const bool ok = UpdateNow(path, values, error);
    _mainThread.Post([done = std::move(done), ok, error = std::move(error)] {
      if (done) done(ok, error);
    });
  });
}

HttpRealtimeDatabase::HttpRealtimeDatabase(IWebRequests& web, std::string baseUrl, std::string token,
                                           float timeoutSeconds)
    : _web(web), _token(std::move(token)), _timeoutSeconds(timeoutSeconds) {
  // Needs _token in place, since whether an address is refused depends on there being a token.
  SetDatabaseUrl(baseUrl);
}

void HttpRealtimeDatabase::SetDatabaseUrl(const std::string& url) {
  std::string trimmed = url;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  // An empty address does not return here: _baseUrl starts out empty, and leaving early would keep
  // it without a refusal.
  if (trimmed == _baseUrl && !_baseUrl.empty()) return;
  _baseUrl = std::move(trimmed);
  // Lets a good address lift the refusal that an earlier one caused.
  _refusal.clear();
  const auto origin = OriginOf(_baseUrl);
  if (!origin)
    _refusal = "the database address '" + _baseUrl + "' is not an http or https address";
  else if (!_token.empty() && origin->scheme != "https" && !origin->IsLoopback())
    _refusal = "the token goes only over https (or to this machine); " + origin->Text() + " is refused";
  if (!_refusal.empty()) Log::Error("HttpRealtimeDatabase: " + _refusal);
}

// The names {"users", "7"} give "<base>/users/7.json".
std::string HttpRealtimeDatabase::NodeUrl(const std::vector<std::string>& names) const {
  std::string url = _baseUrl;
  for (const auto& n : names) url += "/" + n;
  return url + ".json";
}

WebRequestOptions HttpRealtimeDatabase::Request(const std::vector<std::string>& names, const std::string& path,
                                                std::string& refusal) const {
  // A bad path is reported ahead of a refused address.
  refusal = names.empty() ? BadPath(path) : _refusal;
  WebRequestOptions options;
  // A refused request still answers on the main thread, like every other outcome.
  options.url = refusal.empty() ? NodeUrl(names) : "invalid:";
  options.timeoutSeconds = _timeoutSeconds;
  options.maxBodyBytes = RealtimeNodeBounds::kMaxNodeBytes;
  options.redirectsWithinOrigin = true;
  // Added only when the request may go, so a refused one never carries the token.
  if (refusal.empty() && !_token.empty()) options.headers.emplace_back("Authorization", "Bearer " + _token);
  return options;
}

namespace {

// Why a request failed, for the log: never the token, which is in no address or error.
std::string FailureOf(const WebRequestResult& r, float timeoutSeconds) {
  // The server answered, so the status code is the reason; the rest deals with requests that got
  // no answer.
  if (!r.networkError) return "HTTP " + std::to_string(r.statusCode);
  std::string reason = "no answer: " + r.error;
  if (r.error.find("timed out") != std::string::npos) {
    char limit[32];
    // %g prints 15 for 15.0, where std::to_string would print 15.000000.
    std::snprintf(limit, sizeof limit, "%g", static_cast<double>(timeoutSeconds));
    reason += std::string(" (the request's limit is ") + limit + " s)";
  }
  return reason;
}

}  // namespace

void HttpRealtimeDatabase::ReadOnce(const std::string& path, ReadCallback done) {
  std::string refusal;
  WebRequestOptions options = Request(SplitDatabasePath(path), path, refusal);
  options.method = EHttpMethod::Get;
  // Captures copies and not `this`, so the completion does not depend on this object still
  // existing.
  options.onComplete = [done = std::move(done), refusal, timeout = _timeoutSeconds](const WebRequestResult& r) {
    RealtimeReadResult result;
    // Looked at before the result, because a refused request also fails on its "invalid:" address,
    // and that error would hide the real reason.
    if (!refusal.empty()) {
      result.error = refusal;
    } else if (!r.IsHttpSuccess()) {
      result.error = FailureOf(r, timeout);
    } else {
      result.ok = true;
      // An empty body is turned into "null", the text for a node that holds nothing. Any other
      // body is passed on unparsed.
      result.json = r.body.empty() ? "null" : r.body;
    }
    if (done) done(result);
  };
  _web.Send(std::move(options));
}

void HttpRealtimeDatabase::UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                                          UpdateCallback done) {
  json body = json::object();
  for (const auto& [key, value] : values) body[key] = value;
  std::string refusal;
  WebRequestOptions options = Request(SplitDatabasePath(path), path, refusal);
  options.method = EHttpMethod::Patch;
  options.body = body.dump();
  options.headers.emplace_back("Content-Type", "application/json");
  options.onComplete = [done = std::move(done), refusal, timeout = _timeoutSeconds](const WebRequestResult& r) {
    if (!done) return;
    // Same order as in ReadOnce: the refusal comes before whatever the unusable address reported.
    if (!refusal.empty()) return done(false, refusal);
    if (!r.IsHttpSuccess()) return done(false, FailureOf(r, timeout));
    done(true, {});
  };
  _web.Send(std::move(options));
}

}  // namespace engine

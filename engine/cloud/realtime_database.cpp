#include "engine/cloud/realtime_database.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/app/main_thread_queue.h"
#include "engine/web/web_requests.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool IsSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string BadPath(const std::string& path) { return "bad database path '" + path + "'"; }

bool ReadText(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

// The node's value: its text children from "<node>.json", then its child nodes.
bool ReadNode(const fs::path& node, json& out, std::string& error) {
  out = json(nullptr);
  fs::path file = node;
  file += ".json";
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    std::string text;
    if (!ReadText(file, text)) {
      error = "cannot read " + file.string();
      return false;
    }
    json leaves = json::parse(text, nullptr, false);
    if (leaves.is_discarded() || !leaves.is_object()) {
      error = file.string() + " is not a JSON object";
      return false;
    }
    out = std::move(leaves);
  }
  if (fs::is_directory(node, ec)) {
    for (const auto& entry : fs::directory_iterator(node, ec)) {
      std::string name = entry.path().filename().string();
      if (entry.is_regular_file(ec)) {
        if (entry.path().extension() != ".json") continue;
        name = entry.path().stem().string();
      } else if (!entry.is_directory(ec)) {
        continue;
      }
      if (!IsSafeName(name) || (out.is_object() && out.contains(name))) continue;
      json child;
      if (!ReadNode(node / name, child, error)) return false;
      if (child.is_null()) continue;
      if (!out.is_object()) out = json::object();
      out[name] = std::move(child);
    }
  }
  return true;
}

}  // namespace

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
    name.clear();
  }
  return names;
}

LocalFolderRealtimeDatabase::LocalFolderRealtimeDatabase(fs::path folder, MainThreadQueue& mainThread)
    : _folder(std::move(folder)), _mainThread(mainThread) {}

RealtimeReadResult LocalFolderRealtimeDatabase::ReadNow(const std::string& path) const {
  RealtimeReadResult result;
  const auto names = SplitDatabasePath(path);
  if (names.empty()) {
    result.error = BadPath(path);
    return result;
  }
  fs::path node = _folder;
  for (const auto& n : names) node /= n;
  json value;
  if (!ReadNode(node, value, result.error)) return result;
  result.ok = true;
  result.json = value.dump();
  return result;
}

bool LocalFolderRealtimeDatabase::UpdateNow(const std::string& path, const std::map<std::string, std::string>& values,
                                            std::string& error) {
  const auto names = SplitDatabasePath(path);
  if (names.empty()) {
    error = BadPath(path);
    return false;
  }
  for (const auto& [key, value] : values) {
    if (!IsSafeName(key)) {
      error = "bad child name '" + key + "'";
      return false;
    }
  }
  fs::path node = _folder;
  for (const auto& n : names) node /= n;
  fs::path file = node;
  file += ".json";
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  json leaves = json::object();
  std::string text;
  if (fs::is_regular_file(file, ec) && ReadText(file, text)) {
    json old = json::parse(text, nullptr, false);
    // A damaged node is replaced by the new children rather than left blocking every write.
    if (old.is_object()) leaves = std::move(old);
  }
  for (const auto& [key, value] : values) leaves[key] = value;
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << leaves.dump();
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

void LocalFolderRealtimeDatabase::ReadOnce(const std::string& path, ReadCallback done) {
  RealtimeReadResult result = ReadNow(path);
  _mainThread.Post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

void LocalFolderRealtimeDatabase::UpdateChildren(const std::string& path,
                                                 const std::map<std::string, std::string>& values,
                                                 UpdateCallback done) {
  std::string error;
  const bool ok = UpdateNow(path, values, error);
  _mainThread.Post([done = std::move(done), ok, error = std::move(error)] {
    if (done) done(ok, error);
  });
}

HttpRealtimeDatabase::HttpRealtimeDatabase(IWebRequests& web, std::string baseUrl, std::string token,
                                           float timeoutSeconds)
    : _web(web), _baseUrl(std::move(baseUrl)), _token(std::move(token)), _timeoutSeconds(timeoutSeconds) {
  while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
}

std::string HttpRealtimeDatabase::NodeUrl(const std::vector<std::string>& names) const {
  std::string url = _baseUrl;
  for (const auto& n : names) url += "/" + n;
  return url + ".json";
}

void HttpRealtimeDatabase::ReadOnce(const std::string& path, ReadCallback done) {
  const auto names = SplitDatabasePath(path);
  WebRequestOptions options;
  if (names.empty()) {
    // Still answered on the main thread, like every other outcome.
    options.url = "invalid:";
  } else {
    options.url = NodeUrl(names);
  }
  options.method = EHttpMethod::Get;
  options.timeoutSeconds = _timeoutSeconds;
  if (!_token.empty()) options.headers.emplace_back("Authorization", "Bearer " + _token);
  const bool badPath = names.empty();
  options.onComplete = [done = std::move(done), badPath, path](const WebRequestResult& r) {
    RealtimeReadResult result;
    if (badPath) {
      result.error = BadPath(path);
    } else if (r.networkError) {
      result.error = "no answer: " + r.error;
    } else if (!r.IsHttpSuccess()) {
      result.error = "HTTP " + std::to_string(r.statusCode);
    } else {
      result.ok = true;
      result.json = r.body.empty() ? "null" : r.body;
    }
    if (done) done(result);
  };
  _web.Send(std::move(options));
}

void HttpRealtimeDatabase::UpdateChildren(const std::string& path, const std::map<std::string, std::string>& values,
                                          UpdateCallback done) {
  const auto names = SplitDatabasePath(path);
  json body = json::object();
  for (const auto& [key, value] : values) body[key] = value;
  WebRequestOptions options;
  options.url = names.empty() ? "invalid:" : NodeUrl(names);
  options.method = EHttpMethod::Patch;
  options.body = body.dump();
  options.timeoutSeconds = _timeoutSeconds;
  options.headers.emplace_back("Content-Type", "application/json");
  if (!_token.empty()) options.headers.emplace_back("Authorization", "Bearer " + _token);
  const bool badPath = names.empty();
  options.onComplete = [done = std::move(done), badPath, path](const WebRequestResult& r) {
    if (!done) return;
    if (badPath) return done(false, BadPath(path));
    if (r.networkError) return done(false, "no answer: " + r.error);
    if (!r.IsHttpSuccess()) return done(false, "HTTP " + std::to_string(r.statusCode));
    done(true, {});
  };
  _web.Send(std::move(options));
}

}  // namespace engine

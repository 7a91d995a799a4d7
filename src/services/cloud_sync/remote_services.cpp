/*
 * Talks to the two outside services of the cloud save. On the database side, saves gather in one
 * map that is emptied into one update at a time; a finished update sends what gathered meanwhile,
 * a failed one is put back and retried. A device's pushes are held until its entry is known to
 * contain progress, and Initialize has to come first to set the node. On the account side, one
 * small record in the preference store decides each sign-in, and a successful one also asks for
 * the account's picture.
 */
#include "services/cloud_sync/remote_services.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/cloud/realtime_database.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"
#include "storage/player_records.h"

namespace services {

void CloudDatabaseController::Initialize(const std::string& databaseUrl, const std::string& userTable,
                                         const std::string& userId) {
  if (!databaseUrl.empty()) _database.SetDatabaseUrl(databaseUrl);
  const std::string reference = userTable + "/" + userId;
  // What is known of the entries belongs to one user's node; under another node each device has to
  // show its progress again. Repeating the same node keeps it.
  if (reference != _databaseReference) _entriesWithProgress.clear();
  _databaseReference = reference;
}

void CloudDatabaseController::NoteEntriesWithProgress(const std::string& node) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is no
  // object and so ends here.
  const auto j = nlohmann::json::parse(node, nullptr, false);
  if (!j.is_object()) return;
  // Names are added and none removed, so a device once noted stays open for pushes until the node
  // changes.
  for (const auto& [device, entry] : j.items())
    if (entry.is_object() && entry.contains(storage::PlayerProgressStorage::StorageKey))
      _entriesWithProgress.insert(device);
}

void CloudDatabaseController::Load(std::function<void(const std::optional<std::string>&)> onLoaded,
                                   std::function<void(const std::string& error)> onFailed) {
  _database.ReadOnce(_databaseReference, [this, onLoaded = std::move(onLoaded),
                                          onFailed = std::move(onFailed)](const engine::RealtimeReadResult& r) {
    if (!r.ok) {
      if (onFailed) return onFailed(r.error);
      engine::Log::Error("Cloud save: the cloud copy could not be read: " + r.error);
    }
    std::optional<std::string> text;
    if (r.ok && r.json != "null" && !r.json.empty()) {
      text = r.json;
      NoteEntriesWithProgress(r.json);
      // What was saved while the read ran goes now that the entry is known to be whole.
      if (!_isUpdating && !_updatedValues.empty() && _entriesWithProgress.contains(_heldDevice))
        SendUpdatedValues(_heldDevice);
    }
    if (onLoaded) onLoaded(text);
  });
}

void CloudDatabaseController::Save(const std::string& deviceId, const std::map<std::string, std::string>& syncData) {
  // Keys go in one by one: for a device already known to hold progress and nothing in flight, the
  // first of three keys leaves at once and the other two wait for that update to finish, then go
  // together.
  for (const auto& [key, value] : syncData) AddToSending(deviceId, key, value);
}

void CloudDatabaseController::Save(const std::string& deviceId, const std::string& key, const std::string& value) {
  AddToSending(deviceId, key, value);
}

void CloudDatabaseController::AddToSending(const std::string& deviceId, const std::string& key,
                                           const std::string& value) {
  _updatedValues[key] = value;
  // Marked before the test below, so the push that carries the progress also releases what was
  // held before it.
  if (key == storage::PlayerProgressStorage::StorageKey) _entriesWithProgress.insert(deviceId);
  if (!_entriesWithProgress.contains(deviceId)) {
    // Load uses this name to send the held values once a read finds progress in the entry.
    _heldDevice = deviceId;
    return;
  }
  if (!_isUpdating) SendUpdatedValues(deviceId);
}

void CloudDatabaseController::SendUpdatedValues(const std::string& deviceId) {
  _isUpdating = true;
  std::map<std::string, std::string> sending;
  // The swap leaves the map empty for saves made while this update runs; the callback keeps its
  // own copy to put back on failure.
  sending.swap(_updatedValues);
  _database.UpdateChildren(
      _databaseReference + "/" + deviceId, sending, [this, deviceId, sending](bool ok, const std::string& error) {
        if (!ok) {
          // What was saved meanwhile is newer than what failed, and goes in its place.
          for (const auto& [key, value] : sending) _updatedValues.try_emplace(key, value);
          engine::Log::Warning("Cloud save: a push was not stored (" + error + "); trying again in " +
                               std::to_string(static_cast<int>(_retry.NextWait())) + " s");
          // _isUpdating stays true through the wait, so saves only gather and cannot start a
          // second update. The waits run 2, 4, 8, 16 and 32 seconds, then 60, as 64 is over the
          // cap.
          _retry.After([this, deviceId] { SendUpdatedValues(deviceId); });
          return;
        }
        _retry.Reset();
        _isUpdating = false;
        if (!_updatedValues.empty()) SendUpdatedValues(deviceId);
      });
}

const codec::Record<SocialAccountController::Saved>& SocialAccountController::SavedCodec() {
  static const auto& codec = *new auto(
      codec::Record<Saved>(codec::Rules::Saved).Field("userId", &Saved::userId).Field("signedIn", &Saved::signedIn));
  return codec;
}

SocialAccountController::Saved SocialAccountController::Read() const {
  Saved saved;
  // A text that does not read signs nobody in.
  codec::ReadInto(SavedCodec(), _store.GetString(StoreKey), saved);
  return saved;
}

void SocialAccountController::Write(const Saved& saved) { _store.SetString(StoreKey, SavedCodec().WriteText(saved)); }

AccountCallbackModel SocialAccountController::SignedInAnswer() {
  const Saved saved = Read();
  if (saved.signedIn && !saved.userId.empty()) {
    GetUserAvatar(saved.userId);
    return AccountCallbackModel(saved.userId, std::string(), false);
  }
  // The id here is an empty string, not nothing, so a caller has to ask IsError rather than
  // whether an id is present.
  return AccountCallbackModel(std::string(),
                              std::string("Is Initialized True, Is logged in ") + (saved.signedIn ? "True" : "False") +
                                  ", Token us null " + (saved.userId.empty() ? "True" : "False"),
                              false);
}

void SocialAccountController::TryAutoLogin(Callback accountCallback) {
  const AccountCallbackModel answer = SignedInAnswer();
  // Asked only while the player counts as connected: nobody signed in then is a fault.
  if (answer.IsError()) engine::Log::Error("Cloud save: the silent sign-in found no account: " + answer.Error());
  if (accountCallback) accountCallback(answer);
}

void SocialAccountController::Login(Callback onCallback) {
  // Nobody signed in yet is the ordinary start of a sign-in, no fault to report.
  {
    const AccountCallbackModel answer = SignedInAnswer();
    if (!answer.IsError() && !answer.IsCancelled()) {
      if (onCallback) onCallback(answer);
      return;
    }
    Saved saved = Read();
    // An id kept from an earlier sign-in goes before the configured name, which matters after
    // LogOut, as that clears just the flag.
    if (saved.userId.empty()) saved.userId = _accountUserId;
    if (saved.userId.empty()) {
      if (onCallback) onCallback(AccountCallbackModel(std::nullopt, "no account name is configured", false));
      return;
    }
    saved.signedIn = true;
    Write(saved);
    GetUserAvatar(saved.userId);
    if (onCallback) onCallback(AccountCallbackModel(saved.userId, std::string(), false));
  }
}

SocialAccountController::~SocialAccountController() {
  // The completion handler captures this, so a request still running must not outlive the
  // controller.
  if (_pictureRequest) _pictureRequest->Abort();
}

void SocialAccountController::Dispose() {
  if (_pictureRequest) _pictureRequest->Abort();
  _pictureRequest.reset();
  OnAvatarReceived.Clear();
}

void SocialAccountController::SetPictureSource(engine::IWebRequests* web, std::string socialPath, std::string folder) {
  _web = web;
  _socialPath = std::move(socialPath);
  if (!_socialPath.empty() && _socialPath.back() != '/') _socialPath += '/';
  _pictureFolder = std::move(folder);
}

namespace {

// A user id as one path segment: letters, digits and "-._~" as they are, the rest escaped.
std::string PathSegment(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because isalnum is undefined for most negative values and the shift below has to
  // give 0 to 15.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // A space, 0x20, becomes %20: the high half picks the 2, the low half the 0.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool IsPng(const std::string& body) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  return body.size() > 8 && body.compare(0, 8, kSignature, 8) == 0;
}

}  // namespace

void SocialAccountController::GetUserAvatar(const std::string& userId) {
  if (!_web || _socialPath.empty() || _pictureFolder.empty()) {
    // Raised before the sign-in callback, as SignedInAnswer and Login both come here first.
    OnAvatarReceived.Raise(AvatarSprite);
    return;
  }
  if (_pictureRequest) _pictureRequest->Abort();
  engine::WebRequestOptions request;
  request.url = _socialPath + PathSegment(userId) + PicturePath + PictureType;
  request.maxBodyBytes = kMaxPictureBytes;
  request.timeoutSeconds = 20.0f;
  request.onComplete = [this, url = request.url](const engine::WebRequestResult& result) {
    _pictureRequest.reset();
    // An answer without a picture is dropped; the avatar keeps what it shows.
    if (!result.IsHttpSuccess() || !IsPng(result.body)) {
      engine::Log::Warning("Cloud save: " + url + " gave no picture");
      return;
    }
    std::error_code ec;
    // The error code keeps a file system error from throwing; a folder that could not be made
    // shows up as a failed write below.
    std::filesystem::create_directories(_pictureFolder, ec);
    const std::filesystem::path file = std::filesystem::path(_pictureFolder) / "account_avatar.png";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(result.body.data(), static_cast<std::streamsize>(result.body.size()));
    if (!out) {
      engine::Log::Warning("Cloud save: the account picture could not be kept in " + file.string());
      return;
    }
    // Closed before the event, so a listener that opens the file does not find data still waiting
    // in the stream's buffer.
    out.close();
    std::filesystem::path sprite = file;
    // The event carries a name without extension, in the form of AvatarSprite:
    // "pics/account_avatar.png" goes out as "pics/account_avatar".
    sprite.replace_extension();
    OnAvatarReceived.Raise(sprite.string());
  };
  _pictureRequest = _web->Send(std::move(request));
}

void SocialAccountController::LogOut() {
  Saved saved = Read();
  if (!saved.signedIn) return;
  saved.signedIn = false;
  Write(saved);
}

}  // namespace services

#pragma once
// Save patches: one-time migrations of saved records, each tagged with the build
// version that introduced it. A scope's patch controller applies, once, every patch of
// its list whose version lies above the last version that completed a check and not
// above the running build. The last checked version is one project-wide record.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "storage/data_storage.h"

namespace storage {
class IStorageTransactions;
}

namespace config {

// One save patch.
class IPatch {
 public:
  virtual ~IPatch() = default;
  // Three or four dot-separated decimal numbers ("2.0.35", "2.0.35.1").
  virtual const std::string& Version() const = 0;
  // prevVersion: the stored version text; onDone may be empty.
  virtual void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) = 0;
};

class IPatchController {
 public:
  virtual ~IPatchController() = default;
  virtual void Check() = 0;
};

class IPatchStorage {
 public:
  virtual ~IPatchStorage() = default;
  // Nothing for a player who never completed a check.
  virtual const std::optional<std::string>& Version() const = 0;
  // An equal text (nothing equal to nothing) changes nothing; otherwise saves.
  virtual void SetVersion(std::optional<std::string> version) = 0;
};

// A patch that refunds stars through the home scene's patch window.
class IPatchWindowShow {
 public:
  virtual ~IPatchWindowShow() = default;
  virtual std::int32_t StarsCount() const = 0;
};

// A patch whose building changes can be applied again on demand (debug console).
class IForceBuildingPatch {
 public:
  virtual ~IForceBuildingPatch() = default;
  virtual void ForcePatch() = 0;
};

// Marks the patch window.
class IPatchWindow {
 public:
  virtual ~IPatchWindow() = default;
};

// The version text of the installed application, as the platform reports it. Unlike
// the start-up version provider it cannot be overwritten from the debug console.
class IInstalledApplicationVersion {
 public:
  virtual ~IInstalledApplicationVersion() = default;
  virtual const std::string& Version() const = 0;
};

class InstalledApplicationVersion : public IInstalledApplicationVersion {
 public:
  explicit InstalledApplicationVersion(std::string version) : _version(std::move(version)) {}
  const std::string& Version() const override { return _version; }

 private:
  std::string _version;
};

// a.b.c[.d] as a * 1e9 + b * 1e6 + c * 1e3 + d; 0 for an unusable text, also for one
// whose number does not fit in 32 bits (first part 5 or more). Each part reads as an unsigned 32-bit decimal with white
// space around it and an optional sign ("-0" reads, other negatives do not). Of the first three parts any unreadable
// one gives 0; a missing third part counts as 0 (a two-part version "2.1" is 2.1.0), a single part gives 0. An
// unreadable or missing fourth part counts as 0; parts after the fourth are ignored.
std::uint32_t ParseStringVersion(std::string_view version);

// Key "PatchStorageData".
struct PatchStorageData {
  std::optional<std::string> Version;

  bool operator==(const PatchStorageData&) const = default;
};

bool ReadRecord(const std::string& text, PatchStorageData& out);
std::string WriteRecord(const PatchStorageData& record);

class PatchStorage : public storage::DataStorage<PatchStorageData>, public IPatchStorage {
 public:
  static constexpr const char* StorageKey = "PatchStorageData";
  PatchStorage() : DataStorage(StorageKey) {}

  const std::optional<std::string>& Version() const override { return _data.Version; }
  void SetVersion(std::optional<std::string> version) override;

 protected:
  // A record handed over (a load, an import) is announced as a change.
  void OnDataSet() override { Changed(); }
};

class PatchController : public IPatchController, public app::IOrderedInitializable {
 public:
  // `patches`: the scope's own patches in binding order, which is also the order they
  // apply in; the list is not sorted.
  // With `transactions`, what the patches write while the check runs is saved in one
  // change with the new version: a kill leaves the patches' records and the version
  // together, never a version whose patches are lost.
  PatchController(std::vector<IPatch*> patches, IPatchStorage& storage, const IInstalledApplicationVersion& running,
                  storage::IStorageTransactions* transactions = nullptr);

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::PatchController; }
  // Runs the check. A failing patch is logged and the scope's initialisation goes on;
  // the stored version stays, so the next start retries from the same version.
  void Initialize() override;
  // A patch that throws ends the check at once: later patches do not run, the stored
  // version is not updated, and the failure reaches the caller.
  void Check() override;

  // The patches in the order they apply.
  const std::vector<IPatch*>& Patches() const { return _patches; }

 private:
  std::vector<IPatch*> _patches;
  IPatchStorage& _storage;
  const IInstalledApplicationVersion& _running;
  storage::IStorageTransactions* _transactions;
};

}  // namespace config

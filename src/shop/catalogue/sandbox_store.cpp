/*
 * Plays the part of a store on the device: a dialog decides how each purchase ends, and open
 * transactions live in a saved record. Initialize must run first, because it fills the products
 * that GetPrice and Purchase look up. Purchase asks the dialog, and Answer either opens a
 * transaction or reports how the purchase ended. A transaction is pending or approved while it is
 * in the record, and finishing or refunding it erases it.
 */
#include "shop/catalogue/sandbox_store.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace shop {

namespace {

const codec::Record<StoreTransaction>& TransactionCodec() {
  // Built on the first call and deliberately never destroyed, so code that runs during shutdown
  // can still use it.
  static const auto& codec = *new auto(codec::Record<StoreTransaction>(codec::Rules::Saved)
                                           .Field("Id", &StoreTransaction::Id)
                                           .Field("ProductId", &StoreTransaction::ProductId)
                                           .Field("GameId", &StoreTransaction::GameId)
                                           .Field("State", &StoreTransaction::State));
  return codec;
}

const codec::Record<SandboxStoreData>& SandboxStoreCodec() {
  static const auto& codec = *new auto(
      codec::Record<SandboxStoreData>(codec::Rules::Saved)
          .Field("Transactions", &SandboxStoreData::Transactions, codec::ListOf<StoreTransaction>(TransactionCodec()))
          .Field("NextTransaction", &SandboxStoreData::NextTransaction));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, SandboxStoreData& out) {
  return codec::ReadInto(SandboxStoreCodec(), text, out);
}
std::string WriteRecord(const SandboxStoreData& record) { return SandboxStoreCodec().WriteText(record); }

// Each ICU step must succeed for the localised text to be returned; a failure at any of them drops
// to the plain form at the end.
std::string FormatCurrency(double value, const std::string& isoCode, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString code = icu::UnicodeString::fromUTF8(isoCode);
  // The currency unit reads a zero-terminated code, hence the terminated buffer.
  icu::CurrencyUnit unit(code.getTerminatedBuffer(), status);
  if (U_SUCCESS(status)) {
    const auto formatted =
        icu::number::NumberFormatter::withLocale(icu::Locale(locale.c_str())).unit(unit).formatDouble(value, status);
    if (U_SUCCESS(status)) {
      const icu::UnicodeString text = formatted.toString(status);
      if (U_SUCCESS(status)) {
        std::string out;
        text.toUTF8String(out);
        return out;
      }
    }
  }
  // Without ICU's text, 4.99 and "USD" give "4.99 USD", whatever the locale.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  return std::string(digits) + " " + isoCode;
}

SandboxStoreSettings LoadSandboxStoreSettings(const std::string& path) {
  SandboxStoreSettings settings;
  std::ifstream file(path);
  if (!file) {
    engine::Log::Warning("SandboxStore: no settings at " + path + "; prices in " + settings.CurrencyCode);
    return settings;
  }
  std::stringstream text;
  text << file.rdbuf();
  static const auto& codec = *new auto(codec::Record<SandboxStoreSettings>(codec::Rules::Content)
                                           .Field("Locale", &SandboxStoreSettings::Locale)
                                           .Field("CurrencyCode", &SandboxStoreSettings::CurrencyCode));
  auto read = codec.ReadText(text.str());
  if (!read) {
    engine::Log::Error("SandboxStore: " + path + ": " + read.Error().field + " " + read.Error().reason +
                       "; the defaults are used");
    // One bad field gives up the whole file: the untouched defaults are returned, not a mix of
    // read and default values.
    return settings;
  }
  return *read;
}

void SandboxStore::Initialize(const std::vector<StoreProduct>& products) {
  _products.clear();
  // If two products share an id, the first one stays.
  for (const auto& product : products) _products.emplace(product.Id, product);
  // A pending purchase is approved by the time the store starts again.
  bool approved = false;
  // No approval event is raised for these; they are picked up later through ApprovedTransactions.
  for (auto& transaction : _storage.Edit().Transactions)
    if (transaction.State == EStoreTransactionState::Pending) {
      transaction.State = EStoreTransactionState::Approved;
      approved = true;
    }
  if (approved) _storage.Save();
  // Set before the event, so a listener may start a purchase straight away.
  _initialized = true;
  OnInitialized.Raise(true);
}

std::optional<StorePrice> SandboxStore::GetPrice(const std::string& productId) const {
  const auto it = _products.find(productId);
  if (it == _products.end()) return std::nullopt;
  // The number is not converted between currencies: a list price of 4.99 is shown as 4.99 in
  // whichever currency the settings name.
  const double value = static_cast<double>(it->second.ListPrice);
  return StorePrice{FormatCurrency(value, _settings.CurrencyCode, _settings.Locale), value, _settings.CurrencyCode};
}

void SandboxStore::Purchase(const std::string& productId, const std::string& gameId) {
  const auto price = GetPrice(productId);
  if (!_initialized || !price) {
    engine::Log::Warning("SandboxStore: product '" + productId + "' is not on sale");
    OnPurchaseEnded.Raise(productId, EStorePurchaseEnd::Failed);
    return;
  }
  // One question at a time: a second purchase fails at once instead of waiting, and the first
  // stays as it is.
  if (!_dialog || _asking) {
    engine::Log::Warning(std::string("SandboxStore: ") +
                         (_asking ? "another purchase is being asked" : "no purchase dialog in this scene") +
                         "; the purchase of '" + productId + "' failed");
    OnPurchaseEnded.Raise(productId, EStorePurchaseEnd::Failed);
    return;
  }
  // Set before Ask, because a dialog may answer within the call. Set afterwards, it would
  // overwrite the reset made by Answer and block every later purchase.
  _asking = true;
  // The ids are captured by copy, since the answer may come after the caller's strings are gone.
  _dialog->Ask({productId, price->Text},
               [this, productId, gameId](ESandboxPurchaseChoice choice) { Answer(productId, gameId, choice); });
}

void SandboxStore::Answer(const std::string& productId, const std::string& gameId, ESandboxPurchaseChoice choice) {
  // Cleared before any event is raised, so a listener can start the next purchase from its
  // handler.
  _asking = false;
  switch (choice) {
    case ESandboxPurchaseChoice::Buy: {
      // A copy, not the reference Open returns: the listener may finish the transaction, which
      // erases the stored element while the event is still being handled.
      const StoreTransaction transaction = Open(productId, gameId, EStoreTransactionState::Approved);
      OnTransactionApproved.Raise(transaction);
      return;
    }
    case ESandboxPurchaseChoice::Pending:
      // Saved but not announced as approved; the next Initialize turns it into an approved one.
      Open(productId, gameId, EStoreTransactionState::Pending);
      OnPurchaseEnded.Raise(productId, EStorePurchaseEnd::Pending);
      return;
    case ESandboxPurchaseChoice::Cancel: OnPurchaseEnded.Raise(productId, EStorePurchaseEnd::Cancelled); return;
    case ESandboxPurchaseChoice::Fail: OnPurchaseEnded.Raise(productId, EStorePurchaseEnd::Failed); return;
  }
}

// The returned reference points into the saved list and holds only until that list changes.
StoreTransaction& SandboxStore::Open(const std::string& productId, const std::string& gameId,
                                     EStoreTransactionState state) {
  auto& data = _storage.Edit();
  // With the counter at 7 the id is "sandbox-7" and 8 is saved along with the transaction, so an
  // id is not used again once its transaction is erased.
  StoreTransaction transaction{"sandbox-" + std::to_string(data.NextTransaction++), productId, gameId, state};
  data.Transactions.push_back(std::move(transaction));
  _storage.Save();
  return data.Transactions.back();
}

std::vector<StoreTransaction> SandboxStore::ApprovedTransactions() const {
  std::vector<StoreTransaction> approved;
  for (const auto& transaction : _storage.Data().Transactions)
    if (transaction.State == EStoreTransactionState::Approved) approved.push_back(transaction);
  return approved;
}

// False for a pending transaction and for one no longer in the record; the second case is what
// stops a finished purchase from being delivered twice.
bool SandboxStore::IsApproved(const std::string& transactionId) const {
  for (const auto& transaction : _storage.Data().Transactions)
    if (transaction.Id == transactionId) return transaction.State == EStoreTransactionState::Approved;
  return false;
}

// No money moves in the sandbox, so a refund just closes the transaction. A second call for the
// same id returns false.
bool SandboxStore::RefundTransaction(const std::string& transactionId) {
  if (!IsApproved(transactionId)) return false;
  FinishTransaction(transactionId);
  return true;
}

void SandboxStore::FinishTransaction(const std::string& transactionId) {
  auto& transactions = _storage.Edit().Transactions;
  for (auto it = transactions.begin(); it != transactions.end(); ++it)
    if (it->Id == transactionId) {
      transactions.erase(it);
      _storage.Save();
      // Leaves at once, as the erase has made the iterator invalid. An unknown id changes nothing
      // and saves nothing.
      return;
    }
}

}  // namespace shop

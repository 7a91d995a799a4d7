#pragma once
// Per offer id, how often the special-offer window showed it and how often it started
// since it was last bought: read by the offers' analytics and the shared parameters.

#include <cstdint>
#include <string>

namespace contracts {

class IShowOfferStorage {
 public:
  virtual ~IShowOfferStorage() = default;
  // Each creates the offer's entry {id, 0, 0} first when missing (ids are case-sensitive).
  virtual std::int32_t GetShowCount(const std::string& offerId) = 0;
  virtual void AddShowCount(const std::string& offerId, std::int32_t count) = 0;
  virtual std::int32_t GetStartCount(const std::string& offerId) = 0;
  virtual void SetStartCount(const std::string& offerId, std::int32_t count) = 0;
};

}  // namespace contracts

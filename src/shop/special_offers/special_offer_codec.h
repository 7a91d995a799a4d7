#pragma once
// The saved form of an offer record, shared by the saved state's codec. Include this
// only from .cpp files: it brings in nlohmann-json.

#include "engine/core/record_codec.h"
#include "shop/special_offers/special_offer_records.h"

namespace shop {

const codec::Record<SpecialOfferData>& SavedSpecialOfferCodec();

}  // namespace shop

#pragma once
// The codec's name and the types a header names in declarations, without nlohmann-json.

namespace engine::record_codec {
template <typename T>
class Record;
template <typename M>
struct Custom;
template <typename E>
struct KindNames;
}  // namespace engine::record_codec

// The one name every reader and writer uses for the codec.
namespace codec = engine::record_codec;

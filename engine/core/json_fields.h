#pragma once
// The content readers' one-member primitives live with the codec (record_codec.h), read
// as codec::fields.

#include "engine/core/record_codec.h"

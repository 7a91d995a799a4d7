#pragma once
// A save layer over an in-memory store for record tests: storages are loaded by the
// real mediator, and every write is counted per key.

#include "fakes/counting_save_layer.h"

namespace records_test {

using fakes::CountingSaveBehaviour;
using fakes::SaveLayer;

}  // namespace records_test

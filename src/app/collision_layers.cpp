/*
 * Builds the table from layer names to numbers on first use and shares it afterwards.
 */
#include "app/collision_layers.h"

namespace app {

const engine::CollisionLayerTable& CollisionLayers() {
  static const engine::CollisionLayerTable table{
      {kDefaultCollisionLayer, 0}, {kMaskedZoneCollisionLayer, 8}, {kAnalyticsTapZoneCollisionLayer, 9}};
  return table;
}

}  // namespace app

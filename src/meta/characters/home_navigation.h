#pragma once
// The home scene's walkable area: the ground the characters may walk on and the boxes
// that block it (buildings, counters, seats), read from designer data and built into a
// navigation mesh when the scene loads. The characters' move views walk on it.
//
//   {"Ground": [{"Min": [x, z], "Max": [x, z]}],
//    "Obstacles": [{"Center": [x, y, z], "Size": [x, y, z], "Yaw": 0}]}

#include <memory>
#include <string>

#include "engine/core/load_result.h"
#include "engine/nav/nav_mesh.h"

namespace meta {

// A ground rectangle with Min not below Max, a size that is not positive or a list of
// the wrong shape fails the read, naming the entry and the field.
engine::Result<engine::NavMeshSource> ReadHomeNavigationSource(const std::string& text);

class IHomeNavigation {
 public:
  virtual ~IHomeNavigation() = default;
  // Nullptr when the scene has no walkable area (its data was missing or broken).
  virtual const engine::NavMesh* Mesh() const = 0;
};

class HomeNavigation : public IHomeNavigation {
 public:
  HomeNavigation() = default;
  explicit HomeNavigation(engine::NavMesh mesh) : _mesh(std::make_shared<const engine::NavMesh>(std::move(mesh))) {}
  // A mesh is only queried, so scenes built from one file may share it.
  explicit HomeNavigation(std::shared_ptr<const engine::NavMesh> mesh) : _mesh(std::move(mesh)) {}
  const engine::NavMesh* Mesh() const override { return _mesh.get(); }

 private:
  std::shared_ptr<const engine::NavMesh> _mesh;
};

// The mesh of the file at `path`, or, logged with what and where, none: the characters
// then stand where they are placed and every walk is refused with a log line. A mesh takes
// tens of milliseconds to build and the home scene is entered again after every level, so
// the mesh of a file whose text is unchanged is built once per process.
std::unique_ptr<HomeNavigation> LoadHomeNavigation(const std::string& path);

}  // namespace meta

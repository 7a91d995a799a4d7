#pragma once
// A mesh built at run time (points in the object's space, texture coordinates, triangles)
// drawn with a sprite's texture and a tint. Only the part whose texture v lies at or below
// the reveal is drawn, so a strip can grow along its length (1 shows all of it).

#include <string>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/texture_holder.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vec2> vertices;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
};

class MeshRenderer : public Renderable, public ITextureHolder {
 public:
  Mesh& GetMesh() { return mesh_; }
  const Mesh& GetMesh() const { return mesh_; }
  void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float RevealV() const { return reveal_; }
  void SetRevealV(float v) { reveal_ = v; }

  void Draw(DrawContext& context) override;
  void CollectTextures(std::vector<std::string>& spriteNames) const override { spriteNames.push_back(sprite_); }

 private:
  Mesh mesh_;
  std::string sprite_;
  Color color_;
  float reveal_ = 1.0f;
};

}  // namespace engine

/*
 * Reads the shared clip list from JSON, serves it by animation kind, and forwards busy and stop
 * requests to a group of animators. Loading opens the clip library and the views' file, then
 * parsing resolves each entry's clip name to a shared clip object, stopping at the first error
 * with the field's path. The provider then copies the parsed list into a map for lookup.
 */
#include "board/presentation/animation/block_animation_clips.h"

#include <nlohmann/json.hpp>

#include "board/presentation/animation/animation_content.h"
#include "engine/anim/anim_json.h"
#include "engine/core/record_codec.h"

namespace board {

// The inverse of BlockAnimationTypeName, found by trying the values from 0 up, so names added
// there are recognised here without a second table. Matching is exact, including case.
std::optional<EBlockAnimationType> ParseBlockAnimationType(std::string_view name) {
  for (std::size_t i = 0; i < kBlockAnimationTypeCount; ++i)
    if (name == BlockAnimationTypeName(static_cast<EBlockAnimationType>(i))) return static_cast<EBlockAnimationType>(i);
  return std::nullopt;
}

BlockAnimationClipProvider::BlockAnimationClipProvider(const BlockAnimationClipDatabaseAsset& database) {
  // Assignment through the index operator overwrites, which is what lets a later duplicate win.
  for (const auto& data : database.Animations()) _clips[data.AnimationType()] = data;
}

// The pointer refers into the provider's own map, which does not change after construction, so it
// stays valid as long as the provider lives.
const BlockAnimationClipData* BlockAnimationClipProvider::GetClip(EBlockAnimationType type) const {
  auto it = _clips.find(type);
  return it == _clips.end() ? nullptr : &it->second;
}

// Stops at the first busy animator; an empty group is never busy.
bool BlockAnimatorMediator::HaveAnimations() const {
  for (auto* a : _animators)
    if (a->HaveAnimations()) return true;
  return false;
}

bool BlockAnimatorMediator::IsAnimating(const IBlockModel& block) const {
  for (auto* a : _animators)
    if (a->IsAnimating(block)) return true;
  return false;
}

void BlockAnimatorMediator::StopAllAnimations() {
  for (auto* a : _animators) a->StopAllAnimations();
}

engine::Result<BlockAnimationClipDatabaseAsset> ParseBlockAnimationClipDatabase(const std::string& text,
                                                                                const std::string& source,
                                                                                engine::AnimationLibrary& clips) {
  using engine::LoadError;
  // doc is a reference into this result, so it must stay alive for the whole function.
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& doc = *kept;
  // Malformed text arrives as a discarded value, so it is reported here like any other wrong root.
  if (doc.is_discarded() || !doc.is_object()) return LoadError{source, {}, "not a JSON object"};
  const std::string key = "BlockAnimationClipDatabaseAsset";
  auto root = doc.find(key);
  if (root == doc.end() || !root->is_object()) return LoadError{source, key, "missing object"};
  auto file = root->find("clips");
  if (file == root->end() || !file->is_string())
    return LoadError{source, key + ".clips", "expected the name of a clip file"};
  // One clip file serves the whole list, so it is resolved once before the entries are read.
  auto list = clips.Clips(file->get<std::string>());
  if (!list) return LoadError{source, key + ".clips", list.Error().Text()};
  BlockAnimationClipDatabaseAsset out;
  auto entries = root->find("_animations");
  if (entries == root->end() || !entries->is_array()) return LoadError{source, key + "._animations", "expected a list"};
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& e = (*entries)[i];
    // Gives the error an exact place, such as BlockAnimationClipDatabaseAsset._animations[2] for
    // the third entry.
    const std::string at = key + "._animations[" + std::to_string(i) + "]";
    if (!e.is_object()) return LoadError{source, at, "expected an object"};
    // The clip table names its kinds by member name only.
    static const codec::KindNames<EBlockAnimationType> kinds{"kind", BlockAnimationKinds().members, false};
    const auto kind = codec::fields::Kind(e, "_animationType", kinds);
    if (!kind) return LoadError{source, at + "._animationType", kind.Error().reason};
    auto clip = e.find("_animationClip");
    if (clip == e.end() || !clip->is_string()) return LoadError{source, at + "._animationClip", "expected a clip name"};
    BlockAnimationClipData data;
    data._animationType = *kind;
    // The loop does not stop at a match, so the last clip of that name is used.
    for (const auto& c : **list)
      if (c->name == clip->get<std::string>()) data._animationClip = c;
    // Rejecting unmatched names here means that every entry in a returned list has a clip.
    if (!data._animationClip)
      return LoadError{source, at + "._animationClip",
                       "no clip \"" + clip->get<std::string>() + "\" in " + file->get<std::string>()};
    // Duplicate kinds are kept in file order; the provider settles them.
    out._animations.push_back(std::move(data));
  }
  return out;
}

engine::Result<BlockAnimationClipDatabaseAsset> LoadBlockAnimationClipDatabase(const std::string& contentDir) {
  // The library is local to this call. The entries share ownership of their clips, so the clips
  // outlive it.
  engine::AnimationLibrary clips(contentDir + "/animations");
  const std::string path = contentDir + "/board/views.json";
  return engine::LoadFile(path,
                          [&](const std::string& text) { return ParseBlockAnimationClipDatabase(text, path, clips); });
}

}  // namespace board

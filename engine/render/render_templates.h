#pragma once
// The template component types of the render module: "Sprite", "Text", "Camera",
// "SortingGroup" ("sortingLayer", "sortingOrder") and "TileLayer" ("color" the tint,
// "anchor", "sortingLayer", "sortingOrder"), "ParticleSystem" (a burst and its renderer:
// "sprite", "color", "count", "lifetime", "speedMin", "speedMax", "drag", "gravity",
// "sizeStart", "sizeEnd", "spin", "seed", "playOnEnable", "sortingLayer", "sortingOrder"),
// "MeshRenderer" (a run-time mesh: "sprite", "color", "sortingLayer", "sortingOrder"),
// "SpriteMask" ("size", "center", "sprite"); and
// the readers of the properties every toolkit's renderables and texts share.

namespace engine {

class Renderable;
class SpriteRenderer;
class TemplateLibrary;
class TemplateProperties;
struct TextFormat;

void RegisterRenderComponents(TemplateLibrary& library);

// "sortingLayer" (a number or one of the library's layer names) and "sortingOrder".
void ReadSorting(Renderable& renderable, const TemplateProperties& properties);
// "sprite", "color", "size", "pivot" (absent: what `sprite` holds), "border" ([all] or
// [left, bottom, right, top]), "flipX", "flipY" and the sorting keys.
void ReadSprite(SpriteRenderer& sprite, const TemplateProperties& properties);
// "fontSize" (above 0), "bold", "align" ("left", "center" or "centre", "right"),
// "outlineColor", "outlineWidth", "shadowColor", "shadowOffset"; absent keys keep
// what `format` holds.
void ReadTextFormat(TextFormat& format, const TemplateProperties& properties);

}  // namespace engine

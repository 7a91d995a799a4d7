#pragma once
// The template component types of the render module: "Sprite", "Text", "Camera".

namespace engine {

class TemplateLibrary;

void RegisterRenderComponents(TemplateLibrary& library);

}  // namespace engine

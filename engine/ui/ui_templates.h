#pragma once
// The template component types of the interface toolkit: "Canvas", "RectTransform",
// "Image", "UiText", "Button", "Toggle", "Slider", "InputField", "Dropdown",
// "ScrollView", "HorizontalLayout", "VerticalLayout", "GridLayout", "CanvasGroup" and
// "RectMask". Properties naming a child ("graphic": "Check") are paths below the
// component's object, bound when the object is first enabled (its children exist by
// then); a missing child is logged with the template and element.
//
//   { "type": "RectTransform", "anchor": "top", "size": [600, 120], "anchoredPosition": [0, -40] }
//   { "type": "Image", "sprite": "sprites/ui/panel", "imageType": "sliced", "border": 56 }
//   { "type": "UiText", "text": "<b>Level</b> 12", "fontSize": 56, "align": "left" }
//   { "type": "Button", "pressedSprite": "sprites/ui/button_green_pressed", "transition": "sprites" }

namespace engine {

class TemplateLibrary;

void RegisterUiComponents(TemplateLibrary& library);

}  // namespace engine

#pragma once
// Registers the toolkit's components for data files (interface layouts are data files like
// scenes). Type names and fields:
//   RectTransform  anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition
//   Canvas         renderMode ("ScreenSpaceOverlay" | "WorldSpace"), sortingOrder
//   CanvasScaler   uiScaleMode ("ConstantPixelSize" | "ScaleWithScreenSize"), scaleFactor,
//                  referenceResolution, matchWidthOrHeight, screenMatchMode
//                  ("MatchWidthOrHeight" | "Expand")
//   CanvasGroup    alpha, interactable, blocksRaycasts
//   Image          color, raycastTarget, sprite, imageType ("Simple" | "Filled"),
//                  fillMethod ("Horizontal" | "Vertical" | "Radial360"), fillAmount,
//                  fillOrigin, fillClockwise, preserveAspect
//   Text           color, raycastTarget, text, fontSize, alignment ("UpperLeft" ...
//                  "LowerRight"), wrap, lineSpacing, font
//   Button         interactable, targetGraphic, normalColor, pressedColor, disabledColor
//   Toggle         the Button fields but the click stream, isOn, graphic, group
//   ToggleGroup    allowSwitchOff
//   InputField     the Button fields, text, characterLimit, textComponent, placeholder,
//                  caretColor, caretWidth
//   HorizontalLayoutGroup  padding ([left, right, top, bottom] or one number), spacing,
//                  childAlignment, controlChildWidth, controlChildHeight,
//                  childForceExpandWidth, childForceExpandHeight
// Enumerations take their names or their numbers. Call once at start-up.
namespace engine::ui {

void RegisterUiComponents();

}  // namespace engine::ui

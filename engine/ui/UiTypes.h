#pragma once

namespace engine {

// Registers the interface widgets (RectTransform, Canvas, CanvasGroup, Image, Text, Button,
// Slider, SafeArea) with the type registry so content can use them. Called once at start-up
// after RegisterEngineTypes; calling it again is harmless.
void RegisterUiTypes();

}  // namespace engine

/*
 * Ties each widget class to a name in the type registry. The name is a separate string, so
 * renaming a class leaves the registered name as it was, and a new widget needs its own line here
 * to be registered with the others.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::Add<RectTransform>("RectTransform");
    TypeRegistry::Add<Canvas>("Canvas");
    TypeRegistry::Add<CanvasGroup>("CanvasGroup");
    TypeRegistry::Add<Image>("Image");
    TypeRegistry::Add<Text>("Text");
    TypeRegistry::Add<Button>("Button");
    TypeRegistry::Add<Slider>("Slider");
    TypeRegistry::Add<SafeArea>("SafeArea");
    TypeRegistry::Add<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine

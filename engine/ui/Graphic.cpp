/*
 * Makes sure a graphic has a RectTransform, adding one on first need, be that in Awake or in an
 * earlier GetRectTransform call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) return *rect;
    return GetGameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { GetRectTransform(); }

}  // namespace engine

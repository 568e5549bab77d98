#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Base of the widgets that draw something on a canvas: a colour and whether the pointer can
// hit its rectangle. Image and Text are the kinds the draw list and hit testing know. Its object needs a RectTransform
// (added on Awake when missing).
class Graphic : public Component {
public:
    enum class Kind { Image, Text };

    Color color = Color::White();
    // When true the graphic's rectangle catches the pointer (and hides what is under it).
    bool raycastTarget = true;

    virtual Kind GetKind() const = 0;
    RectTransform& GetRectTransform() const;

    void Awake() override;

protected:
    Graphic() = default;
};

}  // namespace engine

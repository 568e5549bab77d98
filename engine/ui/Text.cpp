/*
 * Registers a label's settings with the reflection builder, each under the name of its member;
 * color and raycastTarget are inherited from Graphic, which registers nothing itself, so they are
 * listed here too.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine

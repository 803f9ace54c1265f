/*
 * Overwrites an image's whole tint, alpha included, through the object carrying it.
 */
#include "platform/ui/image.h"

#include "platform/scene/scene_object.h"

namespace mw {

void setImageColor(SceneObject* obj, Color color) {
    if (!obj) return;
    if (auto* image = obj->getComponent<Image>()) image->color = color;
}

}  // namespace mw

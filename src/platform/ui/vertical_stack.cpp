/*
 * Restacks a card's rows in two passes: the first adds up the row heights, the second sets each
 * row's centre under a running cursor. The card's own height and centre change at the end, so its
 * top edge is remembered from the first call and later calls measure from that.
 */
#include "platform/ui/vertical_stack.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace mw {
namespace {

const UiRect* rowRect(const SceneObject& row) {
    return row.activeSelf() ? row.getComponent<UiRect>() : nullptr;
}

}  // namespace

void VerticalStack::layout() {
    SceneObject& card = object();
    auto* rect = card.getComponent<UiRect>();
    if (!rect) return;
    const Vec3 at = card.localPosition();
    if (!topKnown_) {
        top_ = at.y + rect->size.y / 2;
        topKnown_ = true;
    }
    // With padding 20, spacing 10 and two rows of 100, height is 250; the cursor starts at 105 and
    // the rows centre at 55 and -55.
    float height = 2 * padding;
    int rows = 0;
    for (std::size_t i = 0; i < card.childCount(); ++i) {
        if (const UiRect* r = rowRect(*card.child(i))) {
            height += r->size.y;
            ++rows;
        }
    }
    if (rows > 1) height += spacing * static_cast<float>(rows - 1);

    // Rows in the card's own units, where its centre is 0 and its top edge half its height up.
    float cursor = height / 2 - padding;
    for (std::size_t i = 0; i < card.childCount(); ++i) {
        SceneObject& row = *card.child(i);
        const UiRect* r = rowRect(row);
        if (!r) continue;
        const Vec3 p = row.localPosition();
        row.setLocalPosition({p.x, cursor - r->size.y / 2, p.z});
        cursor -= r->size.y + spacing;
    }
    rect->size.y = height;
    card.setLocalPosition({at.x, top_ - height / 2, at.z});
}

}  // namespace mw

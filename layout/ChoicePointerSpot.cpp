#include "ChoicePointerSpot.h"

#include <string_view>

namespace kolt {

namespace {

const ControlDef* Find(std::span<const ControlDef> controls, std::string_view name) {
    for (const ControlDef& control : controls)
        if (control.name == name) return &control;
    return nullptr;
}

// The control's top-left corner in the window's client area.
PixelPoint ClientCorner(std::span<const ControlDef> controls, const ControlDef& control) {
    PixelPoint corner{control.left, control.top};
    for (const ControlDef* parent = Find(controls, control.parent); parent != nullptr;
         parent = Find(controls, parent->parent)) {
        corner.x += parent->left;
        corner.y += parent->top;
    }
    return corner;
}

int MiddleY(std::span<const ControlDef> controls, const ControlDef& control) {
    return ClientCorner(controls, control).y + control.height / 2;
}

}  // namespace

PixelPoint ChoicePointerSpot(std::span<const ControlDef> controls) {
    const ControlDef* boxA = Find(controls, "ImageA");
    const ControlDef* boxB = Find(controls, "ImageB");
    const ControlDef* group = boxA != nullptr ? Find(controls, boxA->parent) : nullptr;
    if (boxA == nullptr || boxB == nullptr || group == nullptr) return {};
    const int x = ClientCorner(controls, *group).x + group->width / 2;
    const int y = (MiddleY(controls, *boxA) + MiddleY(controls, *boxB)) / 2;
    return {x, y + kMaximisedClientTop};
}

}  // namespace kolt

/*
 * Forwards a changed element to the layout rebuilder for marking.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    LayoutRebuilder::MarkLayoutOf(*this);
}

} // namespace engine

/*
 * Merges the answers of several layout elements on one object into a single size. The three size
 * getters pick a property by axis and hand it to GetLayoutProperty with a default of 0, and the
 * preferred size is then raised to the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/ComponentQuery.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The highest priority wins, and among equals the larger value. Values 50 and 80 at priority 1,
// 200 at priority 0 and -1 at priority 5 give 80.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float result = defaultValue;
    bool found = false;
    int bestPriority = 0;
    for (ILayoutElement* element : ComponentQuery::Active<ILayoutElement>(rect.GetGameObject())) {
        float value = property(*element);
        // A negative value means no opinion and is dropped before its priority counts, so it
        // cannot block lower priorities. Zero is a real answer.
        if (value < 0.0f) continue;
        int priority = element->LayoutPriority();
        // The found flag lets the first valid element in even when its priority is below the
        // initial 0.
        if (!found || priority > bestPriority) {
            result = value;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && value > result) {
            result = value;
        }
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = GetLayoutProperty(
        rect,
        [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); },
        0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); },
        0.0f);
}

} // namespace engine

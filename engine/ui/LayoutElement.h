/*
 * A component holding hand-set layout sizes that the layout system reads through the element and
 * ignorer interfaces. Its setters go through one helper that marks the layout when a value really
 * changes, so the next layout pass picks up the new numbers.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the layout sizes of its object (priority 1, above texts and images), or takes the object
// out of its parent group's layout. Negative values (the default) leave a size to the other elements.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(ignoreLayout, value); }

    float MinWidth() const override { return minWidth; }
    void SetMinWidth(float value) { Set(minWidth, value); }
    float MinHeight() const override { return minHeight; }
    void SetMinHeight(float value) { Set(minHeight, value); }
    float PreferredWidth() const override { return preferredWidth; }
    void SetPreferredWidth(float value) { Set(preferredWidth, value); }
    float PreferredHeight() const override { return preferredHeight; }
    void SetPreferredHeight(float value) { Set(preferredHeight, value); }
    float FlexibleWidth() const override { return flexibleWidth; }
    void SetFlexibleWidth(float value) { Set(flexibleWidth, value); }
    float FlexibleHeight() const override { return flexibleHeight; }
    void SetFlexibleHeight(float value) { Set(flexibleHeight, value); }
    int LayoutPriority() const override { return layoutPriority; }
    void SetLayoutPriority(int value) { Set(layoutPriority, value); }

    // Switching the component on or off brings its overrides in or takes them out, so the layout
    // is marked although no field changed.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    // Setting an equal value does nothing, so code may assign the same size every frame without
    // causing layout work. The field is written before marking.
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout = false;
    // Zero would be a real opinion here, a size of nothing; only a negative value leaves the
    // choice to other elements.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;
};

} // namespace engine

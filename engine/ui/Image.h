#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Shows a sprite (or a plain colour without one). A filled image shows the part fillAmount (0 to 1) of
// the picture along its fill method, from its fill origin. Its preferred size is the sprite's size in
// canvas units (pixels × the canvas's reference pixels per unit / the sprite's pixels per unit); a sliced
// image's minimum size is its borders. The sprite is held weakly: a destroyed sprite reads as none.
class Image : public Graphic, public ILayoutElement {
public:
    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value);
    ImageType GetType() const { return type; }
    void SetType(ImageType value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    // Which edge or corner the fill starts from (0 = left / bottom / the first corner of a radial fill).
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // Clamped to 0..1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    // Sizes the rectangle to the sprite's preferred size (anchors collapse onto the lower-left anchor);
    // nothing without a sprite.
    void SetNativeSize();
    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

private:
    float Preferred(int axis) const;

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

} // namespace engine

#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/CameraState.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class VirtualCamera;

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

// How a brain moves from one virtual camera to the next.
struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f; // seconds; 0 or less cuts

    // Eased progress for linear progress t in [0, 1]: EaseInOut is 3t² - 2t³, EaseIn t², EaseOut
    // 1 - (1 - t)², Linear t; Cut is 1.
    float Evaluate(float t) const;
    bool IsCut() const { return style == BlendStyle::Cut || time <= 0.0f; }
};

// A running blend, as the brain reports it.
struct CameraBlendInfo {
    VirtualCamera* from = nullptr; // null when the blend started inside another blend or from a camera gone
    VirtualCamera* to = nullptr;
    double duration = 0;
    double elapsed = 0;
};

// Puts the real Camera on its object where the live VirtualCamera is (see VirtualCamera for which one is
// live). Runs in each frame's camera-rig phase, after every virtual camera has worked out its state:
//   - when the live camera differs from the brain's active one, it becomes active; when the brain had an
//     active camera before (or was blending), a blend starts, from the blend's present output when one
//     was running, else from the camera it leaves (which keeps moving while it stays enabled); the
//     first camera, or one after none, is a cut;
//   - a blend starts at weight 0 in the phase that starts it and gains the brain's frame time in each
//     later rig phase; the phase in which it has run its full time writes the new camera's state alone
//     and ends it;
//   - the output (position, rotation, and the lens: field of view or orthographic size, near, far) goes
//     to the object's transform and its Camera.
// IsBlending() and ActiveBlend() also report the blend a change of live camera is about to start: from
// the moment another camera becomes live (enabled, or given a higher priority) in a way that will blend,
// they read true (a blend at 0 elapsed) before the rig phase starts it, so a routine that waits while the
// brain blends never resumes ahead of the blend. They read false again from the rig phase of the frame in
// which the blend time has passed. With no live camera the brain leaves the camera where it is.
class CameraBrain : public Behaviour {
public:
    CameraBrain();
    ~CameraBrain() override;

    const CameraBlendDefinition& DefaultBlend() const { return defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& value) { defaultBlend = value; }
    // A blend for one pair; a null side matches any camera. Looked up as (from, to), (any, to),
    // (from, any), (any, any), then the default.
    void SetCustomBlend(const VirtualCamera* from, const VirtualCamera* to,
                        const CameraBlendDefinition& blend);
    void ClearCustomBlends() { customBlends.clear(); }
    CameraBlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;

    // Blend on unscaled time (scaled by default, so blends wait while the game is paused by time scale).
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale = value; }

    VirtualCamera* ActiveVirtualCamera() const { return active.Get(); }
    bool IsBlending() const;
    std::optional<CameraBlendInfo> ActiveBlend() const;
    // Active, or the camera a running blend leaves.
    bool IsLive(const VirtualCamera* camera) const;
    const CameraState& CurrentCameraState() const { return output; }
    Camera* OutputCamera() const;

    // Raised in the rig phase when a camera becomes active: (new, previous — null when none or gone).
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    // The rig phase.
    void Step(VirtualCamera* live, float scaledDeltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        Ref<VirtualCamera> from;
        CameraState fromState;
        Ref<VirtualCamera> to;
        CameraBlendDefinition definition;
        double elapsed = 0;
    };
    struct CustomBlend {
        Ref<VirtualCamera> from; // read only when the side is not "any"; a destroyed camera matches nothing
        Ref<VirtualCamera> to;
        bool anyFrom = false;
        bool anyTo = false;
        CameraBlendDefinition blend;
    };

    void Apply();
    // The camera the next rig phase will blend to, when the live one has changed since; else null.
    VirtualCamera* PendingBlendTarget() const;

    CameraBlendDefinition defaultBlend;
    std::vector<CustomBlend> customBlends;
    bool ignoreTimeScale = false;
    Ref<VirtualCamera> active;
    bool hadActive = false;
    std::optional<Blend> blend;
    CameraState output;
};

} // namespace engine

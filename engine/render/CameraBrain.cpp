/*
 * Drives a real Camera from whichever virtual camera is live, easing from one to the next. Step,
 * called with the live camera, detects a change, chooses a blend through BlendFor and raises
 * onCameraActivated, then works out output and hands it to Apply. IsBlending and ActiveBlend
 * predict a blend that has not started with the same BlendFor lookup, so they agree with what Step
 * will do. The members active, hadActive, blend and output carry over from one Step to the next.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float CameraBlendDefinition::Evaluate(float t) const {
    // With t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375, EaseInOut 0.15625 and Linear 0.25.
    t = Mathf::Clamp01(t);
    switch (style) {
    case BlendStyle::Cut:
        return 1.0f;
    case BlendStyle::EaseInOut:
        return Mathf::SmoothStep(0.0f, 1.0f, t);
    case BlendStyle::EaseIn:
        return t * t;
    case BlendStyle::EaseOut:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::Linear:
        return t;
    }
    // Reached only by a style value outside the enum, which is then treated as linear.
    return t;
}

CameraBrain::CameraBrain() = default;

CameraBrain::~CameraBrain() {
    if (CameraRig* rig = CameraRig::Existing()) rig->Unregister(*this);
}

void CameraBrain::OnEnable() {
    CameraRig::Current().Register(*this);
    const Transform& t = GetTransform();
    // Until a virtual camera has been active, output mirrors the object's own pose and lens. After
    // a disable and enable hadActive is still set, so output is kept and a changed live camera can
    // blend in from the earlier one.
    if (!hadActive) {
        output.rawPosition = output.position = t.Position();
        output.rawRotation = output.rotation = t.Rotation();
        if (const Camera* camera = OutputCamera()) {
            output.lens.fieldOfView = camera->FieldOfView();
            output.lens.orthographicSize = camera->OrthographicSize();
            output.lens.nearClipPlane = camera->NearClipPlane();
            output.lens.farClipPlane = camera->FarClipPlane();
        }
    }
}

void CameraBrain::OnDisable() {
    if (CameraRig* rig = CameraRig::Existing()) rig->Unregister(*this);
}

Camera* CameraBrain::OutputCamera() const {
    return GetComponent<Camera>();
}

void CameraBrain::SetCustomBlend(const VirtualCamera* from, const VirtualCamera* to,
                                 const CameraBlendDefinition& definition) {
    // Setting the same pair again replaces its blend, so each pair has one entry. Null matches
    // only an "any" side here, never an entry whose camera has been destroyed.
    for (auto& c : customBlends)
        if (c.anyFrom == !from && c.anyTo == !to && (!from || c.from.Get() == from) &&
            (!to || c.to.Get() == to)) {
            c.blend = definition;
            return;
        }
    CustomBlend entry;
    entry.from = const_cast<VirtualCamera*>(from);
    entry.to = const_cast<VirtualCamera*>(to);
    entry.anyFrom = !from;
    entry.anyTo = !to;
    entry.blend = definition;
    customBlends.push_back(std::move(entry));
}

CameraBlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    // Considers only entries with exactly these wildcard flags. A null camera, such as a destroyed
    // previous one, can therefore match only an "any" side.
    auto find = [&](bool anyFrom, bool anyTo) -> const CustomBlend* {
        for (const auto& c : customBlends) {
            if (c.anyFrom != anyFrom || c.anyTo != anyTo) continue;
            if (!anyFrom && (!from || c.from.Get() != from)) continue;
            if (!anyTo && (!to || c.to.Get() != to)) continue;
            return &c;
        }
        return nullptr;
    };
    // Most specific first; a rule for the arriving camera beats one for the camera being left.
    for (auto [anyFrom, anyTo] :
         {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}, std::pair{true, true}})
        if (const CustomBlend* c = find(anyFrom, anyTo)) return c->blend;
    return defaultBlend;
}

VirtualCamera* CameraBrain::PendingBlendTarget() const {
    // Without an earlier active camera the next one cuts in, and a disabled brain is not
    // registered to be stepped, so neither has a blend to announce.
    if (!hadActive || !IsActiveAndEnabled()) return nullptr;
    CameraRig* rig = CameraRig::Existing();
    VirtualCamera* live = rig ? rig->LiveCamera() : nullptr;
    if (!live || live == active.Get()) return nullptr;
    return BlendFor(active.Get(), live).IsCut() ? nullptr : live;
}

bool CameraBrain::IsBlending() const {
    return blend.has_value() || PendingBlendTarget() != nullptr;
}

std::optional<CameraBlendInfo> CameraBrain::ActiveBlend() const {
    if (!blend) {
        VirtualCamera* next = PendingBlendTarget();
        if (!next) return std::nullopt;
        // A blend that starts in this frame's rig phase.
        return CameraBlendInfo{active.Get(), next, BlendFor(active.Get(), next).time, 0.0};
    }
    return CameraBlendInfo{blend->from.Get(), blend->to.Get(), blend->definition.time, blend->elapsed};
}

bool CameraBrain::IsLive(const VirtualCamera* camera) const {
    if (!camera) return false;
    // Both ends of a running blend count as live. If A to B is interrupted by C, only C does,
    // because the new blend has no from camera.
    if (active.Get() == camera) return true;
    return blend && blend->from.Get() == camera;
}

void CameraBrain::Step(VirtualCamera* live, float scaledDeltaTime, float unscaledDeltaTime) {
    const float dt = ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime;
    VirtualCamera* previous = active.Get();
    bool started = false;
    if (live != previous || (live && !hadActive)) {
        if (!live) {
            // Nothing to follow: stay where the last output left the camera.
            active = nullptr;
            hadActive = false;
            blend.reset();
            return;
        }
        const CameraBlendDefinition definition = BlendFor(previous, live);
        if (hadActive && !definition.IsCut()) {
            Blend next;
            next.to = live;
            next.definition = definition;
            // Leaving from unset freezes fromState at the present output, since the refresh
            // further down needs a from camera. This keeps the picture from jumping when a blend
            // is interrupted.
            if (blend) {
                // A blend inside a blend starts from where the camera is now.
                next.fromState = output;
            } else if (previous) {
                next.from = previous;
                next.fromState = previous->State();
            } else {
                // The previous camera has been destroyed, so the last output is the only pose left
                // to start from.
                next.fromState = output;
            }
            blend = std::move(next);
            started = true;
        } else {
            blend.reset();
        }
        // Set before the event, so a handler that queries the brain already sees the new camera
        // and its blend.
        active = live;
        hadActive = true;
        onCameraActivated.Invoke(live, previous);
        // A handler may have destroyed either camera.
        live = active.Get();
        if (!live) {
            hadActive = false;
            blend.reset();
            return;
        }
    }
    if (!live) return;

    if (blend) {
        // The starting step stays at weight 0. With a time of 2 and steps of 0.5, later steps give
        // progress 0.25, 0.5 and 0.75, and the fourth ends the blend.
        if (!started) blend->elapsed += dt;
        VirtualCamera* from = blend->from.Get();
        // Follows the outgoing camera while it is enabled; once it is disabled or destroyed, its
        // last copied state is used.
        if (from && from->IsActiveAndEnabled()) blend->fromState = from->State();
        // The small tolerance keeps rounding in the summed frame times from delaying the end by a
        // frame. The division below cannot be by zero, because a definition with time 0 or less is
        // a cut and is never stored in blend.
        if (blend->elapsed >= static_cast<double>(blend->definition.time) - 1e-6) {
            blend.reset();
            output = live->State();
        } else {
            const float t = static_cast<float>(blend->elapsed / blend->definition.time);
            output = CameraState::Lerp(blend->fromState, live->State(), blend->definition.Evaluate(t));
        }
    } else {
        output = live->State();
    }
    Apply();
}

void CameraBrain::Apply() {
    // The transform is written even when the object has no Camera component.
    GetTransform().SetPositionAndRotation(output.position, output.rotation);
    Camera* camera = OutputCamera();
    if (!camera) return;
    // Only the size that fits the camera's current projection is written; the projection mode
    // itself is left alone.
    if (camera->Orthographic())
        camera->SetOrthographicSize(output.lens.orthographicSize);
    else
        camera->SetFieldOfView(output.lens.fieldOfView);
    camera->SetNearClipPlane(output.lens.nearClipPlane);
    camera->SetFarClipPlane(output.lens.farClipPlane);
}

} // namespace engine

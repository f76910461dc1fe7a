#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

// The current engine's virtual cameras and brains, stepped in FramePhase::CameraRig: first every enabled
// virtual camera works out its state (in enable order), then every enabled brain follows the live one.
class CameraRig : public EngineSubsystem {
public:
    CameraRig();
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    static CameraRig& Current();
    // Null when the current engine has none yet (or there is no engine).
    static CameraRig* Existing();

    // The enabled virtual camera with the highest priority, ties to the most recently enabled; null when
    // none is enabled.
    VirtualCamera* LiveCamera() const;
    const std::vector<VirtualCamera*>& Cameras() const { return cameras; }
    const std::vector<CameraBrain*>& Brains() const { return brains; }

    void Register(VirtualCamera& camera);
    void Unregister(const VirtualCamera& camera);
    void Register(CameraBrain& brain);
    void Unregister(const CameraBrain& brain);

    void Step();

private:
    PhaseHook hook;
    uint64_t nextSerial = 1;
    std::vector<VirtualCamera*> cameras;
    std::vector<CameraBrain*> brains;
};

} // namespace engine

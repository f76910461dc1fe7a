/*
 * Splits a change in a value into pooled pieces that fly across the root canvas. The SpawnZuvoFlow
 * overloads only convert their arguments, transforms into root-canvas positions and a rate into a
 * piece count, and the last SpawnZuvoFlowDistorted does the work: it splits the total, prepares
 * the pieces and then starts their flights. The pieces of one change share a Completion, which
 * counts arrivals, passes each value to OnZuvoReach and runs onComplete at the last one. Awake
 * sets up the canvas and camera that the conversions use, so it has to come before a spawn.
 */
#include "template/presentation/currency/ZuvoFlowHandler.h"

#include <cmath>
#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/currency/ZuvoFlowPiece.h"

namespace templ {

namespace {
// Counts arrivals of one change's pieces.
struct Completion {
    std::uint32_t amount = 0;
    std::uint32_t reachCount = 0;
    std::function<void()> onComplete;
    engine::Ref<ZuvoFlowHandler> handler;

    // Called by a piece on landing, through the closure set in SpawnZuvoFlowDistorted. With three
    // pieces, the third call makes reachCount equal amount, so onComplete runs first and the third
    // value is raised after it.
    void Reach(double value) {
        ++reachCount;
        if (reachCount == amount && onComplete) {
            // Run once, even if a listener starts another change from inside it.
            auto done = std::move(onComplete);
            onComplete = nullptr;
            done();
        }
        // The pieces live under the root canvas and land later, so the handler is looked up anew
        // at each arrival and the value is dropped if there is none.
        if (ZuvoFlowHandler* h = handler.Get()) h->OnZuvoReach.Invoke(value);
    }
};
} // namespace

void ZuvoFlowHandler::Awake() {
    // Without an object of this tag, referenceCamera keeps the value it had.
    if (engine::GameObject* uiCamera = engine::GameObject::FindWithTag("UICamera"))
        referenceCamera = uiCamera->GetComponent<engine::Camera>();
    rootRect = GetTransform().Root().GetGameObject().GetComponent<engine::RectTransform>();
}

engine::RectTransform* ZuvoFlowHandler::GetRectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

void ZuvoFlowHandler::SpawnZuvoFlow(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo,
                                    engine::Transform& pos, engine::Transform& target,
                                    std::function<void()> onComplete) {
    SpawnZuvoFlowDistorted(totalValue, zuvoPerPoint, maxZuvo, TransformToScreenPosition(pos),
                           TransformToScreenPosition(target), std::move(onComplete));
}

void ZuvoFlowHandler::SpawnZuvoFlow(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo,
                                    glm::vec2 pos, engine::Transform& target,
                                    std::function<void()> onComplete) {
    SpawnZuvoFlowDistorted(totalValue, zuvoPerPoint, maxZuvo, pos, TransformToScreenPosition(target),
                           std::move(onComplete));
}

void ZuvoFlowHandler::SpawnZuvoFlow(double totalValue, std::uint32_t zuvoAmount, engine::Transform& pos,
                                    engine::Transform& target, std::function<void()> onComplete) {
    SpawnZuvoFlowDistorted(totalValue, zuvoAmount, TransformToScreenPosition(pos),
                           TransformToScreenPosition(target), std::move(onComplete));
}

void ZuvoFlowHandler::SpawnZuvoFlow(double totalValue, std::uint32_t zuvoAmount, glm::vec2 pos,
                                    engine::Transform& target, std::function<void()> onComplete) {
    SpawnZuvoFlowDistorted(totalValue, zuvoAmount, pos, TransformToScreenPosition(target),
                           std::move(onComplete));
}

std::uint32_t ZuvoFlowHandler::VariableZuvoAmount(double totalValue, double zuvoPerPoint,
                                                  std::uint32_t maxZuvo) {
    // With 10 per point and a cap of 20, a total of 50 gives 5 pieces, 5 gives 0.5 and so 1, and
    // 1000 gives 100 and so 20. A zero zuvoPerPoint under a positive total gives infinity, which
    // the cap brings down to maxZuvo.
    double count = totalValue / zuvoPerPoint;
    // Written so that NaN counts as the minimum too.
    if (!(count > 1.1)) count = 1.1;
    // The cap comes after the minimum, so a maxZuvo of 0 gives no pieces at all. It also keeps the
    // value in range for the cast.
    if (count > static_cast<double>(maxZuvo)) count = static_cast<double>(maxZuvo);
    return static_cast<std::uint32_t>(count);
}

void ZuvoFlowHandler::SpawnZuvoFlowDistorted(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo,
                                             glm::vec2 pos, glm::vec2 target,
                                             std::function<void()> onComplete) {
    SpawnZuvoFlowDistorted(totalValue, VariableZuvoAmount(totalValue, zuvoPerPoint, maxZuvo), pos, target,
                           std::move(onComplete));
}

void ZuvoFlowHandler::SpawnZuvoFlowDistorted(double totalValue, std::uint32_t amount, glm::vec2 pos,
                                             glm::vec2 target, std::function<void()> onComplete) {
    auto completion = std::make_shared<Completion>();
    completion->onComplete = std::move(onComplete);
    completion->handler = this;

    // The whole part of the total split into equal shares, the first pieces carrying one more; kept in
    // doubles so that no value is out of range of an integer type, and signed so that a negative change
    // splits the same way.
    double quotient = 0.0;
    double remainder = 0.0;
    if (amount > 0) {
        // A total of 10 over 4 pieces gives quotient 2 and remainder 2, so the shares are 3, 3, 2,
        // 2; -10 gives -3, -3, -2, -2. A total of 10.7 splits like 10, since trunc drops the
        // fraction.
        quotient = std::trunc(totalValue / amount);
        remainder = std::trunc(std::fabs(std::fmod(totalValue, static_cast<double>(amount))));
    }
    const double extra = totalValue < 0.0 ? -1.0 : 1.0;
    // With time at 0.5 and 5 pieces, the delays are 0, 0.1, 0.2, 0.3 and 0.4 seconds.
    const float step = amount > 0 ? time / static_cast<float>(amount) : 0.0f;
    float delay = 0.0f;
    // Shares of pieces that cannot fly reach the counter at once, so the counter still ends on the
    // stored value and the change still completes.
    double unflown = 0.0;
    std::uint32_t flying = 0;
    std::vector<ZuvoFlowPiece*> pieces;
    engine::RectTransform* root = rootRect.Get();
    for (std::uint32_t i = 0; i < amount; ++i) {
        const double share = quotient + (static_cast<double>(i) < remainder ? extra : 0.0);
        ZuvoFlowPiece* piece = nullptr;
        if (zuvoFlowPiece && root)
            piece = engine::ObjectPool::Spawn<ZuvoFlowPiece>(zuvoFlowPiece, &root->GetTransform(), false);
        if (!piece) {
            unflown += share;
            continue;
        }
        engine::Transform& tr = piece->GetTransform();
        // A reused piece still has the position and rotation of its last flight, as its OnDespawn
        // resets only the scale.
        tr.SetLocalPosition({pos.x, pos.y, 0.0f});
        tr.SetLocalScale(glm::vec3(1.0f));
        tr.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        DistortedMovementSettings settings;
        settings.Delay = delay;
        settings.DistortionFadeTime = distortionFadeTime;
        settings.Speed = speed;
        settings.DistortionMagnitude = distortionMagnitude;
        // Gives each piece its own side to curve to. The piece normalizes this vector, so only its
        // direction matters.
        settings.DistortionDirection = engine::Random::InsideUnitCircle();
        piece->Init(target, share, settings);
        // The closure shares ownership of completion, which keeps it alive after this method
        // returns; the piece lets go of it in OnDespawn.
        piece->OnZuvoReach = [completion](double value) { completion->Reach(value); };
        pieces.push_back(piece);
        ++flying;
        // Reached only for spawned pieces, so a failed spawn leaves no gap in the rhythm.
        delay += step;
    }
    // Reach compares against this number, so it must be in place before a piece can land. That is
    // why the routines start in a separate loop at the end.
    completion->amount = flying;
    if (flying < amount)
        engine::Log::Warning(zuvoFlowPiece
                                 ? "Not every flying piece could be spawned; the rest arrives at once."
                                 : "There is no flying piece template; the change arrives at once.");
    if (flying == 0) {
        // Nothing flies: the change arrives and completes now.
        if (auto done = std::move(completion->onComplete)) done();
        // With an amount of 0 the loop added nothing to unflown, so the total itself is passed on,
        // fraction included.
        OnZuvoReach.Invoke(amount == 0 ? totalValue : unflown);
        return;
    }
    if (unflown != 0.0) OnZuvoReach.Invoke(unflown);
    for (ZuvoFlowPiece* piece : pieces)
        if (piece->CanStartCoroutines()) piece->StartCoroutine(piece->DistortedMovementRoutine());
}

glm::vec2 ZuvoFlowHandler::RateToPosition(glm::vec2 rate) const {
    const engine::RectTransform* root = rootRect.Get();
    if (!root) return glm::vec2(0.0f);
    const glm::vec2 size = root->Size();
    return {size.x * rate.x, size.y * rate.y};
}

glm::vec2 ZuvoFlowHandler::TransformToScreenPosition(const engine::Transform& tr) const {
    const glm::vec3 world = tr.Position();
    // Without a UI camera the canvas is an overlay, whose world units are screen pixels.
    const engine::Camera* camera = referenceCamera.Get();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0.0f || height <= 0.0f) return glm::vec2(0.0f);
    // Subtracting 0.5 moves the origin from the screen's corner to its centre, which is taken as
    // the canvas's local origin. On a screen 1000 pixels wide, x = 750 becomes 0.25, and a canvas
    // 800 units wide turns that into 200.
    return RateToPosition({screen.x / width - 0.5f, screen.y / height - 0.5f});
}

} // namespace templ

/*
 * Names the single-argument event types for plain values, maths types and engine objects, so that
 * code declaring or binding such an event agrees on one argument type.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace engine {
// Forward declarations are enough because the events carry these types as pointers; a handler that
// dereferences one needs that type's own header.
class AudioClip;
class GameObject;
class Texture;
class Transform;
} // namespace engine

namespace templ {

// Events with one argument that scene content can bind handlers to.
using IntEvent = engine::Event<int>;
using FloatEvent = engine::Event<float>;
using StringEvent = engine::Event<const std::string&>;
using BoolEvent = engine::Event<bool>;
using Vector2Event = engine::Event<glm::vec2>;
using Vector3Event = engine::Event<glm::vec3>;
using GameObjectEvent = engine::Event<engine::GameObject*>;
using QuaternionEvent = engine::Event<glm::quat>;
using TransformEvent = engine::Event<engine::Transform*>;
using ColorEvent = engine::Event<engine::Color>;
using TextureEvent = engine::Event<engine::Texture*>;
using AudioClipEvent = engine::Event<engine::AudioClip*>;

} // namespace templ

#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> nextInstanceId{1};
}

Object::Object() : life(std::make_shared<LifeToken>()), instanceId(nextInstanceId++) {}

Object::Object(std::string name) : Object() {
    this->name = std::move(name);
}

Object::Object(const Object& other) : Object() {
    name = other.name;
}

Object& Object::operator=(const Object& other) {
    name = other.name;
    return *this;
}

Object::~Object() {
    life->alive = false;
}

} // namespace engine

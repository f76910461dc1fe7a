#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> nextInstanceId{1};
}

// Lifetimes outlive their objects while handles hold them; pooled, they cost no allocator header.
Object::Object()
    : life(std::allocate_shared<LifeToken>(PoolAllocator<LifeToken>())), instanceId(nextInstanceId++) {}

Object::Object(std::string name) : Object() {
    SetName(std::move(name));
}

Object::Object(const Object& other) : Object() {
    if (other.name) name = std::make_unique<std::string>(*other.name);
}

Object& Object::operator=(const Object& other) {
    if (this != &other) name = other.name ? std::make_unique<std::string>(*other.name) : nullptr;
    return *this;
}

Object::~Object() {
    life->alive = false;
}

const std::string& Object::Name() const {
    static const std::string none;
    return name ? *name : none;
}

void Object::SetName(std::string value) {
    if (value.empty() && !name) return;
    name = std::make_unique<std::string>(std::move(value));
}

} // namespace engine

#include "engine/core/Object.h"

namespace engine {

Object::Object() : life(LifeTable::Process().Acquire()) {}

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) {
    return *this;
}

// Dead first (if MarkDead did not already say so), so handles read null while the memory is torn down.
Object::~Object() {
    LifeTable::Process().Release(life);
}

const std::string& Object::Name() const {
    static const std::string none;
    return none;
}

void Object::SetName(std::string) {}

} // namespace engine

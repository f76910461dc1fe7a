#pragma once

#include <typeindex>

namespace engine {

// Per-class order of life-cycle and update calls: lower first, equal orders in creation order.
// Set before objects of the class are created; classes not in the table run at 0.
class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) {
        Set(typeid(T), order);
    }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
    static void Clear();
};

} // namespace engine

/*
 * Maps a class to its integer order in one process-wide table; Set overwrites an earlier value,
 * and Of looks up without inserting, answering 0 for an absent class.
 */
#include "engine/scene/ExecutionOrder.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, int>& Table() {
    static std::unordered_map<std::type_index, int> table;
    return table;
}
} // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    Table()[type] = order;
}

int ExecutionOrder::Of(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? 0 : it->second;
}

void ExecutionOrder::Clear() {
    Table().clear();
}

} // namespace engine

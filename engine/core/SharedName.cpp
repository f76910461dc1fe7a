#include "engine/core/SharedName.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace detail {
struct SharedNameEntry {
    std::string text;
    size_t bearers = 0;
};
} // namespace detail

namespace {
// Never destroyed: objects may still drop their names while statics are torn down at exit. Names may be
// dropped off the main thread, hence the lock.
struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string_view, detail::SharedNameEntry*> entries; // keys view the entries' text
};

NameTable& Table() {
    static auto* table = new NameTable();
    return *table;
}
} // namespace

SharedName::SharedName(std::string text) {
    if (text.empty()) return;
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.entries.find(text);
    if (found != table.entries.end()) {
        entry = found->second;
    } else {
        entry = new detail::SharedNameEntry{std::move(text)};
        table.entries.emplace(entry->text, entry);
    }
    ++entry->bearers;
}

SharedName::SharedName(const SharedName& other) : entry(other.entry) {
    if (!entry) return;
    std::lock_guard lock(Table().mutex);
    ++entry->bearers;
}

SharedName& SharedName::operator=(const SharedName& other) {
    if (entry != other.entry) *this = SharedName(other);
    return *this;
}

SharedName& SharedName::operator=(SharedName&& other) noexcept {
    if (this != &other) {
        Drop();
        entry = other.entry;
        other.entry = nullptr;
    }
    return *this;
}

void SharedName::Drop() noexcept {
    if (!entry) return;
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (--entry->bearers == 0) {
        table.entries.erase(entry->text);
        delete entry;
    }
    entry = nullptr;
}

const std::string& SharedName::Text() const {
    static const std::string none;
    return entry ? entry->text : none;
}

size_t SharedName::Count() {
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.entries.size();
}

} // namespace engine

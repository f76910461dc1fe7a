#include "engine/core/SharedName.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace detail {
struct SharedNameEntry {
    std::string text;
    // Counted without the lock while others bear the text too; the last one takes the lock to free it.
    std::atomic<size_t> bearers{0};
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
    entry->bearers.fetch_add(1, std::memory_order_relaxed);
}

SharedName::SharedName(const SharedName& other) : entry(other.entry) {
    // The other bearer keeps the entry in the table meanwhile.
    if (entry) entry->bearers.fetch_add(1, std::memory_order_relaxed);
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
    detail::SharedNameEntry* dropped = entry;
    entry = nullptr;
    size_t bearers = dropped->bearers.load(std::memory_order_relaxed);
    while (bearers > 1)
        if (dropped->bearers.compare_exchange_weak(bearers, bearers - 1, std::memory_order_acq_rel)) return;
    // Perhaps the last: decided under the lock, so a lookup cannot pick the entry up as it goes.
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (dropped->bearers.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        table.entries.erase(dropped->text);
        delete dropped;
    }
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

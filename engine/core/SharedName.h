#pragma once

#include <string>

namespace engine {

namespace detail {
struct SharedNameEntry;
}

// A name many objects bear ("GameObject", "mover", "Text" ...): the text is kept once in a process-wide
// table and counted; each bearer holds 8 bytes. Giving one bearer another name leaves the others alone;
// the last bearer of a text frees it. Empty names take no entry.
class SharedName {
public:
    SharedName() = default;
    explicit SharedName(std::string text);
    SharedName(const SharedName& other);
    SharedName(SharedName&& other) noexcept : entry(other.entry) { other.entry = nullptr; }
    SharedName& operator=(const SharedName& other);
    SharedName& operator=(SharedName&& other) noexcept;
    ~SharedName() { Drop(); }

    const std::string& Text() const;

    // Distinct texts in the table (for tests and diagnostics).
    static size_t Count();

private:
    void Drop() noexcept;
    detail::SharedNameEntry* entry = nullptr;
};

} // namespace engine

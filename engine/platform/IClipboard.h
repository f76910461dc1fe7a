#pragma once

#include <string>

namespace engine {

// The system clipboard. Safe from any thread (SDK answers may arrive off the main thread); take the
// reference on the main thread.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

} // namespace engine

#pragma once

namespace templ {

// The save file's form: the compact MessagePack encoding or JSON text of the same document.
enum class SaveFormat { Binary = 0, JSON = 1 };

} // namespace templ

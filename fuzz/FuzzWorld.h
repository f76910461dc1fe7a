#pragma once

#include <filesystem>

namespace fuzz {

// One engine for the whole process, on a data folder of its own under the temporary folder; made at the
// first call and kept until the process ends (a fuzzer runs millions of inputs on it).
const std::filesystem::path& FuzzDataFolder();

} // namespace fuzz

#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    std::mutex mutex;
    Values values;
    std::filesystem::path file; // empty: memory only
    // The file is there but could not be read: it is not written over until a read succeeds.
    bool fileUnread = false;
    // Deletes made while the file is unread; they win over its older contents once it reads.
    bool deletedAll = false;
    std::set<std::string, std::less<>> deleted;
    // Something changed since the file was read or last written; a save with nothing changed writes
    // nothing (no fsync at every start and quit).
    bool changed = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// JSON has no NaN or infinities; those go as text. Finite floats go through their shortest text so
// the file shows 0.1, not 0.10000000149011612.
json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    double shortest = std::strtod(text, nullptr);
    // Reading goes through double; keep the exact widening if the short form would not come back.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        // Written from a float, so a number beyond the float range is not ours.
        return JsonLimits::ToFloat(j.get<double>(), out);
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

bool IntFromJson(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

std::string ToText(const Values& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        json entry;
        if (auto* i = std::get_if<int>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            entry["value"] = FloatToJson(*f);
        } else {
            entry["type"] = "string";
            entry["value"] = std::get<std::string>(value);
        }
        doc[key] = std::move(entry);
    }
    // Text that is not UTF-8 cannot go into JSON; its bad bytes become U+FFFD rather than failing the save.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Empty reason: parsed into `out`. A file with one bad entry counts as bad as a whole, since it was
// not written by this store.
std::string Parse(const std::string& text, Values& out) {
    if (auto refused = JsonLimits::CheckText(text)) return *refused;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        return e.what();
    }
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") ||
            !entry["type"].is_string()) {
            return "bad entry \"" + key + "\"";
        }
        const auto& type = entry["type"].get_ref<const std::string&>();
        const json& value = entry["value"];
        if (type == "int") {
            int i = 0;
            if (!IntFromJson(value, i)) return "bad int \"" + key + "\"";
            out[key] = i;
        } else if (type == "float") {
            float f = 0;
            if (!FloatFromJson(value, f)) return "bad float \"" + key + "\"";
            out[key] = f;
        } else if (type == "string") {
            if (!value.is_string()) return "bad string \"" + key + "\"";
            out[key] = value.get<std::string>();
        } else {
            return "unknown type \"" + type + "\" of \"" + key + "\"";
        }
    }
    return {};
}

// Reads the bound file into `loaded`. False when it is there but cannot be read (logged); a file that
// reads but does not parse is kept aside (logged) and reads as empty.
bool ReadLocked(Store& s, Values& loaded) {
    std::error_code error;
    std::optional<std::string> text = AtomicFile::Read(s.file, error);
    if (!text) {
        if (error == std::errc::no_such_file_or_directory) return true;
        Log::Error("Could not read preferences from " + s.file.string() + " (" + error.message() +
                   "); playing on with preferences in memory, and the file is not written over");
        return false;
    }
    const std::string reason = Parse(*text, loaded);
    if (reason.empty()) return true;
    loaded.clear();
    // The file is gone aside, so the next save writes a fresh one.
    s.changed = true;
    auto aside = AtomicFile::KeepAside(s.file);
    std::string line = "Could not load preferences from " + s.file.string() + " (" + reason + ")";
    if (!aside.empty()) line += "; kept it aside as " + aside.string();
    Log::Error(line + "; starting with no preferences");
    return true;
}

void ForgetDeletes(Store& s) {
    s.deletedAll = false;
    s.deleted.clear();
}

bool SaveLocked(Store& s) {
    if (s.file.empty()) return true;
    if (s.fileUnread) {
        // Read again first; what was set since wins over what the file holds.
        Values loaded;
        if (!ReadLocked(s, loaded)) return false;
        s.fileUnread = false;
        if (s.deletedAll) loaded.clear();
        for (const auto& key : s.deleted)
            loaded.erase(key);
        ForgetDeletes(s);
        for (auto& [key, value] : s.values)
            loaded[key] = std::move(value);
        s.values = std::move(loaded);
    }
    if (!s.changed) return true;
    if (!AtomicFile::Write(s.file, ToText(s.values))) return false;
    s.changed = false;
    return true;
}

template <class T>
T GetAs(std::string_view key, T defaultValue) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (auto gone = s.deleted.find(key); gone != s.deleted.end()) s.deleted.erase(gone);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    s.changed = true;
}

} // namespace

void Preferences::Open(const std::filesystem::path& file) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!s.file.empty() && s.file != file) SaveLocked(s);
    s.values.clear();
    s.file = file;
    s.changed = false;
    ForgetDeletes(s);
    Values loaded;
    s.fileUnread = !ReadLocked(s, loaded);
    s.values = std::move(loaded);
}

void Preferences::Close() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
    s.values.clear();
    s.file.clear();
    s.fileUnread = false;
    s.changed = false;
    ForgetDeletes(s);
}

bool Preferences::IsOpen() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return !s.file.empty();
}

std::filesystem::path Preferences::File() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.file;
}

bool Preferences::Save() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
int Preferences::GetInt(std::string_view key, int defaultValue) {
    return GetAs<int>(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    const bool held = it != s.values.end();
    if (held) s.values.erase(it);
    // The unread file may hold the key even when memory does not.
    if (s.fileUnread) s.deleted.emplace(key);
    if (held || s.fileUnread) s.changed = true;
}

void Preferences::DeleteAll() {
    auto& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.fileUnread) {
        s.deletedAll = true;
        s.deleted.clear();
    } else if (s.values.empty()) {
        return;
    }
    s.values.clear();
    s.changed = true;
}

} // namespace engine

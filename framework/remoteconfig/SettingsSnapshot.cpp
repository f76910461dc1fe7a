/*
 * Saves the settings as JSON text inside a small binary frame in the persistent data folder, and
 * loads them back. Save drops numbers JSON cannot carry, frames the text with Encode and writes it
 * atomically. Load runs the other way, checking the frame, the nesting depth and the JSON shape
 * before the settings see the data. A missing file is passed over quietly, while a bad one is
 * logged through Refuse. Encode and Decode must change together, since Decode accepts only the
 * header and ids that Encode writes.
 */
#include "framework/remoteconfig/SettingsSnapshot.h"

#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

// These markers are part of the file format: Decode refuses other values, so changing one makes
// existing snapshots unreadable.
constexpr unsigned char kHeaderRecord = 0x00;
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kEndRecord = 0x0B;

// Writes the lowest byte first whatever the machine's own order: 1 becomes 01 00 00 00 and -1
// becomes FF FF FF FF. Shifting the unsigned form keeps the sign out of it.
void PutInt32(std::string& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// A forward cursor over bytes it does not own, so the source must outlive it. The position never
// passes the end, which keeps the subtraction bytes.size() - at from wrapping. A read that runs
// short returns false and leaves its output unset.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool Byte(unsigned char& out) {
        if (at >= bytes.size()) return false;
        out = static_cast<unsigned char>(bytes[at++]);
        return true;
    }
    bool Int32(std::int32_t& out) {
        if (bytes.size() - at < 4) return false;
        std::uint32_t bits = 0;
        // Each byte becomes unsigned before widening; a negative char would otherwise extend its
        // sign and set the higher bits.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        out = static_cast<std::int32_t>(bits);
        return true;
    }
    // At most five groups, and the value must fit a non-negative 32-bit count.
    bool Length(std::uint32_t& out) {
        // Each byte carries seven bits, lowest group first, and its top bit says another follows:
        // AC 02 gives 44 + (2 << 7) = 300. Five groups can hold 35 bits, so the sum is kept in 64
        // bits for the range check to see the excess.
        std::uint64_t value = 0;
        for (int group = 0; group < 5; ++group) {
            unsigned char b = 0;
            if (!Byte(b)) return false;
            value |= static_cast<std::uint64_t>(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) {
                if (value > 0x7FFFFFFF) return false;
                out = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        return false;
    }
    bool Text(std::uint32_t length, std::string& out) {
        // The length comes from the file, so it is compared with what is left before anything is
        // copied.
        if (bytes.size() - at < length) return false;
        out.assign(bytes.substr(at, length));
        at += length;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;
    size_t at = 0;
};

// The log form of a snapshot text: secrets are left out even if a file written elsewhere held them.
std::string WithoutSecrets(const nlohmann::json& json) {
    nlohmann::json shown = json;
    for (const SettingsField& field : ZuvoFrameworkSettings::Fields()) {
        if (!field.isSecret) continue;
        auto it = shown.find(field.name);
        if (it == shown.end()) continue;
        // The field either returns a version of its value without the secret parts, which replaces
        // the original, or returns nothing, and then the whole entry is dropped from the log.
        if (auto value = field.WithoutSecrets(std::move(*it)))
            *it = std::move(*value);
        else
            shown.erase(it);
    }
    return shown.dump();
}

// True when the value holds a number JSON cannot carry (it would be written as null).
bool HoldsNonFinite(const nlohmann::json& value) {
    // Walks the tree with its own stack instead of recursion, so deep nesting does not use up the
    // call stack. The pointers stay valid because the value is not changed meanwhile.
    std::vector<const nlohmann::json*> pending{&value};
    while (!pending.empty()) {
        const nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get<double>())) return true;
        if (node->is_structured())
            for (const auto& child : *node)
                pending.push_back(&child);
    }
    return false;
}

void Refuse(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Error("Settings snapshot " + path.string() + " refused: " + reason);
}

} // namespace

std::string SettingsSnapshot::Encode(std::string_view text) {
    std::string out;
    // The frame adds at most 28 bytes: 17 for the header, 5 for the string marker and id, up to 5
    // for the length and 1 for the end. The 32 spare bytes therefore avoid a second allocation.
    out.reserve(text.size() + 32);
    out.push_back(static_cast<char>(kHeaderRecord));
    PutInt32(out, 1);  // root id
    PutInt32(out, -1); // header id
    PutInt32(out, 1);  // major version
    PutInt32(out, 0);  // minor version
    out.push_back(static_cast<char>(kStringRecord));
    PutInt32(out, 1); // object id
    auto length = static_cast<std::uint32_t>(text.size());
    // The body runs at least once, so an empty text still writes one zero length byte. For 300 the
    // first group is 44 with the top bit set, AC, and the second is 02.
    do {
        unsigned char group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (length);
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

// Reads the records in the order Encode wrote them and stops at the first mismatch. The error is
// set only on failure, and the returned text is a copy that does not depend on the input bytes.
std::optional<std::string> SettingsSnapshot::Decode(std::string_view bytes, std::string& error) {
    Reader in(bytes);
    unsigned char record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.Byte(record) || record != kHeaderRecord) {
        error = "no stream header";
        return std::nullopt;
    }
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) {
        error = "stream header cut short";
        return std::nullopt;
    }
    if (rootId != 1 || headerId != -1 || major != 1 || minor != 0) {
        error = "unexpected stream header";
        return std::nullopt;
    }
    std::int32_t objectId = 0;
    if (!in.Byte(record) || record != kStringRecord || !in.Int32(objectId) || objectId != 1) {
        error = "the root object is not a string";
        return std::nullopt;
    }
    std::uint32_t length = 0;
    std::string text;
    if (!in.Length(length) || !in.Text(length, text)) {
        error = "string cut short";
        return std::nullopt;
    }
    // Requiring the end of the data refuses files with trailing bytes, even when the string itself
    // was read whole.
    if (!in.Byte(record) || record != kEndRecord || !in.AtEnd()) {
        error = "more than one string object";
        return std::nullopt;
    }
    return text;
}

// The file is named after the settings object, so two objects with the same name share one
// snapshot.
std::filesystem::path SettingsSnapshot::PathOf(const ZuvoFrameworkSettings& settings) {
    return engine::Application::PersistentDataPath().string() + "/" + settings.Name() + ".pso";
}

void SettingsSnapshot::Save(const ZuvoFrameworkSettings& settings, bool withLog) {
    if (withLog) engine::Log::Debug("WRITE STARTED");
    nlohmann::json document = settings.ToJson(false);
    // A field JSON cannot carry is left out, so the next load keeps the asset's value instead of
    // refusing the whole snapshot.
    for (auto it = document.begin(); it != document.end();) {
        if (HoldsNonFinite(*it)) {
            engine::Log::Warning("Settings snapshot leaves out " + it.key() +
                                 ": it holds a number that is not finite");
            // Erasing returns the element that follows, so the iterator is advanced only in the
            // other branch; doing both would skip a field.
            it = document.erase(it);
        } else {
            ++it;
        }
    }
    std::string json = document.dump();
    if (withLog) engine::Log::Debug("WRITE JSON: " + json);
    // AtomicFile logs a failed write itself; that line alone reports it.
    if (!engine::AtomicFile::Write(PathOf(settings), Encode(json))) return;
    if (withLog) engine::Log::Debug("WRITE FINISHED");
}

bool SettingsSnapshot::Load(ZuvoFrameworkSettings& settings, bool withLog) {
    std::filesystem::path path = PathOf(settings);
    std::error_code ignored;
    // Taking an error code keeps this from throwing; a path that cannot be examined counts as
    // absent. With no snapshot saved yet, the settings stay as they are and nothing is logged.
    if (!std::filesystem::exists(path, ignored)) return false;
    if (withLog) engine::Log::Debug("READ STARTED");
    std::optional<std::string> bytes = engine::AtomicFile::Read(path);
    if (!bytes) {
        Refuse(path, "it cannot be read");
        return false;
    }
    std::string error;
    std::optional<std::string> text = Decode(*bytes, error);
    if (!text) {
        Refuse(path, error);
        return false;
    }
    // The depth is checked on the raw text, before parsing builds a document from it.
    if (auto tooDeep = engine::JsonLimits::CheckText(*text)) {
        Refuse(path, "the string is " + *tooDeep);
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, so it is refused
    // below like a document that is not an object.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Refuse(path, "the string is not a JSON object");
        return false;
    }
    if (withLog) engine::Log::Debug("READ JSON : " + WithoutSecrets(json));
    if (!settings.FromJson(json, &error)) {
        Refuse(path, error);
        return false;
    }
    if (withLog) engine::Log::Debug("READ FINISHED");
    return true;
}

} // namespace framework

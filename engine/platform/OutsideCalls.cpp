/*
 * Masks each reported call, then keeps it in one process-wide list and, while file writing is on,
 * appends it to events.jsonl as a JSON line. Record masks before it takes the lock, so neither the
 * list nor the file gets the raw arguments. The list, the stream and the switch share one State
 * under one mutex, and the readers return copies that stay valid after later calls or Clear.
 */
#include "engine/platform/OutsideCalls.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Secrets.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<OutsideCall> calls;
    bool fileEnabled = true;
    // Kept open between calls; reopened when the data folder changes or the file was removed.
    std::ofstream file;
    std::filesystem::path filePath;
};

// The caller must hold State::mutex. Append mode keeps the lines already in the file and creates
// it when missing; the error_code overload of exists reports a failed check as absent instead of
// throwing.
std::ofstream& EventsFile(State& s) {
    std::filesystem::path path = Application::PersistentDataPath() / "events.jsonl";
    std::error_code ec;
    if (!s.file.is_open() || path != s.filePath || !std::filesystem::exists(path, ec)) {
        s.file.close();
        // Closing a stream that is not open sets failbit; clearing it leaves only the result of
        // open for Record to test.
        s.file.clear();
        s.file.open(path, std::ios::app);
        s.filePath = path;
    }
    return s.file;
}

State& S() {
    static State s;
    return s;
}

} // namespace

bool OutsideCalls::IsSecretKey(const std::string& key) {
    return Secrets::IsSecretKey(key);
}

void OutsideCalls::AddSecretKey(const std::string& key) {
    Secrets::AddKey(key);
}

nlohmann::json OutsideCalls::Masked(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        // A secret key hides its whole value, nested objects included; other values are walked
        // recursively, and the key text is masked too.
        for (auto it = value.begin(); it != value.end(); ++it)
            out[Secrets::Mask(it.key())] =
                Secrets::IsSecretKey(it.key()) ? nlohmann::json(Secrets::Masked) : Masked(it.value());
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& v : value)
            out.push_back(Masked(v));
        return out;
    }
    if (value.is_string()) return Secrets::Mask(value.get_ref<const std::string&>());
    return value;
}

void OutsideCalls::Record(const std::string& sdk, const std::string& call, nlohmann::json args) {
    OutsideCall entry{Time::Elapsed(), sdk, call, Masked(args)};
    std::lock_guard lock(S().mutex);
    if (S().fileEnabled) {
        std::ofstream& out = EventsFile(S());
        // When the file cannot be opened, the call is still kept in memory and the next Record
        // tries again.
        if (out) {
            nlohmann::json line = {
                {"t", entry.t}, {"sdk", entry.sdk}, {"call", entry.call}, {"args", entry.args}};
            out << line.dump() << '\n' << std::flush;
        }
    }
    S().calls.push_back(std::move(entry));
}

std::vector<OutsideCall> OutsideCalls::All() {
    std::lock_guard lock(S().mutex);
    return S().calls;
}

std::vector<OutsideCall> OutsideCalls::Of(const std::string& sdk) {
    std::lock_guard lock(S().mutex);
    std::vector<OutsideCall> out;
    for (auto& c : S().calls)
        if (c.sdk == sdk) out.push_back(c);
    return out;
}

std::vector<OutsideCall> OutsideCalls::Of(const std::string& sdk, const std::string& call) {
    std::lock_guard lock(S().mutex);
    std::vector<OutsideCall> out;
    for (auto& c : S().calls)
        if (c.sdk == sdk && c.call == call) out.push_back(c);
    return out;
}

// Lines already written to events.jsonl stay.
void OutsideCalls::Clear() {
    std::lock_guard lock(S().mutex);
    S().calls.clear();
}

void OutsideCalls::SetFileEnabled(bool enabled) {
    std::lock_guard lock(S().mutex);
    S().fileEnabled = enabled;
}

} // namespace engine

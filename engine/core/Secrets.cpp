/*
 * Masks text in two passes: first the remembered values wherever they occur, then the values of
 * secret-looking names in URL queries. AddValue and AddKey fill one shared state, and its mutex
 * guards both sets. Key names are normalised when added and when looked up, so different spellings
 * meet in the same form. The query pass runs without the lock, because IsSecretKey takes it for
 * itself.
 */
#include "engine/core/Secrets.h"

#include <mutex>
#include <set>

namespace engine {

namespace {

// Longest first, so a secret that holds a shorter one is masked whole.
struct LongestFirst {
    bool operator()(const std::string& a, const std::string& b) const {
        // The set treats values that compare equal as duplicates, so the text comparison is needed
        // to keep two different secrets of the same length.
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    }
};

struct State {
    std::mutex mutex;
    std::set<std::string, LongestFirst> values;
    std::set<std::string, std::less<>> keys;
};

State& S() {
    // Built on first use, so callers running during static start-up find it ready.
    static State s;
    return s;
}

std::string Normalized(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out.push_back(c);
    }
    return out;
}

std::string UrlEncoded(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        // A plain char may be signed, and a byte above 127 would then give a negative table index.
        // As an example of the encoding, "a b/" becomes "a%20b%2F".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 15]);
        }
    }
    return out;
}

bool ReplaceAll(std::string& text, const std::string& value) {
    bool changed = false;
    // The search resumes after the inserted mask, so a value made of asterisks cannot keep
    // matching its own replacement. The value must not be empty, which AddValue ensures.
    for (size_t at = text.find(value); at != std::string::npos;
         at = text.find(value, at + Secrets::Masked.size())) {
        text.replace(at, value.size(), Secrets::Masked);
        changed = true;
    }
    return changed;
}

bool EndsQuery(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '#' || c == '<' ||
           c == '>' || c == '`';
}

// The values of secret-looking names in every "?name=value&name=value" run of the text.
bool MaskQueries(std::string& text) {
    bool changed = false;
    size_t q = text.find('?');
    while (q != std::string::npos) {
        size_t pos = q + 1;
        while (pos < text.size() && !EndsQuery(text[pos])) {
            size_t end = pos;
            while (end < text.size() && !EndsQuery(text[end]) && text[end] != '&')
                ++end;
            size_t eq = text.find('=', pos);
            // Taken afresh for each pair, because a replacement can move the string's storage.
            std::string_view view(text);
            // The '=' may belong to a later pair or be npos; eq < end rejects both. A value
            // already masked is skipped so that it does not count as a change.
            if (eq < end && Secrets::IsSecretKey(view.substr(pos, eq - pos)) &&
                view.substr(eq + 1, end - eq - 1) != Secrets::Masked) {
                text.replace(eq + 1, end - eq - 1, Secrets::Masked);
                // The replacement shifts what follows. In "?token=abcdef&b=1" the end moves from
                // 13 to 10, where the '&' now stands.
                end = eq + 1 + Secrets::Masked.size();
                changed = true;
            }
            // Steps over '&' to the next pair; at any other end the inner loop stops.
            pos = end < text.size() && text[end] == '&' ? end + 1 : end;
        }
        q = text.find('?', pos);
    }
    return changed;
}

} // namespace

void Secrets::AddValue(std::string_view value) {
    if (value.empty()) return;
    std::lock_guard lock(S().mutex);
    S().values.emplace(value);
    if (auto encoded = UrlEncoded(value); encoded != value) S().values.insert(std::move(encoded));
}

void Secrets::AddKey(std::string_view key) {
    std::lock_guard lock(S().mutex);
    S().keys.insert(Normalized(key));
}

bool Secrets::IsSecretKey(std::string_view key) {
    const std::string k = Normalized(key);
    for (std::string_view word : {"secret", "token", "password", "passwd", "authorization", "credential"})
        if (k.find(word) != std::string::npos) return true;
    if (k.size() > 3 && k.ends_with("key")) return true;
    std::lock_guard lock(S().mutex);
    return S().keys.count(k) > 0;
}

bool Secrets::MaskInPlace(std::string& text) {
    bool changed = false;
    {
        // This scope must close before MaskQueries runs: IsSecretKey locks the same non-recursive
        // mutex and would deadlock.
        std::lock_guard lock(S().mutex);
        for (const auto& value : S().values)
            changed |= ReplaceAll(text, value);
    }
    if (text.find('?') != std::string::npos) changed |= MaskQueries(text);
    return changed;
}

std::string Secrets::Mask(std::string_view text) {
    std::string out(text);
    MaskInPlace(out);
    return out;
}

void Secrets::Reset() {
    std::lock_guard lock(S().mutex);
    S().values.clear();
    S().keys.clear();
}

} // namespace engine

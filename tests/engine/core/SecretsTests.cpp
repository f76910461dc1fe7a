/*
 * Checks which key names Secrets treats as secret and what Mask hides in text: configured values
 * wherever they occur, and the values of query parameters with secret names. Added names and
 * values sit in state shared by static calls, and a new Engine starts without them. The fixture
 * therefore holds an engine for each test, and a test adds its values before it masks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Secrets.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

class SecretsTest : public ::testing::Test {
protected:
    Engine engine; // a fresh engine forgets the secrets of the one before
};

TEST_F(SecretsTest, KeyNamesMatchTheUsualWordsInAnyCaseAndWithAnySeparators) {
    struct Case {
        const char* key;
        bool secret;
    };
    // The word "key" alone, or as the start of "keywords", is not enough; it counts in compounds
    // such as "apikey". Likewise "passage" does not match through its first letters.
    const std::vector<Case> cases = {
        {"sdkKey", true},        {"SDK_KEY", true},
        {"x-api-key", true},     {"apikey", true},
        {"devKey", true},        {"Secret", true},
        {"client_secret", true}, {"pushToken", true},
        {"ACCESS-TOKEN", true},  {"password", true},
        {"db.Passwd", true},     {"Authorization", true},
        {"credentials", true},   {"aws Credential", true},
        {"key", false},          {"keys", false},
        {"keywords", false},     {"levelId", false},
        {"value", false},        {"adUnitId", false},
        {"passage", false},      {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Secrets::IsSecretKey(c.key), c.secret) << c.key;

    EXPECT_FALSE(Secrets::IsSecretKey("userPin"));
    // Case and separators are ignored on both sides, so "user_pin" also covers "userPin".
    Secrets::AddKey("user_pin");
    EXPECT_TRUE(Secrets::IsSecretKey("userPin")) << "an added name is matched the same way";
}

TEST_F(SecretsTest, EveryFormOfAConfiguredValueIsMasked) {
    // The slash and plus change under percent-encoding, so the URL row below, with %2F and %2B,
    // tests the encoded form too.
    Secrets::AddValue("s3cr3t/K+y");
    Secrets::AddValue("abc");
    Secrets::AddValue("abcdef"); // holds the shorter one: masked whole, not as "***def"
    struct Case {
        const char* text;
        const char* masked;
    };
    // A secret parameter's value ends at &, #, a space or a quote, and what follows is kept. A
    // parameter with nothing after the equals sign still gets the mask, and "k" is masked only
    // because of its value.
    const std::vector<Case> cases = {
        {"s3cr3t/K+y", "***"},
        {"key s3cr3t/K+y given twice: s3cr3t/K+y.", "key *** given twice: ***."},
        {"https://ads.example/init?app=1&k=s3cr3t%2FK%2By&b=2", "https://ads.example/init?app=1&k=***&b=2"},
        {"abcdef and abc", "*** and ***"},
        {"https://x.example/p?token=T1&name=a&api_key=K2#top",
         "https://x.example/p?token=***&name=a&api_key=***#top"},
        {"GET /v1?Authorization=Bearer%20x HTTP/1.1", "GET /v1?Authorization=*** HTTP/1.1"},
        {"\"/cb?password=p&&secret=\"", "\"/cb?password=***&&secret=***\""},
        {"why? key=value and keys=3", "why? key=value and keys=3"},
        {"nothing to hide", "nothing to hide"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Secrets::Mask(c.text), c.masked) << c.text;

    std::string text = "clean";
    // The return value says whether anything was masked.
    EXPECT_FALSE(Secrets::MaskInPlace(text));
    text = "abc";
    EXPECT_TRUE(Secrets::MaskInPlace(text));
    EXPECT_EQ(text, "***");
}

TEST_F(SecretsTest, EmptyValuesAreIgnored) {
    Secrets::AddValue("");
    EXPECT_EQ(Secrets::Mask("plain"), "plain");
    Secrets::AddValue("plain");
    EXPECT_EQ(Secrets::Mask("plain"), "***");
}

TEST(SecretsReset, ANewEngineStartsWithNoValuesOrAddedKeys) {
    {
        // This engine is destroyed at the end of the block, before the second is built, so the two
        // never exist together.
        Engine first;
        Secrets::AddValue("carried");
        Secrets::AddKey("pin");
    }
    Engine second;
    EXPECT_EQ(Secrets::Mask("carried"), "carried");
    EXPECT_FALSE(Secrets::IsSecretKey("pin"));
}

} // namespace

/*
 * Checks that the ad key and push token reach the game but stay out of every record the platform
 * layer makes. The fixture puts both into the settings and turns the events file on in a temporary
 * folder. The tests then drive the simulated SDKs and search the events file, the captured log and
 * the call lists kept in memory. One test follows a normal start-up; the other feeds a call log
 * with arguments that hide secrets in different places.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "SdkFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedPushMessaging.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

const std::string kSdkKey = "sdk-key-4f1c9a";
const std::string kPushToken = "push-token-77e0b2";

// The folder is a base so it outlives the engine, which writes its preferences there when it ends.
struct SecretsFolder {
    engine::testing::TempFolder folder;
};

// Bases are built left to right and destroyed in reverse, so the folder must stay first in this
// list to outlive the engine.
class SecretsTest : protected SecretsFolder, public SdkFixture {
protected:
    // This body runs after the inherited members are built, so it can switch back on the events
    // file that NoEventsFile has just switched off.
    SecretsTest() {
        Application::SetPersistentDataPath(dir);
        OutsideCalls::SetFileEnabled(true);
        settings.adsSdkKey = kSdkKey;
        settings.pushToken = kPushToken;
    }

    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        // When the file does not exist the stream yields no lines and the result is empty.
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    const std::filesystem::path& dir = folder.path;
};

TEST_F(SecretsTest, EventsFileNamesEveryOutsideCallAndNoSecret) {
    LogCapture log;
    auto& ads = Sdk::SimulatedAds();
    MediationConfiguration config = ads.CreateConfiguration();
    EXPECT_EQ(config.sdkKey, kSdkKey); // the game gets the key to hand to the SDK
    ads.Initialize(config);
    engine.RunFor(1.0);
    ads.RequestInterstitial("inter-unit", "", "");
    auto& push = Sdk::SimulatedPush();
    std::string delivered;
    push.RequestToken([&](const TokenRequestResult& r) { delivered = r.token; });
    engine.RunFor(2.0);
    // The callback gets the real token. Masking applies to the records, not to what the game
    // receives.
    ASSERT_EQ(delivered, kPushToken);

    auto lines = EventLines();
    std::vector<std::string> calls;
    for (auto& line : lines) {
        EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kPushToken), std::string::npos) << line;
        // Each line is a complete JSON object of its own, so lines are parsed one by one.
        auto json = nlohmann::json::parse(line);
        EXPECT_TRUE(json.contains("t"));
        calls.push_back(json["sdk"].get<std::string>() + "." + json["call"].get<std::string>());
    }
    // The push service registers on the frame after its first use, after the token request made then.
    EXPECT_EQ(calls, (std::vector<std::string>{"mediationAds.Initialize", "mediationAds.RequestInterstitial",
                                               "pushMessaging.RequestToken", "pushMessaging.Register"}));
    // Initialize is the first recorded call. Its key argument keeps its name and loses just its
    // value.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["args"]["sdkKey"], "***");

    for (auto& entry : log.Texts()) {
        EXPECT_EQ(entry.find(kSdkKey), std::string::npos);
        EXPECT_EQ(entry.find(kPushToken), std::string::npos);
    }
    for (auto& call : ads.Calls().All())
        EXPECT_EQ(call.args.dump().find(kSdkKey), std::string::npos);
}

TEST_F(SecretsTest, ConfiguredSecretsAndSecretLookingKeysAreMaskedInEveryRecord) {
    // The game takes the key and the token from the SDKs, as at start-up.
    Sdk::SimulatedAds().CreateConfiguration();
    std::string token;
    Sdk::SimulatedPush().RequestToken([&](const TokenRequestResult& r) { token = r.token; });
    ASSERT_TRUE(RunUntil([&] { return !token.empty(); }));
    // Created after the start-up calls, so the single Debug message below is the one text it
    // holds.
    LogCapture log;
    SdkCallLog calls("test");
    // Covers the two reasons for masking: a configured secret found anywhere inside a text, and a
    // name that looks secret, whether a JSON key or a query parameter. The names vary in case and
    // separators, and one pair is nested. The last two entries must pass unchanged, since "key"
    // alone does not count as a secret name.
    const nlohmann::json args = {
        {"url", "https://ads.example/v1/init?sdk=" + kSdkKey + "&user=u1"},
        {"query", "https://ads.example/v1/init?access_token=abc123&user=u1"},
        {"note", "sent " + kPushToken + " along"},
        {"nested", {{"list", {kSdkKey, "plain"}}, {"Client-Secret", "cs-1"}}},
        {"X-API-Key", "any"},
        {"Authorization", "Bearer b-1"},
        {"key", "levelId"},
        {"plain", "levelId"},
    };
    // Inside a longer text just the secret part is replaced, so the rest of an address stays
    // readable. A value under a secret-looking key is replaced whole, including "Bearer".
    const nlohmann::json masked = {
        {"url", "https://ads.example/v1/init?sdk=***&user=u1"},
        {"query", "https://ads.example/v1/init?access_token=***&user=u1"},
        {"note", "sent *** along"},
        {"nested", {{"list", {"***", "plain"}}, {"Client-Secret", "***"}}},
        {"X-API-Key", "***"},
        {"Authorization", "***"},
        {"key", "levelId"},
        {"plain", "levelId"},
    };
    calls.AddOutside("Send", args);
    // The log receives free text, not structured arguments, so the check further down looks for
    // the two configured secrets in it.
    Log::Debug("Sending " + args.dump());

    auto lines = EventLines();
    ASSERT_FALSE(lines.empty());
    // Start-up has already written lines of its own, so the call under test is the last one.
    EXPECT_EQ(nlohmann::json::parse(lines.back())["args"], masked);
    EXPECT_EQ(OutsideCalls::Of("test", "Send").at(0).args, masked);
    EXPECT_EQ(calls.Of("Send").at(0).args, masked);
    ASSERT_EQ(log.Texts().size(), 1u);
    for (const std::string& secret : {kSdkKey, kPushToken})
        EXPECT_EQ(log.Texts()[0].find(secret), std::string::npos) << log.Texts()[0];
}

} // namespace

/*
 * Tests saving without going through the game's pause and restart. The SaveStore tests use a live
 * SaveService and check its store in memory: typed access, defaults, and the copying between the
 * store and the fields of registered objects. The SaveDataDocument tests use SaveData alone and
 * check that it survives Serialize and Deserialize in both forms, and which input is refused whole
 * or entry by entry. Together they fix the rule that a value's type is part of the data and is not
 * converted on reading.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FoundationTestSupport.h"
#include "template/foundation/SaveData.h"

using namespace foundation_test;
using templ::SaveData;
using templ::SaveFormat;
using templ::SaveService;
using templ::SaveValue;

namespace {

class SaveStore : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
        saves = &engine::GameObject::Create("SaveService").AddComponent<SaveService>();
        // Several tests compare the complete log, so the lines from creating the services have to
        // go first.
        log.Clear();
    }
    // Not owned here: the component belongs to its game object.
    SaveService* saves = nullptr;
};

} // namespace

TEST_F(SaveStore, TypedAccessKeepsTypesAndAnswersDefaults) {
    saves->Set<bool>("b", true);
    saves->Set<std::int32_t>("i", -7);
    saves->Set<float>("f", 0.5f);
    saves->Set<double>("d", 2.5);
    EXPECT_EQ(saves->Get<bool>("b", false), true);
    EXPECT_EQ(saves->Get<std::int32_t>("i", 0), -7);
    EXPECT_EQ(saves->Get<float>("f", 0.0f), 0.5f);
    EXPECT_EQ(saves->Get<double>("d", 0.0), 2.5);
    // Missing key, empty key, and a value stored as another type.
    EXPECT_EQ(saves->Get<double>("missing", 9.0), 9.0);
    EXPECT_EQ(saves->Get<double>("", 9.0), 9.0);
    // A float is not widened to a double, nor a bool turned into an int: a type mismatch answers
    // the default just like a missing key.
    EXPECT_EQ(saves->Get<double>("f", 9.0), 9.0);
    EXPECT_EQ(saves->Get<std::int32_t>("b", 3), 3);
    // Asking for something absent is normal use and leaves no line in the log.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SaveStore, EmptyKeyOrAbsentValueStoresNothing) {
    const int before = saves->Data().Count();
    saves->Set<bool>("", true);
    // An empty optional stands for a value that is not there; the key is fine, so the second log
    // line is about the value.
    saves->SetBoxed("k", std::nullopt);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Key is null or empty", "Value is null"}));
    EXPECT_EQ(saves->Data().Count(), before);
}

TEST_F(SaveStore, SetDefaultNeverReplaces) {
    saves->Set<double>("coins", 10.0);
    saves->SetDefault<double>("coins", 0.0);
    saves->SetDefault<double>("gems", 3.0);
    // The fallback of -1 differs from both stored numbers, so a missing key could not pass for a
    // stored one.
    EXPECT_EQ(saves->Get<double>("coins", -1), 10.0);
    EXPECT_EQ(saves->Get<double>("gems", -1), 3.0);
}

TEST_F(SaveStore, NullOrDestroyedSavablesAreLoggedByTheirTypeInCapitals) {
    // The pointer has a type but no object behind it, so the name in the log has to come from the
    // static type.
    ProgressService* none = nullptr;
    saves->Load(none);
    saves->Save(none);
    saves->SaveDefaults(none);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Loading error: PROGRESSSERVICE is null.",
                                                     "Saving error: PROGRESSSERVICE is null.",
                                                     "Saving defaults error: PROGRESSSERVICE is null."}));
}

TEST_F(SaveStore, FieldsCopyInAndOutAndDestroyedSavablesDropOut) {
    auto& progress = engine::GameObject::Create("Progress").AddComponent<ProgressService>();
    progress.level = 11;
    // SaveAll copies from the fields to the store and LoadAll the other way. Changing the store in
    // between, 11 to 12, shows that LoadAll really overwrites the field.
    saves->SaveAll();
    EXPECT_EQ(saves->Get<std::int32_t>("Zuvo.ProgressService.Level", 0), 11);
    saves->Set<std::int32_t>("Zuvo.ProgressService.Level", 12);
    saves->Set<float>("Zuvo.ProgressService.Score", 1.0f); // the wrong type leaves the field alone
    saves->LoadAll();
    EXPECT_EQ(progress.level, 12);
    EXPECT_EQ(progress.score, 0.25);

    // Compared relative to the count before, since other objects may be registered as well. The
    // list is cleared of destroyed objects by the explicit call.
    const int count = SaveService::SavableCount();
    engine::DestroyImmediate(progress.GetGameObject());
    saves->RemoveNullSavables();
    EXPECT_EQ(SaveService::SavableCount(), count - 1);
}

TEST(SaveDataDocument, EveryValueKeepsItsTypeInBothForms) {
    SaveData data;
    // The C++ type of each initialiser selects the stored type, so int.whole and float.whole are
    // both 3 but must come back as different types. The extremes show that neither range nor
    // precision is lost. JSON has no notation for infinity, which makes double.inf a special case
    // in that form.
    const std::vector<std::pair<std::string, SaveValue>> values = {
        {"bool", true},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.whole", std::int32_t{3}},
        {"float.third", 1.0f / 3.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.whole", 3.0f},
        {"double.third", 1.0 / 3.0},
        {"double.tiny", std::numeric_limits<double>::denorm_min()},
        {"double.inf", -std::numeric_limits<double>::infinity()},
        {"double.negzero", -0.0},
    };
    for (const auto& [key, value] : values)
        data.Set(key, value);
    for (SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
        SaveData back = SaveData::Deserialize(data.Serialize(format), format);
        for (const auto& [key, value] : values) {
            ASSERT_NE(back.Find(key), nullptr) << key;
            // Checked apart from the value so that a failure tells a changed type from a changed
            // number.
            EXPECT_EQ(back.Find(key)->index(), value.index()) << key;
            EXPECT_EQ(*back.Find(key), value) << key;
        }
        // -0.0 == 0.0 is true, so the comparison above would not notice a lost sign.
        EXPECT_TRUE(std::signbit(std::get<double>(*back.Find("double.negzero"))));
    }
    // NaN is unequal to itself and so cannot go through the table; it needs isnan. JSON is the
    // form tested because it has no notation for NaN.
    SaveData nan;
    nan.Set("f", std::numeric_limits<float>::quiet_NaN());
    const SaveData nanBack = SaveData::Deserialize(nan.Serialize(SaveFormat::JSON), SaveFormat::JSON);
    const SaveValue* f = nanBack.Find("f");
    ASSERT_TRUE(f && std::holds_alternative<float>(*f));
    EXPECT_TRUE(std::isnan(std::get<float>(*f)));
}

TEST(SaveDataDocument, CompactFormIsTheSameDocumentAsMessagePack) {
    SaveData data;
    data.Set("Zuvo.DataService.IsNewUser", false);
    data.Set("Zuvo.LevelService.CurrentLevelNumber", std::int32_t{4});
    const std::string packed = data.Serialize(SaveFormat::Binary);
    // Decoded by the library instead of SaveData, which shows that the bytes are ordinary
    // MessagePack and carry the same type and value pairs as the text.
    const nlohmann::json doc = nlohmann::json::from_msgpack(packed);
    EXPECT_EQ(doc, nlohmann::json::parse(data.Serialize(SaveFormat::JSON)));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"Zuvo.DataService.IsNewUser": {"type": "bool", "value": false},
        "Zuvo.LevelService.CurrentLevelNumber": {"type": "int", "value": 4}})"));
}

TEST(SaveDataDocument, AnythingButASaveDocumentIsRejectedWhole) {
    // Covers broken syntax, a wrong outer shape, missing parts, an unknown type and values of the
    // wrong kind. Nothing is coerced: 1.5 is no int and 0 is no bool. In the last case a good
    // entry stands beside a bad one, and the good one must not be kept alone.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[1, 2]",
        R"({"k": 1})",
        R"({"k": {"type": "int"}})",
        R"({"k": {"type": "int", "value": 1.5}})",
        R"({"k": {"type": "bool", "value": 0}})",
        R"({"k": {"type": "string", "value": "x"}})",
        R"({"ok": {"type": "bool", "value": true}, "k": {"type": "double", "value": "many"}})",
    };
    for (const auto& text : bad)
        EXPECT_THROW(SaveData::Deserialize(text, SaveFormat::JSON), templ::SaveDataError) << text;
    // 0xc1 is the one leading byte that MessagePack leaves unused. The library's own parse error
    // has to arrive as a SaveDataError here too.
    EXPECT_THROW(SaveData::Deserialize("\xc1\x00", SaveFormat::Binary), templ::SaveDataError);
}

TEST(SaveDataDocument, NumberBeyondItsTypeRefusesThatEntryAloneWithALogLine) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // Each value is of the right kind but too large: the ints lie one step beyond either end of 32
    // bits, and the floats exceed about 3.4e38. Unlike the malformed entries above, these cost one
    // entry and not the document.
    const Case cases[] = {
        {R"({"type": "int", "value": 2147483648})", "does not fit an int"},
        {R"({"type": "int", "value": -2147483649})", "does not fit an int"},
        {R"({"type": "float", "value": 1e39})", "does not fit a float"},
        {R"({"type": "float", "value": -1e300})", "does not fit a float"},
    };
    for (const Case& c : cases) {
        const nlohmann::json doc = {{"ok", {{"type", "bool"}, {"value", true}}},
                                    {"k", nlohmann::json::parse(c.entry)}};
        for (SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
            SCOPED_TRACE(c.entry);
            std::string bytes = doc.dump();
            if (format == SaveFormat::Binary) {
                auto packed = nlohmann::json::to_msgpack(doc);
                bytes.assign(packed.begin(), packed.end());
            }
            // Created anew for each form, so the expected count of 1 is not raised by earlier
            // passes.
            engine::LogCapture log;
            const SaveData data = SaveData::Deserialize(bytes, format);
            EXPECT_EQ(data.Count(), 1);
            EXPECT_EQ(*data.Find("ok"), SaveValue(true));
            EXPECT_EQ(log.Count(std::string("Save value \"k\" refused: its value ") + c.reason), 1);
        }
    }
}

TEST(SaveDataDocument, NestingBeyondTheBoundIsRejectedBeforeParsing) {
    const int deep = 100000;
    // Brackets are balanced, so the text is well formed and only its depth can be the reason for
    // the refusal.
    const std::string text = std::string(deep, '[') + std::string(deep, ']');
    // The MessagePack form that once overflowed the stack: arrays of one array, down and down.
    const std::string packed = std::string(deep, '\x91') + '\xc0';
    EXPECT_THROW(SaveData::Deserialize(text, SaveFormat::JSON), templ::SaveDataError);
    EXPECT_THROW(SaveData::Deserialize(packed, SaveFormat::Binary), templ::SaveDataError);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to read its message.
    // If nothing were thrown here, the check above would already have failed.
    try {
        SaveData::Deserialize(packed, SaveFormat::Binary);
    } catch (const templ::SaveDataError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
}

/*
 * Plays whole runs of the game against a real save file and checks what is loaded, written, set
 * aside or left alone. A typical test starts the game, changes fields, pauses to force a save,
 * calls Restart and starts again to see what came back. Others put their own bytes in the file's
 * place or switch on a fault in AtomicFile between those steps. The SaveFileForms tests run once
 * for JSON and once for the binary form; the FoundationTest ones at the end run with the fixture's
 * own format.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FoundationTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/haptics/Haptics.h"

using namespace foundation_test;
using templ::SaveFormat;
using templ::SaveService;
using templ::Zuvo;

namespace {

// Bypasses AtomicFile and SaveData, so a test can place content that the game itself would not
// write. Binary mode keeps the bytes exactly as given.
void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveFileForms : public FoundationTest, public ::testing::WithParamInterface<SaveFormat> {
protected:
    // The format is chosen before the base set-up runs, so that the set-up already sees this
    // test's form.
    void SetUp() override {
        saveFormat = GetParam();
        FoundationTest::SetUp();
    }

    // Parses the file with the JSON library directly rather than through SaveData, so an error
    // made alike in writing and reading cannot hide itself.
    nlohmann::json FileDocument() const {
        const std::string bytes = ReadBytes(SaveFile());
        return saveFormat == SaveFormat::Binary ? nlohmann::json::from_msgpack(bytes)
                                                : nlohmann::json::parse(bytes);
    }
    // The document as the save file, in this test's form.
    void WriteDocument(const nlohmann::json& doc) const {
        if (saveFormat == SaveFormat::Binary) {
            auto bytes = nlohmann::json::to_msgpack(doc);
            WriteRaw(SaveFile(), std::string(bytes.begin(), bytes.end()));
        } else {
            WriteRaw(SaveFile(), doc.dump());
        }
    }
};

// Supplies the last part of each test's name, which googletest allows to hold letters and digits
// but not punctuation.
std::string FormatName(const ::testing::TestParamInfo<SaveFormat>& info) {
    return info.param == SaveFormat::Binary ? "Binary" : "JSON";
}

} // namespace

TEST_P(SaveFileForms, FirstRunKeepsDefaultsAndWritesNothingUntilAPause) {
    StartGame();
    auto& data = Service<templ::DataService>();
    auto& progress = Service<ProgressService>();
    EXPECT_TRUE(data.IsHapticEnabled());
    EXPECT_TRUE(data.IsNewUser());
    EXPECT_EQ(progress.level, 1);
    const auto& store = Service<SaveService>().Data();
    // Two fields of DataService and four of ProgressService: the defaults enter the store in
    // memory even though there is no file.
    EXPECT_EQ(store.Count(), 6);
    EXPECT_EQ(*store.Find("Zuvo.DataService.IsHapticEnabled"), templ::SaveValue(true));
    EXPECT_EQ(*store.Find("Zuvo.ProgressService.Scale"), templ::SaveValue(1.5f));
    EXPECT_TRUE(log.Contains("Save data is empty or first run. Nothing to load!"));
    Eng().RunFrames(3);
    // Neither starting nor running frames creates the file; a save has to be triggered.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_P(SaveFileForms, PauseWritesAtOnceAndTheNextStartLoadsEveryTypeBack) {
    StartGame();
    auto& data = Service<templ::DataService>();
    auto& progress = Service<ProgressService>();
    data.SetIsNewUser(false);
    data.SetIsHapticEnabled(false);
    progress.level = 42;
    // 0.1f and 1/3 have no exact binary form, so the equality checks after loading show that no
    // digits were lost on the way through the file. 1e300 below is too large for a float and shows
    // that the value stays a double.
    progress.scale = 0.1f;
    progress.score = 1.0 / 3.0;
    progress.seen = true;
    Service<SaveService>().Set<double>("Zuvo.CurrencyService.Currencies.Coin", 1e300);

    engine::Application::SetPaused(true); // no frame runs: a game killed in the background keeps this
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(log.Count("Writing save data to disk..."), 1);

    const nlohmann::json doc = FileDocument();
    EXPECT_EQ(doc["Zuvo.DataService.IsNewUser"], (nlohmann::json{{"type", "bool"}, {"value", false}}));
    EXPECT_EQ(doc["Zuvo.ProgressService.Level"], (nlohmann::json{{"type", "int"}, {"value", 42}}));
    EXPECT_EQ(doc["Zuvo.ProgressService.Scale"]["type"], "float");
    EXPECT_EQ(doc["Zuvo.ProgressService.Score"]["type"], "double");

    Restart();
    // Cleared so that the reading line checked below must come from the second start.
    log.Clear();
    StartGame();
    EXPECT_TRUE(log.Contains("Reading save data from disk..."));
    // Fetched anew, because the references above belong to the run that Restart ended.
    auto& data2 = Service<templ::DataService>();
    auto& progress2 = Service<ProgressService>();
    EXPECT_FALSE(data2.IsNewUser());
    EXPECT_FALSE(data2.IsHapticEnabled());
    // The loaded setting must also reach the haptics engine, not just the field in DataService.
    EXPECT_FALSE(engine::Haptics::HapticsActive());
    EXPECT_EQ(progress2.level, 42);
    EXPECT_EQ(progress2.scale, 0.1f);
    EXPECT_EQ(progress2.score, 1.0 / 3.0);
    EXPECT_TRUE(progress2.seen);
    const auto* coin = Service<SaveService>().Data().Find("Zuvo.CurrencyService.Currencies.Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(*coin, templ::SaveValue(1e300));
}

TEST_P(SaveFileForms, PauseAndFocusLossWriteTwiceAndResumingWritesNothing) {
    StartGame();
    // Losing focus saves once and pausing saves again, even with nothing changed in between. The
    // two resuming calls add no third write.
    engine::Application::SetFocused(false);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::Application::SetFocused(true);
    EXPECT_EQ(log.Count("Writing save data to disk..."), 2);
}

TEST_P(SaveFileForms, KeyMissingFromTheFileGetsItsDefault) {
    StartGame();
    engine::Application::SetPaused(true);
    nlohmann::json doc = FileDocument();
    // Looks like a file saved before the field existed: the entry is absent while its neighbours
    // are present. Level is changed to 3 to prove that the rest of the file is still loaded.
    doc.erase("Zuvo.ProgressService.Score");
    doc["Zuvo.ProgressService.Level"]["value"] = 3;
    WriteDocument(doc);
    Restart();
    StartGame();
    EXPECT_EQ(Service<ProgressService>().level, 3);
    EXPECT_EQ(Service<ProgressService>().score, 0.25);
    // The default goes into the store too, not just the field, so the next save will contain the
    // key again.
    EXPECT_EQ(*Service<SaveService>().Data().Find("Zuvo.ProgressService.Score"), templ::SaveValue(0.25));
}

TEST_P(SaveFileForms, CorruptFileIsLoggedKeptAsideAndNeverOverwrittenWithDefaults) {
    const std::string garbage = "\x93{not a save file";
    WriteRaw(SaveFile(), garbage);
    StartGame();
    // One error line for the whole start, although several services load during it: once the file
    // is set aside, later loads have nothing left to fail on.
    EXPECT_EQ(log.Count("Reading error: "), 1);
    EXPECT_EQ(Service<ProgressService>().level, 1);
    const auto aside = dataPath / "Save.dat.corrupt-1";
    EXPECT_EQ(ReadBytes(aside), garbage);
    // The bad file was moved rather than copied, so its old place stays empty until the next save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    engine::Application::SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    // The first save after the corruption must not touch the copy set aside, which holds the
    // player's original bytes.
    EXPECT_EQ(ReadBytes(aside), garbage);
}

TEST_P(SaveFileForms, FileOfTheOtherFormIsCorruptToo) {
    StartGame();
    engine::Application::SetPaused(true);
    Restart();
    auto settings = std::make_unique<templ::ZuvoSettings>();
    // Registered after Restart and before StartGame, so the new run reads the existing file with
    // the opposite format. The form is not detected from the content: a valid file of the other
    // kind is treated like garbage.
    settings->SetSaveFormat(saveFormat == SaveFormat::Binary ? SaveFormat::JSON : SaveFormat::Binary);
    engine::Resources::Register<templ::ZuvoSettings>("ZuvoSettings", std::move(settings));
    StartGame();
    EXPECT_EQ(log.Count("Reading error: "), 1);
    EXPECT_TRUE(std::filesystem::exists(dataPath / "Save.dat.corrupt-1"));
}

TEST_P(SaveFileForms, InterruptedWriteLeavesThePreviousFile) {
    StartGame();
    Service<ProgressService>().level = 2;
    engine::Application::SetPaused(true);
    const std::string before = ReadBytes(SaveFile());
    // Resumed so that the next pause is a new change of state and triggers a second save.
    engine::Application::SetPaused(false);

    Service<ProgressService>().level = 3;
    // Stops the write after the new content is prepared but before it takes the file's name. Level
    // 3 must therefore not show up in Save.dat, not even in part.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::BeforeRename);
    engine::Application::SetPaused(true);
    // The fault stays on until it is taken off, and the restarted game below has to work normally.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::None);
    EXPECT_EQ(ReadBytes(SaveFile()), before);
    EXPECT_EQ(log.Count("Writing error: "), 1);

    Restart();
    StartGame();
    // The value of the last completed save, not the 3 whose write was interrupted.
    EXPECT_EQ(Service<ProgressService>().level, 2);
}

TEST_P(SaveFileForms, PauseBeforeAnySaveServiceWritesOnceOneExists) {
    // The observer is what reacts to the pause here, since no SaveService exists yet to do so.
    templ::SaveService::CreateObserver();
    engine::GameObject::Create("Zuvo").AddComponent<Zuvo>();
    engine::Application::SetPaused(true);
    Eng().RunFrames(2);
    // Once at the pause, then at each update step.
    EXPECT_EQ(log.Count("There is no service like : SaveService"), 3);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    engine::GameObject::Create("SaveService").AddComponent<SaveService>();
    Eng().RunFrames(3);
    // The save asked for at the pause stays pending through the failed tries. The first successful
    // try settles it, so three frames bring one write and not three.
    EXPECT_EQ(log.Count("Writing save data to disk..."), 1);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_P(SaveFileForms, FileThatCannotBeReadIsNeitherKeptAsideNorWrittenOverUntilItReads) {
    StartGame();
    Service<ProgressService>().level = 42;
    engine::Application::SetPaused(true);
    const std::string before = ReadBytes(SaveFile());
    Restart();
    // The first run logged a write of its own, which would spoil the count of 0 below.
    log.Clear();

    // The file is intact but cannot be opened at the moment, unlike a corrupt one. Setting it
    // aside or saving over it would cost the player good data, so the game has to do neither.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::ReadFails);
    StartGame();
    EXPECT_TRUE(log.Contains("Reading error: cannot read " + SaveFile().string() + ": " +
                             std::make_error_code(std::errc::too_many_files_open).message()));
    auto& progress = Service<ProgressService>();
    EXPECT_EQ(progress.level, 1); // played on from defaults
    progress.level = 2;
    Service<SaveService>().Set<double>("Zuvo.CurrencyService.Currencies.Coin", 5.0);
    // Refused while the file's content is unknown, and the caller is told through the result. The
    // pause that follows is refused in the same way.
    EXPECT_FALSE(Service<SaveService>().Write());
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::None);
    EXPECT_EQ(ReadBytes(SaveFile()), before);
    // Not set aside: a failed read says nothing about whether the content is good.
    EXPECT_FALSE(std::filesystem::exists(dataPath / "Save.dat.corrupt-1"));
    EXPECT_EQ(log.Count("Writing save data to disk..."), 0);

    // Read again at the next save: what the file held wins, keys it lacked keep this run's values.
    engine::Application::SetPaused(true);
    EXPECT_EQ(log.Count("Writing save data to disk..."), 1);
    // The reread brings the stored 42 back into the running service, replacing the 2 set
    // meanwhile. The file had no Coin entry, so the 5.0 set in this run survives and is written.
    EXPECT_EQ(progress.level, 42);
    Restart();
    StartGame();
    EXPECT_EQ(Service<ProgressService>().level, 42);
    EXPECT_EQ(Service<SaveService>().Get<double>("Zuvo.CurrencyService.Currencies.Coin", 0.0), 5.0);
}

TEST_P(SaveFileForms, DeeplyNestedFileIsKeptAsideLikeAnyCorruptOne) {
    // Once a stack overflow at every start.
    const int deep = 90000;
    // Both forms are complete documents, each array closed or ended by a value, so depth is the
    // one reason to refuse them.
    const std::string bytes = saveFormat == SaveFormat::Binary
                                  ? std::string(deep, '\x91') + '\xc0'
                                  : std::string(deep, '[') + std::string(deep, ']');
    WriteRaw(SaveFile(), bytes);
    StartGame();
    EXPECT_EQ(log.Count("nested deeper than"), 1);
    EXPECT_EQ(ReadBytes(dataPath / "Save.dat.corrupt-1"), bytes);
    EXPECT_EQ(Service<ProgressService>().level, 1);
    engine::Application::SetPaused(true);
    // Having been set aside, the file no longer blocks saving, in contrast to one that cannot be
    // read.
    EXPECT_EQ(log.Count("Writing save data to disk..."), 1);
}

TEST_P(SaveFileForms, NumberBeyondItsFieldIsRefusedAndTheFieldKeepsItsValue) {
    StartGame();
    engine::Application::SetPaused(true);
    nlohmann::json doc = FileDocument();
    // The largest float is about 3.4e38, so 1e39 is a valid number that the field cannot hold.
    // Level is changed in the same file to show that the other entries still load.
    doc["Zuvo.ProgressService.Scale"]["value"] = 1e39;
    doc["Zuvo.ProgressService.Level"]["value"] = 7;
    WriteDocument(doc);
    Restart();
    log.Clear();
    StartGame();
    EXPECT_EQ(log.Count("Save value \"Zuvo.ProgressService.Scale\" refused"), 1);
    EXPECT_EQ(Service<ProgressService>().scale, 1.5f);
    EXPECT_EQ(Service<ProgressService>().level, 7);
    // One refused entry does not make the file corrupt, so it stays in place.
    EXPECT_FALSE(std::filesystem::exists(dataPath / "Save.dat.corrupt-1"));

    // The next save writes the field's value back, and every later load takes the file.
    engine::Application::SetPaused(true);
    // 1.5 is exact both as float and as double, so the plain comparison holds.
    EXPECT_EQ(FileDocument()["Zuvo.ProgressService.Scale"]["value"], 1.5);
    Restart();
    log.Clear();
    StartGame();
    EXPECT_EQ(log.Count("refused"), 0);
    EXPECT_EQ(Service<ProgressService>().level, 7);
}

// Without this line googletest would have no parameter to run the SaveFileForms tests with.
INSTANTIATE_TEST_SUITE_P(Forms, SaveFileForms, ::testing::Values(SaveFormat::JSON, SaveFormat::Binary),
                         FormatName);

TEST_F(FoundationTest, UnwritableKeyIsAWritingErrorAndTheFileStays) {
    StartGame();
    engine::Application::SetPaused(true);
    const std::string before = ReadBytes(SaveFile());
    engine::Application::SetPaused(false);
    // The byte 0xff cannot occur in UTF-8, which JSON text requires. Building the document fails,
    // so the existing file must come through untouched.
    Service<SaveService>().Set<bool>("bad \xff key", true);
    engine::Application::SetPaused(true);
    EXPECT_EQ(log.Count("Writing error: "), 1);
    EXPECT_EQ(ReadBytes(SaveFile()), before);
}

TEST_F(FoundationTest, FirstRunLoadOnAnEmptyStoreLogsTheRereadExceptForTheSaveServiceItself) {
    const std::string reread = "Loading error: Save data is null, trying to read from disk.";
    const std::string nothing = "Save data is empty or first run. Nothing to load!";
    // Reads the whole log at each call, so the expected lists below grow from step to step rather
    // than starting afresh.
    auto loadLines = [&] {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts())
            if (text == reread || text == nothing) lines.push_back(text);
        return lines;
    };
    engine::GameObject::Create("Zuvo").AddComponent<Zuvo>();
    engine::GameObject::Create("SaveService").AddComponent<SaveService>();
    EXPECT_EQ(loadLines(), (std::vector<std::string>{nothing}));
    // A service without saved fields finds the store still empty at its Load.
    engine::GameObject::Create("Plain").AddComponent<PlainService>();
    EXPECT_EQ(loadLines(), (std::vector<std::string>{nothing, reread, nothing}));
    // A service with saved fields puts its defaults in first, so it loads without either line.
    engine::GameObject::Create("Progress").AddComponent<ProgressService>();
    EXPECT_EQ(loadLines(), (std::vector<std::string>{nothing, reread, nothing}));
    // The four defaults of ProgressService; PlainService added none. A store with entries is no
    // longer empty, which is why the last Load brought no further line.
    EXPECT_EQ(Service<SaveService>().Data().Count(), 4);
}

TEST_F(FoundationTest, FolderInTheSaveFilesPlaceIsNeverWrittenOver) {
    // A directory under the save file's name exists but cannot be read as a file, which counts as
    // unreadable rather than corrupt: nothing is moved aside and nothing is saved over it.
    std::filesystem::create_directory(SaveFile());
    StartGame();
    EXPECT_GE(log.Count("Reading error: cannot read"), 1); // at each read of the empty store
    engine::Application::SetPaused(true);
    EXPECT_EQ(log.Count("still cannot be read and is not written over"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    EXPECT_FALSE(std::filesystem::exists(dataPath / "Save.dat.corrupt-1"));
}

TEST_F(FoundationTest, WriteAnswersWhetherItWroteAndAFailedFinalSaveIsAnError) {
    StartGame();
    EXPECT_TRUE(Service<SaveService>().Write());
    // Left on for the rest of the test, so that both saves during Quit fail as well.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::BeforeRename);
    EXPECT_FALSE(Service<SaveService>().Write());
    // A failed save while playing on is a debug line; the one at quitting loses the run.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u); // the file's own line
    // Removes the error of the Write above, so the count covers quitting alone.
    log.Clear();
    engine::Application::Quit();
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.starts_with("The final save could not be written to ");
                            }),
              2); // at the focus loss and at the pause that quitting brings
}

TEST_F(FoundationTest, TheDeleteCommandsRefusalIsNoFailedFinalSave) {
    StartGame();
    // Makes sure there is a file to delete; otherwise its absence at the end would prove nothing.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    SaveService::DeleteSave(true);
    Eng().RunFor(1.5);
    EXPECT_TRUE(SaveService::WillDeleteSaveAndQuit());
    // Quitting also asks for a save, which is refused on purpose because it would bring the
    // deleted file back. That refusal must not be reported as a lost run.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

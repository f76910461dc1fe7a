/*
 * Moves values between the marked fields of savable objects, one store in memory and one file.
 * Loading goes from file to store to fields, and saving goes back the same way in two separate
 * steps: SaveAll fills the store and Write puts it on disk. Each object that uses the store is
 * remembered with a weak lifetime, so that the whole set can later be saved or reloaded at once.
 * Flags on the current engine decide when Write must leave the file alone. The application
 * observer triggers the final step through OnQuit.
 */
#include "template/foundation/SaveService.h"

#include <exception>
#include <memory>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/foundation/ApplicationStateObserver.h"
#include "template/foundation/Zuvo.h"

namespace templ {

namespace {

struct Savable {
    ISavable* savable;
    // Tested before the raw pointer is used, since the list does not keep its objects alive.
    engine::WeakLife life;
};

struct SaveState : engine::EngineSubsystem {
    std::vector<Savable> savables;
    // Set by CRDeleteAndQuit. From then on Write refuses, so that a save made while quitting
    // cannot bring the deleted file back.
    bool willDeleteSaveAndQuit = false;
    bool observerMade = false;
    // Set when a corrupt file could not be moved aside: it is then never written over.
    bool keepUnreadableFile = false;
    // Set while the file is there but could not be read: it may be whole, so it is not written over
    // until a read succeeds.
    bool fileUnread = false;
};

SaveState& State() {
    return engine::Engine::Current().Get<SaveState>();
}

bool Alive(const engine::Object* owner) {
    return owner && owner->IsAlive();
}

std::string Upper(const std::string& typeName) {
    return engine::Culture::ToUpperInvariant(typeName);
}

} // namespace

namespace detail {

// A failed lookup is not cached, so the next call asks again and can find a service that appeared
// in the meantime.
SaveService* CachedSaveService(engine::Ref<SaveService>& cache) {
    if (SaveService* cached = cache.Get()) return cached;
    SaveService* found = Zuvo::GetService<SaveService>();
    if (found) cache = found;
    return found;
}

void SaveDefaultsThrough(SaveService& service, ISavable& source, const engine::Object& owner,
                         const std::string& typeName) {
    service.SaveDefaultsOf(&source, &owner, typeName);
}

void LoadThrough(SaveService& service, ISavable& target, const engine::Object& owner,
                 const std::string& typeName) {
    service.LoadOf(&target, &owner, typeName);
}

void SaveThrough(SaveService& service, ISavable& source, const engine::Object& owner,
                 const std::string& typeName) {
    service.SaveOf(&source, &owner, typeName);
}

} // namespace detail

// ------------------------------------------------------------------ store

std::optional<SaveValue> SaveService::GetBoxed(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    // Returns a copy, which stays valid when the store changes later.
    if (const SaveValue* found = saveData.Find(key)) return *found;
    return std::nullopt;
}

// Typed sets and marked fields both store through here, so empty keys are turned away in one
// place.
void SaveService::SetBoxed(const std::string& key, const std::optional<SaveValue>& value) {
    if (key.empty()) {
        engine::Log::Debug("Key is null or empty");
        return;
    }
    if (!value) {
        engine::Log::Debug("Value is null");
        return;
    }
    saveData.Set(key, *value);
}

// Callers have already checked that the owner is alive; it is dereferenced here without a test.
void SaveService::AddSavable(ISavable* savable, const engine::Object* owner) {
    auto& list = State().savables;
    // The same address counts as a duplicate only while its entry is alive: a new object may be
    // created where a destroyed one was, and it needs an entry with its own lifetime.
    for (const auto& s : list)
        if (s.savable == savable && engine::IsAlive(s.life)) return;
    list.push_back(Savable{savable, owner->Lifetime()});
}

void SaveService::SaveDefaultsOf(ISavable* source, const engine::Object* owner, const std::string& typeName) {
    if (!source || !Alive(owner)) {
        engine::Log::Debug("Saving defaults error: " + Upper(typeName) + " is null.");
        return;
    }
    AddSavable(source, owner);
    // The file must be read before defaults go in. Otherwise the store would no longer be empty,
    // later loads would skip the read, and the defaults would stand in for the player's saved
    // values.
    if (saveData.Empty()) Read();
    const std::string prefix = source->SaveKeyPrefix();
    // Fills gaps only: with "a" stored as 5 and a field default of 1, the 5 stays.
    for (const SavedAs& field : source->SavedFields())
        if (!saveData.Contains(prefix + field.Key())) SetBoxed(prefix + field.Key(), field.Value());
}

void SaveService::LoadOf(ISavable* target, const engine::Object* owner, const std::string& typeName) {
    if (!target || !Alive(owner)) {
        engine::Log::Debug("Loading error: " + Upper(typeName) + " is null.");
        return;
    }
    AddSavable(target, owner);
    if (saveData.Empty()) {
        // The service's own load skips this message but reads the file all the same.
        if (owner != this) engine::Log::Debug("Loading error: Save data is null, trying to read from disk.");
        Read();
    }
    // Still empty after the read means the file was missing, unusable or held no entries. The
    // fields then keep the values they have.
    if (saveData.Empty()) {
        engine::Log::Debug("Save data is empty or first run. Nothing to load!");
        return;
    }
    const std::string prefix = target->SaveKeyPrefix();
    // A stored value of another type than the field leaves the field as it is.
    for (const SavedAs& field : target->SavedFields())
        if (const SaveValue* stored = saveData.Find(prefix + field.Key())) field.Assign(*stored);
}

// Unlike SaveDefaultsOf, this replaces values already stored. Nothing reaches the disk until
// Write.
void SaveService::SaveOf(ISavable* source, const engine::Object* owner, const std::string& typeName) {
    if (!source || !Alive(owner)) {
        engine::Log::Debug("Saving error: " + Upper(typeName) + " is null.");
        return;
    }
    AddSavable(source, owner);
    const std::string prefix = source->SaveKeyPrefix();
    for (const SavedAs& field : source->SavedFields())
        SetBoxed(prefix + field.Key(), field.Value());
}

void SaveService::RemoveNullSavables() {
    std::erase_if(State().savables, [](const Savable& s) { return !engine::IsAlive(s.life); });
}

// Shared by SaveAll and LoadAll, whose steps have the same signature. Lifetimes are tested again
// inside the loop because one step may lead to the destruction of an object further down the list.
void SaveService::ForEachLiveSavable(SavableStep step) {
    RemoveNullSavables();
    // A copy: a step may not add savables, but a list changed underneath must not be walked.
    auto list = State().savables;
    for (const auto& s : list)
        if (engine::IsAlive(s.life)) {
            // Casts across from the interface to the engine object of the same instance. If it has
            // none, the result is null and the step logs and returns. The class name comes from
            // the runtime type, as only the interface is known here.
            auto* owner = dynamic_cast<engine::Object*>(s.savable);
            (this->*step)(s.savable, owner, engine::ClassNameOf(typeid(*s.savable)));
        }
}

void SaveService::SaveAll() {
    ForEachLiveSavable(&SaveService::SaveOf);
}

void SaveService::LoadAll() {
    ForEachLiveSavable(&SaveService::LoadOf);
}

int SaveService::SavableCount() {
    return static_cast<int>(State().savables.size());
}

// ------------------------------------------------------------------ file

SaveFormat SaveService::DataFormat() {
    // Reading and writing both use this answer, so a file written under one setting is refused as
    // unparsable when read under the other. Without settings, the form is JSON.
    ZuvoSettings* settings = Settings();
    if (!settings) return SaveFormat::JSON;
    return settings->GetSaveFormat() == SaveFormat::Binary ? SaveFormat::Binary : SaveFormat::JSON;
}

std::filesystem::path SaveService::SaveLocation() {
    return engine::Application::PersistentDataPath();
}

std::filesystem::path SaveService::SaveFullPath() {
    return SaveLocation() / (SaveFileName() + SaveExtension());
}

bool SaveService::HasSave() {
    std::error_code ec;
    // The error_code overload does not throw; a failed check counts as no file.
    return std::filesystem::exists(SaveFullPath(), ec);
}

// Always empties the target first, then reports one of four outcomes. It also updates the
// engine-wide flags that Write consults, so even a read into a temporary store affects later
// writes.
SaveService::FileRead SaveService::ReadFile(SaveData& out) {
    out = SaveData();
    const auto path = SaveFullPath();
    std::error_code error;
    std::optional<std::string> bytes = engine::AtomicFile::Read(path, error);
    if (!bytes) {
        // A missing file is the normal first run and leaves writing allowed. Every other error
        // means there may be good data that must be protected.
        State().fileUnread = error != std::errc::no_such_file_or_directory;
        if (!State().fileUnread) return FileRead::Missing;
        engine::Log::Debug("Reading error: cannot read " + path.string() + ": " + error.message());
        engine::Log::Warning("The save file could not be read; playing on from defaults, and it is not "
                             "written over until it reads");
        return FileRead::Unreadable;
    }
    // The bytes arrived, so the file counts as read even if parsing fails below; that case has its
    // own flag.
    State().fileUnread = false;
    try {
        out = SaveData::Deserialize(*bytes, DataFormat());
        engine::Log::Debug("Reading save data from disk...");
        return FileRead::Loaded;
    } catch (const std::exception& e) {
        out = SaveData();
        engine::Log::Debug(std::string("Reading error: ") + e.what());
        // Moved aside rather than left for the next write to replace with defaults.
        auto aside = engine::AtomicFile::KeepAside(path);
        // An empty path means the move failed and the bad file is still in place, so Write has to
        // be held back.
        if (aside.empty())
            State().keepUnreadableFile = true;
        else
            engine::Log::Warning("The unreadable save file was kept as " + aside.string());
        return FileRead::Refused;
    }
}

// Replaces the whole store, so values set since the last write are lost. The outcome is dropped
// here; what matters for later writes is kept in the flags.
void SaveService::Read() {
    ReadFile(saveData);
}

// The checks that protect an existing file come first, then the encoding, then the disk. Each
// early return leaves the file as it was and the store in memory intact.
bool SaveService::Write() {
    if (State().willDeleteSaveAndQuit) {
        engine::Log::Debug("'willDeleteSaveAndQuit' is set to true. Will NOT write save data to disk!");
        return false;
    }
    const auto path = SaveFullPath();
    if (State().fileUnread) {
        // Read into a separate store, so that this run's values survive if the file still cannot
        // be read.
        SaveData stored;
        switch (ReadFile(stored)) {
        case FileRead::Unreadable:
            engine::Log::Debug("Writing error: the save file " + path.string() +
                               " still cannot be read and is not written over");
            return false;
        case FileRead::Loaded:
            // The file holds what this run could not see: it wins, and keys it lacks keep this run's
            // values. The savables then show what was stored.
            for (const auto& [key, value] : saveData.Values())
                if (!stored.Contains(key)) stored.Set(key, value);
            // For example, a file with a=5 and a run with a=1 and b=2 give a=5 and b=2.
            saveData = std::move(stored);
            // Without this the fields would still hold this run's values, and the next SaveAll
            // would copy them over the ones just recovered.
            LoadAll();
            break;
        // A missing or refused file has nothing to merge. If a refused one could not be moved
        // aside, the flag was set during that read and the next check stops the write.
        default:
            break;
        }
    }
    if (State().keepUnreadableFile) {
        // The block lasts only while the file is there; once it has been moved or deleted by other
        // means, writing resumes.
        if (HasSave()) {
            engine::Log::Debug("Writing error: the unreadable save file " + path.string() +
                               " could not be kept aside and is not written over");
            return false;
        }
        State().keepUnreadableFile = false;
    }
    std::string bytes;
    try {
        // Encoded completely before the file is touched, so a key that cannot be written costs
        // this save but not the previous one.
        bytes = saveData.Serialize(DataFormat());
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("Writing error: ") + e.what());
        return false;
    }
    if (!engine::AtomicFile::Write(path, bytes)) {
        engine::Log::Debug("Writing error: could not write " + path.string());
        return false;
    }
    engine::Log::Debug("Writing save data to disk...");
    return true;
}

// ------------------------------------------------------------------ delete and quit

bool SaveService::WillDeleteSaveAndQuit() {
    return State().willDeleteSaveAndQuit;
}

void SaveService::DeleteSave(bool loggingEnabled) {
    if (!HasSave()) {
        engine::Log::Debug("There is no save data to delete!");
        return;
    }
    const auto path = SaveFullPath();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        // The file is still there, so nothing was reset: no quit.
        engine::Log::Debug("Deleting error: " + path.string() + " - " + ec.message());
        return;
    }
    if (loggingEnabled && !HasSave()) engine::Log::Debug("Save deleted successfully: " + path.string());
    // With no engine, or one that is already quitting, there is nothing left to do after the
    // deletion.
    if (!engine::Engine::Exists() || engine::Application::IsQuitting()) return;
    if (SaveService* service = Zuvo::GetService<SaveService>())
        service->StartCoroutine(service->CRDeleteAndQuit());
}

// The flag goes up before the one-second wait, so saves triggered during the wait or by the quit
// itself are refused. The wait uses real time, so a paused or slowed game clock does not hold it
// up.
engine::Routine SaveService::CRDeleteAndQuit() {
    co_await engine::WaitForEndOfFrame{};
    State().willDeleteSaveAndQuit = true;
    engine::Log::Debug("Quitting application to reset back to defaults!");
    co_await engine::WaitForSecondsRealtime{1.0};
    engine::Application::Quit();
}

// ------------------------------------------------------------------ observer

void SaveService::CreateObserver() {
    SaveState& state = State();
    if (state.observerMade) return;
    state.observerMade = true;
    auto& go = engine::GameObject::Create("ApplicationStateObserver");
    auto& observer = go.AddComponent<ApplicationStateObserver>();
    engine::SceneManager::DontDestroyOnLoad(go);
    // The handler looks the service up when it fires, so the observer can outlive any one service
    // without holding a pointer to it.
    observer.OnQuit.Add([] { OnQuit(); });
}

// Exceptions stop here and are logged, because the callers are an event handler and a frame hook
// with no way to recover.
void SaveService::SaveAndWrite(SaveService& service) {
    try {
        service.SaveAll();
        // Quitting, a failed write is the run's progress lost; a refusal after the delete command is not.
        if (!service.Write() && engine::Application::IsQuitting() && !State().willDeleteSaveAndQuit)
            engine::Log::Error("The final save could not be written to " + SaveFullPath().string());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Saving to disk failed: ") + e.what());
    }
}

void SaveService::OnQuit() {
    // Written at once: a game sent to the background may be killed before its next frame.
    if (SaveService* service = Zuvo::GetService<SaveService>()) {
        SaveAndWrite(*service);
        return;
    }
    // The hook must know its own id to remove itself, but the id exists only once AddPhaseHook has
    // returned. The shared value lets the lambda see the id that is filled in afterwards.
    auto hook = std::make_shared<engine::Engine::HookId>(0);
    *hook = engine::Engine::Current().AddPhaseHook(engine::FramePhase::Update, [hook] {
        SaveService* service = Zuvo::GetService<SaveService>();
        // Stays registered and tries again at the next update until a service exists.
        if (!service) return;
        // Removed before saving, so the delayed save runs once.
        engine::Engine::Current().RemovePhaseHook(*hook);
        SaveAndWrite(*service);
    });
}

} // namespace templ

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/TypeName.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"
#include "template/foundation/ISavable.h"
#include "template/foundation/SaveData.h"
#include "template/foundation/SaveFormat.h"
#include "template/foundation/SaveValue.h"

namespace templ {

// Owns the one save store and its file, persistentDataPath/"Save.dat".
//
// The store is read from the file when first found empty (by a SaveDefaults or Load) and written only when
// the application is paused or loses focus: at that moment when a save service is live, else at the first
// update step that finds one. Writes are atomic (temporary file, flush, rename). A file that was read but
// does not parse (nesting too deep included) is corrupt: it is logged and kept aside beside it, so the
// store starts from defaults without ever writing over it. A file that is there but cannot be read (no
// permission, too many open files, an I/O error) is not corrupt: the store plays on from defaults in
// memory, and each Write first reads it again, writing nothing while it stays unread; once it reads, its
// values win over this run's. Setting values and destroying services change only the store in memory.
//
// Savables (the objects that have used the store), the delete-and-quit flag and the observer belong to the
// current engine. Main thread only.
class SaveService : public BaseService<SaveService> {
public:
    // At most one per scene object.
    static constexpr bool kOnePerObject = true;

    // --- direct typed access
    // The stored value, or defaultValue for an empty key, a missing key or a value of another type.
    template <SaveValueType T>
    T Get(const std::string& key, T defaultValue) const {
        if (key.empty()) return defaultValue;
        const SaveValue* found = saveData.Find(key);
        if (!found) return defaultValue;
        if (const T* v = std::get_if<T>(found)) return *v;
        return defaultValue;
    }
    // Stores the value in memory; an empty key is logged and stores nothing.
    template <SaveValueType T>
    void Set(const std::string& key, T value) {
        SetBoxed(key, SaveValue(value));
    }
    // Stores the value only when the key has none yet.
    template <SaveValueType T>
    void SetDefault(const std::string& key, T value) {
        if (!saveData.Contains(key)) Set(key, value);
    }
    // The boxed forms: an absent value reads as "Value is null" when set.
    std::optional<SaveValue> GetBoxed(const std::string& key) const;
    void SetBoxed(const std::string& key, const std::optional<SaveValue>& value);

    // --- marked fields of savable objects (T derives both ISavable and engine::Object)
    template <class T>
    void SaveDefaults(T* source) {
        SaveDefaultsOf(source, source, engine::ClassName<T>());
    }
    template <class T>
    void Load(T* target) {
        LoadOf(target, target, engine::ClassName<T>());
    }
    template <class T>
    void Save(T* source) {
        SaveOf(source, source, engine::ClassName<T>());
    }
    // The service's own hooks (it keeps no marked field).
    void SaveDefaults() override { BaseService::SaveDefaults(); }
    void Load() override { BaseService::Load(); }
    void Save() override { BaseService::Save(); }

    void SaveDefaultsOf(ISavable* source, const engine::Object* owner, const std::string& typeName);
    void LoadOf(ISavable* target, const engine::Object* owner, const std::string& typeName);
    void SaveOf(ISavable* source, const engine::Object* owner, const std::string& typeName);

    void SaveAll();
    void LoadAll();
    void RemoveNullSavables();
    // Number of savables that have used the store in this run, destroyed ones included until removed.
    static int SavableCount();

    // --- the file
    void Read();
    // True when the file was written; false (logged) when it was not, the delete command's refusal
    // included. A failed write while the application quits is logged as an error.
    bool Write();
    SaveFormat DataFormat();
    const SaveData& Data() const { return saveData; }

    static std::filesystem::path SaveLocation();
    static std::string SaveFileName() { return "Save"; }
    static std::string SaveExtension() { return ".dat"; }
    static std::filesystem::path SaveFullPath();
    static bool HasSave();
    // Deletes the save file and, when it is gone, quits about 1 s later without writing again, so the next
    // start begins from defaults. A failed delete is logged and quits nothing.
    static void DeleteSave(bool loggingEnabled);
    static bool WillDeleteSaveAndQuit();

    // Makes the "ApplicationStateObserver" that lives for the whole run; the game calls it once before
    // the first scene loads (a second call in the same run does nothing).
    static void CreateObserver();
    // The save-and-write step: SaveAll and Write on the live save service.
    static void OnQuit();

private:
    enum class FileRead { Missing, Loaded, Unreadable, Refused };
    FileRead ReadFile(SaveData& out);
    using SavableStep = void (SaveService::*)(ISavable*, const engine::Object*, const std::string&);
    // Runs step on every savable still alive, after dropping the dead ones.
    void ForEachLiveSavable(SavableStep step);
    engine::Routine CRDeleteAndQuit();
    static void SaveAndWrite(SaveService& service);
    void AddSavable(ISavable* savable, const engine::Object* owner);

    SaveData saveData;
};

} // namespace templ

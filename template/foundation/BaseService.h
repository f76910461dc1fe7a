#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "template/foundation/ISavable.h"
#include "template/foundation/IService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"

namespace templ {

class SaveService;

namespace detail {
// The service base reaches the save service through these, so that it needs only its declaration.
// The cache is kept only while it holds a live service.
SaveService* CachedSaveService(engine::Ref<SaveService>& cache);
void SaveDefaultsThrough(SaveService& service, ISavable& source, const engine::Object& owner,
                         const std::string& typeName);
void LoadThrough(SaveService& service, ISavable& target, const engine::Object& owner,
                 const std::string& typeName);
void SaveThrough(SaveService& service, ISavable& source, const engine::Object& owner,
                 const std::string& typeName);
} // namespace detail

// The base of every template service; T is the service class itself, so each service is registered under
// its own class.
//
// Init runs once, at the component's wake or earlier when another component asks the locator for it:
// register, SetDefaults, SaveDefaults, Load, Initialize. At destruction, while the locator lives: unregister,
// Save (the marked fields into the store in memory), DeInitialize. Services override Initialize and
// DeInitialize, and SaveKeyPrefix ("Zuvo." + class name + ".") with SavedFields when they keep saved fields.
template <class T>
class BaseService : public engine::Behaviour, public IService, public ISavable {
public:
    void Init() {
        if (isInitialized) return;
        isInitialized = true;
        Zuvo::CheckSettings();
        Zuvo::AddService<T>(static_cast<T*>(this));
        SetDefaults();
        SaveDefaults();
        Load();
        Initialize();
    }
    bool IsInitialized() const { return isInitialized; }

    std::string SaveKeyPrefix() const override { return "Zuvo."; }
    void SetDefaults() override {}
    void SaveDefaults() override {
        if (SaveService* service = GetSaveService())
            detail::SaveDefaultsThrough(*service, *this, *this, engine::ClassName<T>());
    }
    void Load() override {
        if (SaveService* service = GetSaveService())
            detail::LoadThrough(*service, *this, *this, engine::ClassName<T>());
    }
    void Save() override {
        if (SaveService* service = GetSaveService())
            detail::SaveThrough(*service, *this, *this, engine::ClassName<T>());
    }
    void Initialize() override {}
    void DeInitialize() override {}

    void Awake() override { Init(); }
    void OnDestroy() override {
        if (!SingletonComponent<Zuvo>::HasInstance()) return;
        Zuvo::RemoveService<T>(static_cast<T*>(this));
        Save();
        DeInitialize();
    }

protected:
    // The template settings, cached once found.
    ZuvoSettings* Settings() {
        if (!settings) settings = Zuvo::Settings();
        return settings.Get();
    }
    // The save service, cached once found; a miss is not kept, so the next read asks again.
    SaveService* GetSaveService() { return detail::CachedSaveService(saveService); }

private:
    engine::Ref<ZuvoSettings> settings;
    engine::Ref<SaveService> saveService;
    bool isInitialized = false;
};

} // namespace templ

/*
 * Feeds one input to a live SaveService as its save file. If the file is gone after Read, it was
 * refused: the aside copy must match the input and the store must be empty. If it stays, its data
 * must survive being written and read again. The service and its settings are built once and
 * shared by all inputs, so the format is set anew each time.
 */
#include <exception>
#include <memory>

#include "engine/core/AtomicFile.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "fuzz/FileBytes.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzWorld.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"

namespace fuzz {

namespace {

struct SaveWorld {
    templ::ZuvoSettings* settings = nullptr;
    templ::SaveService* service = nullptr;
};

SaveWorld& World() {
    static SaveWorld world = [] {
        FuzzDataFolder();
        SaveWorld made;
        auto settings = std::make_unique<templ::ZuvoSettings>();
        // The pointer is taken before the move below, which hands the object to Resources and
        // leaves the unique_ptr empty.
        made.settings = settings.get();
        engine::Resources::Register<templ::ZuvoSettings>("ZuvoSettings", std::move(settings));
        engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
        made.service = &engine::GameObject::Create("SaveService").AddComponent<templ::SaveService>();
        return made;
    }();
    return world;
}

std::string Check(std::string_view bytes, templ::SaveFormat format) {
    SaveWorld& world = World();
    world.settings->SetSaveFormat(format);
    const auto path = templ::SaveService::SaveFullPath();
    if (!engine::AtomicFile::Write(path, bytes)) return "the input could not be written";

    world.service->Read();
    if (!Exists(path)) {
        if (BytesOf(AsideOf(path)) != bytes) return "refused bytes were not kept aside untouched";
        if (!world.service->Data().Empty()) return "a refused file left values in the store";
        return {};
    }
    if (BytesOf(path) != bytes) return "reading changed the file";
    // Compares the data as serialized by the store, since the input may spell the same values
    // differently.
    const std::string first = world.service->Data().Serialize(format);
    if (!world.service->Write()) return "an accepted file could not be written back";
    world.service->Read();
    if (!Exists(path)) return "the file written back was refused";
    if (world.service->Data().Serialize(format) != first) return "the file written back reads differently";
    return {};
}

} // namespace

std::string CheckSaveFile(std::string_view input) {
    if (input.empty()) return {};
    // The lowest bit decides: 'a' is 97, odd, so Binary; 'b' is 98, so JSON. A one-byte input
    // tests an empty file.
    const auto format = (input[0] & 1) ? templ::SaveFormat::Binary : templ::SaveFormat::JSON;
    std::string failure;
    try {
        failure = Check(input.substr(1), format);
    } catch (const std::exception& e) {
        failure = std::string("escaped exception: ") + e.what();
    }
    RemoveWithAside(templ::SaveService::SaveFullPath());
    return failure;
}

} // namespace fuzz

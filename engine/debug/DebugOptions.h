#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/debug/DebugOption.h"

namespace engine {

// An option container: the properties and buttons one area offers to testers, each under a category.
// Derive and declare the options in the constructor, reading and writing the game's state at the moment
// of use (a container keeps no state of its own):
//
//   class FrameworkDebugOptions : public engine::DebugOptions {
//   public:
//       FrameworkDebugOptions() : DebugOptions("Framework") {
//           AddBool("Ads", "IsRewardedSkipped", [] { return ZuvoFramework::IsRewardedSkipped(); },
//                   [](bool on) { ZuvoFramework::SetRewardedSkipped(on); });
//           AddButton("ZuvoFrameworkTest", "LoadTestScene", [this] { LoadTestScene(); });
//       }
//   };
//   engine::DebugOptionsRegistry::Add<FrameworkDebugOptions>();
//
// A property without a setter is read-only. Options keep their declaration order.
class DebugOptions {
public:
    explicit DebugOptions(std::string containerName);
    virtual ~DebugOptions() = default;
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    const std::string& ContainerName() const { return containerName; }
    const std::vector<DebugOption>& Options() const { return options; }
    std::vector<DebugOption>& Options() { return options; }
    // By "Category/Name"; null when there is none.
    DebugOption* Find(std::string_view fullName);

    DebugOptions& AddBool(std::string category, std::string name, std::function<bool()> get,
                          std::function<void(bool)> set = {});
    DebugOptions& AddInt(std::string category, std::string name, std::function<int()> get,
                         std::function<void(int)> set = {});
    DebugOptions& AddFloat(std::string category, std::string name, std::function<float()> get,
                           std::function<void(float)> set = {});
    DebugOptions& AddDouble(std::string category, std::string name, std::function<double()> get,
                            std::function<void(double)> set = {});
    DebugOptions& AddString(std::string category, std::string name, std::function<std::string()> get,
                            std::function<void(std::string)> set = {});
    // One of a fixed list of texts; read and written as the index into the list.
    DebugOptions& AddChoice(std::string category, std::string name, std::vector<std::string> choices,
                            std::function<int()> get, std::function<void(int)> set = {});
    // An enum whose values are 0 .. names.size() - 1, shown by those names.
    template <class E>
    requires std::is_enum_v<E> DebugOptions& AddEnum(std::string category, std::string name,
                                                     std::vector<std::string> names, std::function<E()> get,
                                                     std::function<void(E)> set = {}) {
        std::function<void(int)> setIndex;
        if (set) setIndex = [set](int index) { set(static_cast<E>(index)); };
        return AddChoice(
            std::move(category), std::move(name), std::move(names), [get] { return static_cast<int>(get()); },
            std::move(setIndex));
    }
    DebugOptions& AddButton(std::string category, std::string name, std::function<void()> action);

private:
    std::string containerName;
    std::vector<DebugOption> options;
};

} // namespace engine

#pragma once

#include <stdexcept>

#include "engine/di/DiContainer.h"

namespace engine {

// Base of installers that keep the container they install into (plain ones, and InstallerComponent):
//   class RatingInstaller : public engine::Installer<RatingInstaller> {
//   public:
//       void InstallBindings() override { Container().Bind<RatingService>().AsSingle(); }
//   };
//   RatingInstaller::Install(container);
// A plain installer may also be any class with a static `Install(DiContainer&)`; both run with
// container.Install<T>().
class InstallerBase {
public:
    virtual ~InstallerBase() = default;
    virtual void InstallBindings() = 0;

    void InstallInto(DiContainer& target) {
        container = &target;
        InstallBindings();
    }

protected:
    // The container being installed into; only valid from InstallBindings on.
    DiContainer& Container() const {
        if (!container) throw std::logic_error("Installer Container used before the installer was installed");
        return *container;
    }

private:
    DiContainer* container = nullptr;
};

template <class Derived>
class Installer : public InstallerBase {
public:
    static void Install(DiContainer& container) {
        Derived installer;
        installer.InstallInto(container);
    }
};

} // namespace engine

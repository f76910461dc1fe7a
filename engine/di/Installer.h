#pragma once

#include "engine/di/DiContainer.h"

namespace engine {

// Base of plain installers that keep the container they install into:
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
    DiContainer& Container() const { return *container; }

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

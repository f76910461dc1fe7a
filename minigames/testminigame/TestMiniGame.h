#pragma once

#include "template/levels/SceneLevel.h"

namespace testminigame {

// The test level asset; nothing reads its values.
class TestMiniGame : public templ::SceneLevel {
public:
    using SceneLevel::SceneLevel;

    bool TestBool = false;
    float TestFloat = 0.0f;
    int TestInt = 0;
};

} // namespace testminigame

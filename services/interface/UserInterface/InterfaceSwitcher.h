#pragma once
// InterfaceSwitcher: a development aid. While Control and Alt are held, S, R and B switch the
// display mode to Small, Regular and Big, and F1 to F9 pick the language of that place among the
// XLIFF files' target languages (the last one when there are fewer). Main thread.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"
#include "services/interface/UserInterface/RootServices.h"

namespace VelmoraNet::UserInterface {

class KeyCombinationChecker {
public:
    /// A Control key and an Alt key (left or right) are both held.
    static bool IsDebugKeyCombination();
};

class InterfaceSwitcher final : public engine::Behaviour {
public:
    const std::vector<Foundation::Language>& Languages() const { return _languages; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Foundation::Language> _languages;
    static constexpr std::array<engine::KeyCode, 9> _keyCodes = {
        engine::KeyCode::F1, engine::KeyCode::F2, engine::KeyCode::F3, engine::KeyCode::F4, engine::KeyCode::F5,
        engine::KeyCode::F6, engine::KeyCode::F7, engine::KeyCode::F8, engine::KeyCode::F9};
};

}  // namespace VelmoraNet::UserInterface

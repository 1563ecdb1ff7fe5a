/*
 * Turns debug key presses into calls on the root's preferences and localization. Awake gathers the
 * languages once; Update checks the modifier keys first, so plain typing of S, R or B does
 * nothing.
 */
#include "services/interface/UserInterface/InterfaceSwitcher.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace VelmoraNet::UserInterface {

using engine::Input;
using engine::KeyCode;

bool KeyCombinationChecker::IsDebugKeyCombination() {
    return (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt)) &&
           (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl));
}

void InterfaceSwitcher::Awake() {
    LocalizationManager* localization = RootLocalization();
    if (!localization) return;
    // Two files for one language give one entry, and the order of first appearance decides which F
    // key picks it.
    for (const auto& file : localization->XliffFiles())
        if (std::find(_languages.begin(), _languages.end(), file.language) == _languages.end())
            _languages.push_back(file.language);
}

void InterfaceSwitcher::Update() {
    if (!KeyCombinationChecker::IsDebugKeyCombination()) return;
    const auto setMode = [](DisplayMode mode) {
        if (Preferences* p = RootPreferences()) p->SetInterfaceDisplayMode(mode);
    };
    if (Input::GetKeyDown(KeyCode::S)) return setMode(DisplayMode::Small);
    if (Input::GetKeyDown(KeyCode::R)) return setMode(DisplayMode::Regular);
    if (Input::GetKeyDown(KeyCode::B)) return setMode(DisplayMode::Big);
    // Needed before the size() - 1 below, which would wrap round on an empty list.
    if (_languages.empty()) return;
    for (std::size_t i = 0; i < _keyCodes.size(); ++i) {
        if (!Input::GetKeyDown(_keyCodes[i])) continue;
        // With three languages F2 takes index 1 and F7 takes min(6, 2) = 2, the last.
        if (LocalizationManager* l = RootLocalization())
            l->SetCurrentLanguage(_languages[std::min(i, _languages.size() - 1)]);
        return;
    }
}

}  // namespace VelmoraNet::UserInterface

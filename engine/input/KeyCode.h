/*
 * Pairs the key enum with a table of names, which must be kept in step by hand. Code works with
 * the enum or its integer value, while text such as a script's key name is turned into a key
 * through EnumFromName, used with this type by the scripted input.
 */
#pragma once
// Keys, with the numeric values that saved bindings and scene files use, and their names
// ("Escape", "A", "LeftArrow") for input scripts and files.

#include <utility>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

// Values are fixed because stored data depends on them; give a new key an unused number rather
// than renumbering. Up to Delete they equal ASCII codes, and from Keypad0 on they lie above the
// single-byte range.
enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    // Unnumbered entries count up from the one before, so Alpha9 is 57. Inserting a key inside
    // such a run would shift the rest of it.
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59, Equals = 61, LeftBracket = 91, Backslash = 92, RightBracket = 93, BackQuote = 96,
    // Letters use the lower-case ASCII codes: A is 97 and Z is 122.
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
    KeypadEnter = 271, KeypadEquals = 272,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
    // The run ends with F12 at 293.
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
};

}  // namespace engine

// The specialisation must be visible before code first uses the names of KeyCode, so it sits next
// to the enum.
template <>
struct engine::EnumNames<engine::KeyCode> {
    using K = engine::KeyCode;
    // Each enumerator has one entry, spelled exactly like its identifier. A key added to the enum
    // needs a line here too, since the compiler does not report a missing one. Renaming an entry
    // changes the word that scripts must use.
    static constexpr std::pair<K, std::string_view> entries[] = {
        {K::None, "None"}, {K::Backspace, "Backspace"}, {K::Tab, "Tab"}, {K::Return, "Return"},
        {K::Escape, "Escape"}, {K::Space, "Space"}, {K::Quote, "Quote"}, {K::Comma, "Comma"},
        {K::Minus, "Minus"}, {K::Period, "Period"}, {K::Slash, "Slash"},
        {K::Alpha0, "Alpha0"}, {K::Alpha1, "Alpha1"}, {K::Alpha2, "Alpha2"}, {K::Alpha3, "Alpha3"},
        {K::Alpha4, "Alpha4"}, {K::Alpha5, "Alpha5"}, {K::Alpha6, "Alpha6"}, {K::Alpha7, "Alpha7"},
        {K::Alpha8, "Alpha8"}, {K::Alpha9, "Alpha9"},
        {K::Semicolon, "Semicolon"}, {K::Equals, "Equals"}, {K::LeftBracket, "LeftBracket"},
        {K::Backslash, "Backslash"}, {K::RightBracket, "RightBracket"}, {K::BackQuote, "BackQuote"},
        {K::A, "A"}, {K::B, "B"}, {K::C, "C"}, {K::D, "D"}, {K::E, "E"}, {K::F, "F"}, {K::G, "G"},
        {K::H, "H"}, {K::I, "I"}, {K::J, "J"}, {K::K, "K"}, {K::L, "L"}, {K::M, "M"}, {K::N, "N"},
        {K::O, "O"}, {K::P, "P"}, {K::Q, "Q"}, {K::R, "R"}, {K::S, "S"}, {K::T, "T"}, {K::U, "U"},
        {K::V, "V"}, {K::W, "W"}, {K::X, "X"}, {K::Y, "Y"}, {K::Z, "Z"}, {K::Delete, "Delete"},
        {K::Keypad0, "Keypad0"}, {K::Keypad1, "Keypad1"}, {K::Keypad2, "Keypad2"}, {K::Keypad3, "Keypad3"},
        {K::Keypad4, "Keypad4"}, {K::Keypad5, "Keypad5"}, {K::Keypad6, "Keypad6"}, {K::Keypad7, "Keypad7"},
        {K::Keypad8, "Keypad8"}, {K::Keypad9, "Keypad9"}, {K::KeypadPeriod, "KeypadPeriod"},
        {K::KeypadDivide, "KeypadDivide"}, {K::KeypadMultiply, "KeypadMultiply"}, {K::KeypadMinus, "KeypadMinus"},
        {K::KeypadPlus, "KeypadPlus"}, {K::KeypadEnter, "KeypadEnter"}, {K::KeypadEquals, "KeypadEquals"},
        {K::UpArrow, "UpArrow"}, {K::DownArrow, "DownArrow"}, {K::RightArrow, "RightArrow"},
        {K::LeftArrow, "LeftArrow"}, {K::Insert, "Insert"}, {K::Home, "Home"}, {K::End, "End"},
        {K::PageUp, "PageUp"}, {K::PageDown, "PageDown"},
        {K::F1, "F1"}, {K::F2, "F2"}, {K::F3, "F3"}, {K::F4, "F4"}, {K::F5, "F5"}, {K::F6, "F6"},
        {K::F7, "F7"}, {K::F8, "F8"}, {K::F9, "F9"}, {K::F10, "F10"}, {K::F11, "F11"}, {K::F12, "F12"},
        {K::RightShift, "RightShift"}, {K::LeftShift, "LeftShift"}, {K::RightControl, "RightControl"},
        {K::LeftControl, "LeftControl"}, {K::RightAlt, "RightAlt"}, {K::LeftAlt, "LeftAlt"},
    };
};

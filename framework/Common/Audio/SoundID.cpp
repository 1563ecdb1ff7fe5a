/*
 * Keeps one constant table for single sounds and one for loops, and answers lookups by numeric
 * value. The overloads for both identifier types take the same path: cast to int, let Find fetch
 * the row, then let a small helper turn the row, or the null of a failed search, into text, a
 * count or a path. The variant count is parsed from the description text on each request, and
 * ClipPath checks its index against that count. The tables never change, so returned entry
 * pointers and name views stay valid for the whole run.
 */
#include "framework/Common/Audio/SoundID.h"

#include <charconv>
#include <cstdio>

namespace Qor::Common {

namespace {

// The values must match the enumerators of SoundID, because lookups compare the cast identifier
// with them. Values 12 to 27, 70 to 83 and 92 have no row and are answered as unknown.
constexpr SoundEntry kSounds[] = {
    {0, "Invalid", ""},
    {1, "Attack_Bladed", "3"}, {2, "Attack_Firearm", "2"}, {3, "Attack_Heavy", "2"}, {4, "Attack_Spell", "3"},
    {5, "Attack_Unarmed", "2"},
    {6, "GHO_Gate", "1"}, {7, "GHO_PressTurning", "2"}, {8, "GHO_PressStops", "1"}, {9, "GHO_Bell", "1"},
    {10, "GHO_Crows", "2"}, {11, "GHO_Whisper", "3"},
    {28, "Event_Important", "2"}, {29, "Event_NegativeStory", "1"}, {30, "Event_Negative", "6"},
    {31, "Event_Positive", "2"},
    {32, "Explore_BangDoor", "2"}, {33, "Explore_Barricade", "2"}, {34, "Explore_Cabinet", "3"},
    {35, "Explore_Clock", "1"}, {36, "Explore_DoorCreak", "2"}, {37, "Explore_DoorOpen", "3"},
    {38, "Explore_Drawer", "2"}, {39, "Explore_Electric", "5"}, {40, "Explore_Entrance", "1"},
    {41, "Explore_FogBell", "1"}, {42, "Explore_GainItem", "1"}, {43, "Explore_GlassBreak", "3"},
    {44, "Explore_HiddenDoor", "4"}, {45, "Explore_Locked", "3"}, {46, "Explore_MetalOpen", "2"},
    {47, "Explore_NodeAppear", "1"}, {48, "Explore_NodeFailed", "1"}, {49, "Explore_OpenObject", "4"},
    {50, "Explore_Papers", "5"}, {51, "Explore_Phone", "2"}, {52, "Explore_RevealTile", "2"},
    {53, "Explore_RoomFeature", "1"}, {54, "Explore_StoneOpen", "2"}, {55, "Explore_Thud", "2"},
    {56, "Explore_WoodDestroy", "2"},
    {57, "Items_GenericItem", "3"}, {58, "Monsters_MonsterGeneric", "4"}, {59, "NPC_Dog", "1"},
    {60, "Phase_Investigator", "1"}, {61, "Phase_Mythos", "1"}, {62, "Phase_TransitionGeneric", "1"},
    {63, "Puzzles_Click", "3"}, {64, "Puzzles_Complete", "1"}, {65, "Puzzles_Guess", "1"},
    {66, "Puzzles_MetalRotate", "3"}, {67, "Puzzles_Move", "4"}, {68, "Puzzles_StoneRotate", "2"},
    {69, "Puzzles_Unlock", "1"},
    {84, "TextAppears_Text", "3"}, {85, "TitleScreen_Crows", "1"}, {86, "UI_Button1", "1"},
    {87, "UI_Button2", "1"}, {88, "UI_Deselect", "1"}, {89, "UI_NewContent", "1"},
    {90, "UI_PaperSlideIn", "1"}, {91, "UI_PaperSlideOut", "1"}, {93, "UI_Select", "1"},
    {94, "UI_SoftButton", "1"}, {95, "UI_UISlideIn", "1"}, {96, "UI_UISlideOut", "1"},
};

// Values overlap with those of the sounds: 1 is Attack_Bladed there and Ambient_GameViewAtmosphere
// here, and ClipKey(1, 0) is 100 for both. A value or key therefore needs its table to be
// unambiguous.
constexpr SoundEntry kLoops[] = {
    {0, "Invalid", ""},
    {1, "Ambient_GameViewAtmosphere", "7"},
    {2, "Ambient_MainMenu", "1"},
    {3, "Ambient_Setup", "1"},
    {4, "Ambient_Transition", "1"},
};

// The search compares values instead of indexing, since the gaps shift the rows: value 28 sits at
// index 12.
template <std::size_t N>
const SoundEntry* Find(const SoundEntry (&table)[N], int value) {
    for (const SoundEntry& e : table)
        if (e.value == value) return &e;
    return nullptr;
}

std::string Description(const SoundEntry* e) {
    if (!e) return {};
    // The Invalid rows alone have an empty description, so they yield "Invalid" while other rows
    // yield their count as text.
    return std::string(e->description.empty() ? e->name : e->description);
}

int Count(const SoundEntry* e) { return e ? VariantCount(*e) : 0; }

std::string Path(std::string_view root, const SoundEntry* e, int variant) { return e ? ClipPath(root, *e, variant) : std::string(); }

}  // namespace

int VariantCount(const SoundEntry& e) {
    if (e.description.empty()) return 0;
    int n = 0;
    // from_chars takes explicit ends, so the view needs no terminating zero, and it reports
    // failure through ec instead of throwing.
    auto [ptr, ec] = std::from_chars(e.description.data(), e.description.data() + e.description.size(), n);
    return ec == std::errc() ? n : 0;
}

// SoundID 43, Explore_GlassBreak with "3", accepts variants 0 to 2; variant 2 gives
// "Audio/Single/Explore/GlassBreak_03" and variant 3 gives an empty string.
std::string ClipPath(std::string_view folder, const SoundEntry& e, int variant) {
    if (e.value == 0 || variant < 0 || variant >= VariantCount(e)) return {};
    const std::size_t split = e.name.rfind('_');
    if (split == std::string_view::npos) return {};
    char number[16];
    // Indexes start at 0 but clip numbers at 01, hence the plus one and the padding to two digits.
    std::snprintf(number, sizeof number, "%02d", variant + 1);
    std::string out(folder);
    out.append(e.name.substr(0, split)).append("/").append(e.name.substr(split + 1)).append("_").append(number);
    return out;
}

const SoundEntry* SoundEntries(std::size_t& count) {
    count = std::size(kSounds);
    return kSounds;
}
const SoundEntry* LoopEntries(std::size_t& count) {
    count = std::size(kLoops);
    return kLoops;
}

std::string EnumExtension::GetDescription(SoundID id) { return Description(Find(kSounds, static_cast<int>(id))); }
std::string EnumExtension::GetDescription(LoopID id) { return Description(Find(kLoops, static_cast<int>(id))); }

std::string_view NameOf(SoundID id) {
    const SoundEntry* e = Find(kSounds, static_cast<int>(id));
    return e ? e->name : std::string_view();
}
std::string_view NameOf(LoopID id) {
    const SoundEntry* e = Find(kLoops, static_cast<int>(id));
    return e ? e->name : std::string_view();
}
int VariantCount(SoundID id) { return Count(Find(kSounds, static_cast<int>(id))); }
int VariantCount(LoopID id) { return Count(Find(kLoops, static_cast<int>(id))); }
std::string ClipPath(SoundID id, int variant) { return Path(kSingleClipFolder, Find(kSounds, static_cast<int>(id)), variant); }
std::string ClipPath(LoopID id, int variant) { return Path(kLoopClipFolder, Find(kLoops, static_cast<int>(id)), variant); }

}  // namespace Qor::Common

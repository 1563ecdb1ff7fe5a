#pragma once
// The sound and loop identifiers. A member name is a folder and a clip joined by an underscore
// (split at the last one); its variants are the built-in clips "Audio/Single/<Folder>/<Clip>_NN"
// (loops: "Audio/Loop/...") with NN = 01, 02, ... A clip's key is value × 100 + variant index.
// The scenario story sounds (6-27, 70-83) are scenario content and come with it: the sample
// scenario's (folder GHO) open the first block; the rest of the blocks are free.

#include <optional>
#include <string>
#include <string_view>

namespace Qor::Common {

enum class SoundID : int {
    Invalid = 0,
    Attack_Bladed = 1, Attack_Firearm = 2, Attack_Heavy = 3, Attack_Spell = 4, Attack_Unarmed = 5,
    GHO_Gate = 6, GHO_PressTurning = 7, GHO_PressStops = 8, GHO_Bell = 9, GHO_Crows = 10, GHO_Whisper = 11,
    Event_Important = 28, Event_NegativeStory = 29, Event_Negative = 30, Event_Positive = 31,
    Explore_BangDoor = 32, Explore_Barricade = 33, Explore_Cabinet = 34, Explore_Clock = 35,
    Explore_DoorCreak = 36, Explore_DoorOpen = 37, Explore_Drawer = 38, Explore_Electric = 39,
    Explore_Entrance = 40, Explore_FogBell = 41, Explore_GainItem = 42, Explore_GlassBreak = 43,
    Explore_HiddenDoor = 44, Explore_Locked = 45, Explore_MetalOpen = 46, Explore_NodeAppear = 47,
    Explore_NodeFailed = 48, Explore_OpenObject = 49, Explore_Papers = 50, Explore_Phone = 51,
    Explore_RevealTile = 52, Explore_RoomFeature = 53, Explore_StoneOpen = 54, Explore_Thud = 55,
    Explore_WoodDestroy = 56,
    Items_GenericItem = 57, Monsters_MonsterGeneric = 58, NPC_Dog = 59, Phase_Investigator = 60,
    Phase_Mythos = 61, Phase_TransitionGeneric = 62,
    Puzzles_Click = 63, Puzzles_Complete = 64, Puzzles_Guess = 65, Puzzles_MetalRotate = 66,
    Puzzles_Move = 67, Puzzles_StoneRotate = 68, Puzzles_Unlock = 69,
    TextAppears_Text = 84, TitleScreen_Crows = 85, UI_Button1 = 86, UI_Button2 = 87, UI_Deselect = 88,
    UI_NewContent = 89, UI_PaperSlideIn = 90, UI_PaperSlideOut = 91, UI_Select = 93, UI_SoftButton = 94,
    UI_UISlideIn = 95, UI_UISlideOut = 96,
};

enum class LoopID : int {
    Invalid = 0,
    Ambient_GameViewAtmosphere = 1,
    Ambient_MainMenu = 2,
    Ambient_Setup = 3,
    Ambient_Transition = 4,
};

/// One identifier: its member name and its description (the number of clip variants).
struct SoundEntry {
    int value;
    std::string_view name;
    std::string_view description;
};

/// Every member of each enumeration, in value order (Invalid first, with an empty description).
const SoundEntry* SoundEntries(std::size_t& count);
const SoundEntry* LoopEntries(std::size_t& count);

class EnumExtension {
public:
    /// The member's description, or its name when it has none; empty for a value with no member.
    static std::string GetDescription(SoundID id);
    static std::string GetDescription(LoopID id);
};

/// The member name ("UI_Button1"); empty for a value with no member.
std::string_view NameOf(SoundID id);
std::string_view NameOf(LoopID id);
/// The number of clip variants (the description as a decimal integer; 0 when it is none).
int VariantCount(SoundID id);
int VariantCount(LoopID id);
/// The built-in resource path of a variant (index from 0): "Audio/Single/UI/Button1_01".
/// Empty for Invalid, an unknown value or an index out of range.
std::string ClipPath(SoundID id, int variant);
std::string ClipPath(LoopID id, int variant);

/// The resource folders of the two enumerations' clips.
inline constexpr std::string_view kSingleClipFolder = "Audio/Single/";
inline constexpr std::string_view kLoopClipFolder = "Audio/Loop/";
/// The same rule for one member of a table: its variant count, and the path of a variant under
/// `folder` (empty for value 0, a name without "_" or an index out of range).
int VariantCount(const SoundEntry& entry);
std::string ClipPath(std::string_view folder, const SoundEntry& entry, int variant);
/// value × 100 + variant.
constexpr int ClipKey(int value, int variant) { return value * 100 + variant; }

}  // namespace Qor::Common

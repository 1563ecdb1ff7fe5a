/*
 * Derived tests share static state: the text table and language, the message cache, the packet
 * registries and the session. The constructor puts each of these into a known state and the
 * destructor takes it down again, so tests don't depend on their order. In between, a test usually
 * changes the party or the registries, builds a packet or adds messages, and reads the result back
 * through the helpers.
 */
#pragma once
// The messages' fixture: a headless world with the game's types, a small text table in English and
// French, a party of three (Abel, Bram and Cora, who is female) in a session of round 1, a fresh
// message log, and helpers to make packets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "play/Vor/Localization/PacketRegistries.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameDataModel.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"

namespace msgtest {

// MSG_WIDE is quoted because its placeholder contains a comma, which would otherwise split the
// column. MSG_INV_ALT is the female form of MSG_INV and is found by its key's suffix, so the two
// must be renamed together.
inline constexpr const char* kTexts = R"(KEY,English,French
MSG_PLAIN,The gate is open.,La porte est ouverte.
MSG_ONE,Value: {0}.,Valeur : {0}.
MSG_TWICE,{0} and {0} again.,{0} et encore {0}.
MSG_ONE_ALONE,Only {1} here.,Seulement {1} ici.
MSG_SIX,{0}{1}{2}{3}{4}{5},{0}{1}{2}{3}{4}{5}
MSG_FIVE_BAD,{0} then {5},{0} puis {5}
MSG_NEGATIVE,{-1} is odd,{-1} est bizarre
MSG_WIDE,"{0} and {0,999999999:N}","{0} et {0,999999999:N}"
MSG_INV,{0} hears a noise.,{0} entend un bruit.
MSG_INV_ALT,{0} hears her own noise.,{0} entend son propre bruit.
MSG_TWO_INV,{0} and {1} run.,{0} et {1} courent.
MSG_FIVE,{0}|{1}|{2}|{3}|{4},{0}|{1}|{2}|{3}|{4}
MSG_CHALLENGE,How much damage did the Scarecrow take?,Combien de dégâts l'Épouvantail a-t-il subis ?
MSG_CHOOSE,Which way do you go?,Par où allez-vous ?
CHOICE_NORTH,North,Nord
CHOICE_SOUTH,South,Sud
CHOICE_EAST,East,Est
CHOICE_WEST,West,Ouest
CHOICE_STAY,Stay,Rester
OPT_CELLAR,the cellar,la cave
ITEM_LAMP,Storm Lantern,Lanterne tempête
MONSTER_CROW,Blightcrow,Corbeau nielle
INV_ABEL,Abel,Abel
INV_BRAM,Bram,Bram
INV_CORA,Cora,Cora
UI_NEXT,Next,Suivant
UI_CONFIRM,Confirm,Confirmer
UI_CANCEL,Cancel,Annuler
)";

class MessageFixture : public ::testing::Test {
protected:
    // The host is a member, so it is already up when this body runs. The registries are emptied
    // after the game's start-up; an insert that needs one then shows its fallback text, such as
    // "(Random Item)", until a test installs a function.
    MessageFixture() {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        Qor::Common::InitializeGame({});
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::ui::Localization::Reset();
        EXPECT_TRUE(engine::ui::Localization::LoadCsv(kTexts, "messages.csv"));
        Qor::Common::MasterMessageCache::Clear();
        PacketRegistries::Installed() = {};

        abel = Investigator(1, "INV_ABEL", InvestigatorGender::Male);
        bram = Investigator(2, "INV_BRAM", InvestigatorGender::Male);
        cora = Investigator(7, "INV_CORA", InvestigatorGender::Female);
        SetParty({abel.get(), bram.get(), cora.get()});
    }
    // This body runs before the members are destroyed, so the host and the three investigators
    // still exist while the session that points at them is ended.
    ~MessageFixture() override {
        Qor::Common::MasterMessageCache::CloseLogStream();
        Qor::Common::MasterMessageCache::Clear();
        Qor::Common::MasterMessageCache::SetLogStreamOpen(false);
        PacketRegistries::Installed() = PacketRegistries::Registries();
        Vor_InvestigatorManager::Investigators.clear();
        // The session record is static: a test never hands its session to the next.
        if (GameData::IsInitialized() && !GameData::InstanceExists()) {
            // The component is created only to be destroyed at once, so that its teardown ends a
            // session no other instance holds.
            auto* holder = engine::GameObject::Create("Session end")->AddComponent<GameData>();
            engine::DestroyImmediate(holder->gameObject());
        }
        engine::ui::Localization::Reset();
    }

    // The caller owns the model and must keep it alive for as long as a session lists it. Tests
    // look Cora up by her id, 7.
    static std::unique_ptr<InvestigatorModel> Investigator(int id, const char* nameKey, InvestigatorGender gender) {
        auto model = std::make_unique<InvestigatorModel>();
        model->SetId(id);
        model->Name = LocalizationPacket(nameKey);
        model->Gender = gender;
        return model;
    }
    /// A session of round `round` with this party.
    void SetParty(std::vector<InvestigatorModel*> party, int round = 1) {
        // Each call starts a new session record instead of editing the old one. The party is held
        // as raw pointers, and an empty list gives a session without investigators.
        auto model = std::make_shared<GameDataModel>();
        model->Investigators = std::move(party);
        model->Round = round;
        GameData::Initialize(model);
    }

    // The packet is not resolved yet: set its inserts first, then call ResolveLocalization.
    static Vor_LocalizationPacket Packet(const char* key, LocalizationFilterType filter) {
        return Vor_LocalizationPacket(key, filter);
    }
    // Text that is already resolved stays in the old language until it is rebuilt, by Relocalize
    // or by loading the log.
    static void French() { engine::ui::Localization::SetLanguage("French"); }

    std::filesystem::path LogPath() { return host.headless().dataDir() / "SavedGame" / "Log"; }
    // Reads what is on disk, so flush or close the stream first. Binary mode keeps a stray
    // carriage return visible in the comparison. A missing file gives an empty list, the same as
    // an empty file.
    std::vector<std::string> FileLines() {
        std::ifstream in(LogPath(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // GetMessages returns null for a round without messages, which becomes an empty list here.
    static std::vector<std::string> Texts(int round) {
        std::vector<std::string> texts;
        if (const auto* messages = Qor::Common::MasterMessageCache::GetMessages(round))
            for (const auto& m : *messages) texts.push_back(m.Message);
        return texts;
    }

    // Declared before the investigators, so it is destroyed after them.
    engine::testing::HeadlessHost host;
    std::unique_ptr<InvestigatorModel> abel, bram, cora;
};

}  // namespace msgtest

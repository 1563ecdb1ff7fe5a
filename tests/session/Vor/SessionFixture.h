#pragma once
// A session world: the headless world with the machines' globals of the built-in resources, the
// small content database handed over, and the game's serializer in the scene (so the save paths
// are set), all in a fresh data folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/Globals.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"
#include "tests/session/Models/ContentFixture.h"

namespace vortest {

/// The save system with no game record of its own.
class SessionSerializer : public Qor::Common::GameSerializer {
protected:
    engine::nrbf::Any ImplGameSpecificSave() override { return {}; }
    void ImplGameSpecificLoad(const engine::nrbf::Any&) override {}
};

/// The machines' global int of that name; -99 when it is not declared.
inline int GlobalInt(const char* name) { return engine::fsm::Globals::Get<int>(name, -99); }

class SessionFixture : public ContentFixture {
protected:
    SessionFixture() : previousRoot_(engine::assets::Resources::Root()) {
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::fsm::RegisterTypes();
        EXPECT_EQ(Vor_Globals::DeclareMachineGlobals(), 9u);
        Start(MakeDatabase(kTinyDatabase));
        engine::GameObject::Create("Serializer")->AddComponent<SessionSerializer>();
    }
    ~SessionFixture() override {
        // The record is static: a test never hands its session to the next.
        if (GameData::IsInitialized() && !GameData::InstanceExists()) {
            auto* holder = engine::GameObject::Create("Session end")->AddComponent<GameData>();
            engine::DestroyImmediate(holder->gameObject());
        }
        engine::assets::Resources::SetRoot(previousRoot_);
    }

    /// A GameData object in the scene.
    GameData* AddGameData() { return engine::GameObject::Create("GameData")->AddComponent<GameData>(); }
    /// A record of the tiny database's scenario "Sc" on variant "Sc_v1" with investigators by id.
    std::shared_ptr<GameDataModel> Record(const std::vector<int>& investigatorIds) const {
        auto model = std::make_shared<GameDataModel>();
        model->GameScenario = database->GetScenario(1);
        model->GameVariant = database->GetVariantByName("Sc_v1");
        for (int id : investigatorIds)
            for (const auto& i : database->Investigators())
                if (i->Id() == id) model->Investigators.push_back(i.get());
        return model;
    }

    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    /// A binary save in place, so HasSaveData holds once the record is there too.
    static void WriteSaveFile() {
        WriteFile(Qor::Common::GameSerializer::kFilePath(), {});
    }

private:
    std::filesystem::path previousRoot_;
};

}  // namespace vortest

// Signing in through the login panel in `vor` itself, against the account-service stand-in and
// s3rver: the first sign-in accepts the login acknowledgement and the save goes to the cloud; a
// second start signs in silently and signs out (the save leaves the device, the cloud copy stays);
// a third signs in again and the save comes back byte for byte; a fourth signs in silently with
// the stored refresh token. No log of these runs holds the password or the client's secret.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "RunVor.h"
#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/Golden.h"
#include "tests/support/S3rver.h"
#include "tools/vor-account-standin/StandIn.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

const std::string kScripts = VOR_TEST_DATA "/scripts/";
const std::string kPassword = "candle-3";  // Newcomer's in the stand-in's accounts file (no acknowledgement yet)
const std::string kSecret = "not-a-real-secret-4f1c";  // its made-up client's

std::string Read(const fs::path& file) { return engine::files::ReadText(file).value_or("<missing>"); }

/// The objects s3rver holds whose key ends with one of the slot's file names.
std::set<std::string> SlotObjects(const fs::path& store) {
    std::set<std::string> names;
    if (!fs::exists(store)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
        const std::string path = entry.path().generic_string();
        for (const char* name : {"Vor_SaveGame", "Log", "GameData.dat"})
            if (path.find("/0000000000000000000000000000001/" + std::string(name)) != std::string::npos &&
                entry.is_regular_file() && path.ends_with("._S3rver_object"))
                names.insert(name);
    }
    return names;
}

TEST(LoginEndToEnd, SignInAcceptSignOutAndSignInAgainBringTheSaveBack) {
    engine::testing::TempDir dir;
    // The stand-in's accounts, Newcomer's address validated: the gate's update-e-mail reminder
    // would otherwise come up over the panel after the sign-in.
    auto accounts = nlohmann::json::parse(Read(VOR_SOURCE_DIR "/tests/tools/vor-account-standin/accounts.json"));
    for (auto& account : accounts["accounts"])
        if (account["login"] == "Newcomer") account["email_valid"] = true;
    const fs::path accountsFile = dir.path() / "accounts.json";
    std::ofstream(accountsFile) << accounts.dump();
    vor::standin::AccountStandIn standIn({.accountsFile = accountsFile});
    standIn.Start();
    S3rver store({"vor-saves"});
    const fs::path settings = dir.path() / "settings.json";
    std::ofstream(settings) << nlohmann::json{{"accountHost", standIn.base()},
                                              {"accountPins", {standIn.pin()}},
                                              {"accountClientId", "vor-test-client"},
                                              {"accountClientSecret", kSecret},
                                              {"accountCaFile", standIn.caFile().string()},
                                              {"accountSite", standIn.base()},
                                              {"avatarHost", standIn.base()},
                                              {"velmoranet.probeAddress", standIn.base() + "/generate"},
                                              {"cognitoPostEndpointUrl", standIn.base() + "/"},
                                              {"storageEndpoint", store.address()},
                                              {"cloudCaFile", standIn.caFile().string()},
                                              {"velmoranet.deviceKeySuffix", "TestSuffx!#$%&()*+,-./:;<=가나다라마"}}
                                   .dump();
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    fs::copy(VOR_TEST_DATA "/data/continue/SavedGame", data / "SavedGame", fs::copy_options::recursive);
    const std::string save = Read(data / "SavedGame/Vor_SaveGame");
    const std::string record = Read(data / "SavedGame/GameData.dat");
    const fs::path shot = dir.path() / "user-information.png";
    auto run = [&](const std::string& script, int frames, const fs::path& screenshot = {}) {
        std::vector<std::string> args{"--data-dir", data.string(), "--settings", settings.string(), "--step", "0.05",
                                      "--frames", std::to_string(frames)};
        if (!script.empty()) args.insert(args.end(), {"--input-script", kScripts + script});
        if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot.string()});
        auto result = RunVor(args);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(UnexpectedErrors(result.output).empty()) << result.output;
        const std::string log = result.output + Read(data / "vor.log");
        EXPECT_EQ(log.find(kPassword), std::string::npos) << "the password is never logged";
        EXPECT_EQ(log.find(kSecret), std::string::npos) << "nor the client's secret";
        EXPECT_EQ(log.find("access_token\":\""), std::string::npos) << "nor a token";
        EXPECT_EQ(log.find("refresh_token\":\""), std::string::npos);
        return result;
    };

    // The services write their Info lines in a debug build only; the files and the cloud's objects
    // tell the same story in every build.
    auto first = run("login-accept.txt", 1000, shot);
#ifndef NDEBUG
    EXPECT_NE(first.output.find("Private access token success"), std::string::npos) << first.output;
#endif
    // The fixture's slot holds no message log.
    const std::set<std::string> slot{"Vor_SaveGame", "GameData.dat"};
    EXPECT_EQ(SlotObjects(store.folder()), slot) << first.output;
    // The user information: the neutral avatar, the login name, "# " and the id, the address.
    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image) << first.output;
    vor_test::ExpectMatchesGolden(*image, VOR_TEST_DATA "/golden/login-user-information.png");

    auto second = run("login-sign-out.txt", 600);
#ifndef NDEBUG
    EXPECT_NE(second.output.find("Authentication successful"), std::string::npos) << "silent sign-in";
#endif
    EXPECT_FALSE(fs::exists(data / "SavedGame/Vor_SaveGame")) << second.output;
    EXPECT_FALSE(fs::exists(data / "SavedGame/GameData.dat"));
    EXPECT_EQ(SlotObjects(store.folder()), slot) << "the cloud copy stays";

    auto third = run("login-again.txt", 1000);
    EXPECT_EQ(Read(data / "SavedGame/Vor_SaveGame"), save) << third.output;
    EXPECT_EQ(Read(data / "SavedGame/GameData.dat"), record);

    auto fourth = run("", 400);
#ifndef NDEBUG
    EXPECT_NE(fourth.output.find("Authentication successful"), std::string::npos)
        << "the stored refresh token signs in silently\n"
        << fourth.output;
#endif
}

}  // namespace
}  // namespace vor::test

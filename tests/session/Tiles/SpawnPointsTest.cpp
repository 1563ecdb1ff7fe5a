// Spawn points: the host tile, the random choices (valid points, points on a tile or on a list of
// tiles) and the fallback chain, which ends on a loop.

#include <set>

#include "MapFixture.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

namespace vortest {
namespace {

using SM = Vor_SpawnPointManager;

// Adds two helpers to the shared board, one to collect the results of random picks and one to make
// a tile visible.
class SpawnPoints : public MapFixture {
protected:
    /// The names of the points that `pick` gives over many calls ("-" for null).
    template <class Pick>
    std::set<std::string> Picks(Pick pick) {
        std::set<std::string> names;
        // Sixty draws make it very unlikely to miss a candidate: with three equally likely points,
        // the chance is below one in a billion.
        for (int i = 0; i < 60; ++i) {
            Vor_SpawnPoint* p = pick();
            names.insert(p ? p->gameObject()->name() : "-");
        }
        return names;
    }
    // The tile counts as visible straight away, so tests need not step the world afterwards.
    void Show(const std::string& tile) { Tile(tile)->Reveal(false, false); }
};

TEST(SpawnPointRegistry, RandomChoicesGiveNullWithoutARegistry) {
    engine::testing::HeadlessWorld world;
    const std::vector<Vor_MapTile*> none;
    EXPECT_EQ(SM::GetRandomSpawnPoint(), nullptr);
    // The cast selects the overload for a single tile, since a bare nullptr would fit the list
    // form as well.
    EXPECT_EQ(SM::GetRandomSpawnPointOnTile(static_cast<const Vor_MapTile*>(nullptr)), nullptr);
    EXPECT_EQ(SM::GetRandomSpawnPointOnTile(&none), nullptr);
    EXPECT_EQ(SM::FindFallback(nullptr), nullptr);
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(SpawnPoints, APointIsHostedByItsParentTileAndValidWhileThatTileIsVisible) {
    // One point per tile plus P_Deep. The tiles start hidden, so no point is valid until one is
    // shown.
    EXPECT_EQ(SM::Count(), 4);
    EXPECT_EQ(Point("P_Hall")->HostTile(), Tile("Hall"));
    EXPECT_EQ(Point("P_Deep")->HostTile(), nullptr) << "its parent is no tile";
    EXPECT_FALSE(SM::IsSpawnPointValid(Point("P_Hall")));
    EXPECT_EQ(Picks(SM::GetRandomSpawnPoint), (std::set<std::string>{"-"}));
    Show("Hall");
    Show("Cellar");
    EXPECT_TRUE(SM::IsSpawnPointValid(Point("P_Hall")));
    // Showing the Cellar does not help P_Deep: its direct parent is the crate, so it has no host
    // tile to make it valid.
    EXPECT_FALSE(SM::IsSpawnPointValid(Point("P_Deep")));
    EXPECT_EQ(Picks(SM::GetRandomSpawnPoint), (std::set<std::string>{"P_Hall", "P_Cellar"}));
}

TEST_F(SpawnPoints, PointsOnATileUseTheNearestTileUpTheirHierarchy) {
    // Both tiles are still hidden here, which is what tells the single-tile form from the list
    // form.
    const std::vector<Vor_MapTile*> cellarAndStudy{Tile("Cellar"), Tile("Study")};
    EXPECT_EQ(Picks([&] { return SM::GetRandomSpawnPointOnTile(Tile("Cellar")); }), (std::set<std::string>{"-"}))
        << "a hidden tile gives none";
    EXPECT_EQ(Picks([&] { return SM::GetRandomSpawnPointOnTile(&cellarAndStudy); }),
              (std::set<std::string>{"P_Cellar", "P_Deep", "P_Study"}))
        << "the list form does not test visibility";
    Show("Cellar");
    // P_Deep now counts, unlike in the validity test, because this choice climbs past the crate to
    // the Cellar.
    EXPECT_EQ(Picks([&] { return SM::GetRandomSpawnPointOnTile(Tile("Cellar")); }),
              (std::set<std::string>{"P_Cellar", "P_Deep"}));
    const std::vector<Vor_MapTile*> empty;
    EXPECT_EQ(SM::GetRandomSpawnPointOnTile(&empty), nullptr);
    EXPECT_EQ(SM::GetRandomSpawnPointOnTile(static_cast<const std::vector<Vor_MapTile*>*>(nullptr)), nullptr);
}

TEST_F(SpawnPoints, TheFallbackIsTheFirstValidPointOfTheChainAndALoopEndsTheWalk) {
    // The starting point is itself a candidate, as in "HSC" with H visible. "HSCS" loops without
    // returning to its start, so a walk that only watched for the first point would not end.
    // P_Deep is not valid in any case, so "DHSC" has to move on from it.
    const struct {
        const char* chain;  ///< points by the first letter of their tile, each falling back to the next
        const char* visible;
        const char* expected;  ///< "-" for none
    } cases[] = {
        {"HSC", "C", "P_Cellar"}, {"HSC", "SC", "P_Study"}, {"HSC", "H", "P_Hall"}, {"HSC", "", "-"},
        {"HSH", "", "-"},         {"HH", "", "-"},          {"HSCS", "", "-"},      {"H", "", "-"},
        {"DHSC", "SC", "P_Study"},
    };
    const std::map<char, const char*> points{{'H', "P_Hall"}, {'S', "P_Study"}, {'C', "P_Cellar"}, {'D', "P_Deep"}};
    const std::map<char, const char*> tiles{{'H', "Hall"}, {'S', "Study"}, {'C', "Cellar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + " visible " + c.visible);
        // All cases share one board, so links and visibility left by the previous case are cleared
        // first.
        for (const auto& [letter, name] : points) Point(name)->FallbackPoint = nullptr;
        for (const auto& [letter, name] : tiles) Tile(name)->Hide(false);
        for (const char* v = c.visible; *v; ++v) Show(tiles.at(*v));
        // Links each letter to the next: "HSC" sets Hall to Study and Study to Cellar. A single
        // letter makes no link.
        for (const char* p = c.chain; p[0] && p[1]; ++p) Point(points.at(p[0]))->FallbackPoint = Point(points.at(p[1]));
        // Drops errors logged by earlier cases, which would spoil the check at the end of the
        // loop.
        world.log().Clear();

        Vor_SpawnPoint* found = SM::FindFallback(Point(points.at(c.chain[0])));
        EXPECT_EQ(found ? found->gameObject()->name() : "-", c.expected);
        const std::string error = std::string("Unable to find a fallback spawn point for ") + points.at(c.chain[0]) +
                                  " (Vor_SpawnPoint)";
        // The error must appear exactly when no point is found, and it names the start of the
        // chain, not its last point.
        EXPECT_EQ(world.log().Has(engine::LogType::Error, error), found == nullptr);
    }
}

}  // namespace
}  // namespace vortest

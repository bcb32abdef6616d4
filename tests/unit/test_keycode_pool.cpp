// Which slot a character is typed through, and when a slot may be rebound.

#include <services/keycode_pool.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using zeriko::KeycodePool;
using Place = KeycodePool::Place;

namespace {

const KeycodePool::Time t0{std::chrono::seconds(1000)};

}  // namespace

TEST(KeycodePool, FreeSlotsFillFirstLevelsBeforeShiftedOnes) {
    KeycodePool pool;
    pool.reset({20, 10}, 2);
    const std::vector<Place> expected{{10, 0}, {20, 0}, {10, 1}, {20, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto choice = pool.choose(t0);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->place, expected[i]) << i;
        EXPECT_EQ(choice->evicted, 0ul);
        EXPECT_EQ(choice->usableAt, t0) << "a free slot is usable at once";
        pool.bind(choice->place, 0x1000100 + i, t0);
    }
    EXPECT_FALSE(pool.freeSlot());
    EXPECT_EQ(pool.keysymsOf(10), (std::array<unsigned long, 4>{0x1000100, 0x1000102, 0, 0}));
    EXPECT_EQ(pool.boundKeycodes(), (std::vector<int>{10, 20}));
}

TEST(KeycodePool, EvictionTakesTheLeastRecentlyUsedAfterItsHold) {
    struct Case {
        const char* name;
        std::vector<std::chrono::milliseconds> lastUses;  // of slots (10,0), (11,0), (10,1), (11,1)
        std::vector<int> held;
        std::chrono::milliseconds now;
        std::optional<Place> place;
        std::chrono::milliseconds usableAt;
    };
    const std::vector<Case> cases{
        {"oldest long ago: usable now", {50ms, 10ms, 60ms, 70ms}, {}, 200ms, Place{11, 0}, 200ms},
        {"oldest used 10 ms ago: in 20 ms", {95ms, 90ms, 96ms, 97ms}, {}, 100ms, Place{11, 0}, 120ms},
        {"exactly 30 ms: now", {70ms, 80ms, 90ms, 95ms}, {}, 100ms, Place{10, 0}, 100ms},
        {"a held key is never taken", {10ms, 50ms, 20ms, 60ms}, {10}, 200ms, Place{11, 0}, 200ms},
        {"all held: none", {10ms, 50ms, 20ms, 60ms}, {10, 11}, 200ms, std::nullopt, 0ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeycodePool pool;
        pool.reset({10, 11}, 2);
        const Place places[] = {{10, 0}, {11, 0}, {10, 1}, {11, 1}};
        for (int i = 0; i < 4; ++i) pool.bind(places[i], 0x1000600 + i, t0 + c.lastUses[i]);
        for (int kc : c.held) pool.hold(kc);
        const auto choice = pool.choose(t0 + c.now);
        ASSERT_EQ(choice.has_value(), c.place.has_value());
        if (!choice) continue;
        EXPECT_EQ(choice->place, *c.place);
        EXPECT_EQ(choice->usableAt, t0 + c.usableAt);
        EXPECT_EQ(choice->evicted, pool.keysymsOf(c.place->keycode)[c.place->level]);
    }
}

TEST(KeycodePool, RebindingMovesTheKeysymAndReleaseFreesAHeldKey) {
    KeycodePool pool;
    pool.reset({10, 11}, 1);
    pool.bind({10, 0}, 0x1000628, t0);
    pool.bind({11, 0}, 0x100062A, t0 + 5ms);
    // The evicted keysym is forgotten, the new one found where it went.
    pool.bind({10, 0}, 0x100062B, t0 + 40ms);
    EXPECT_FALSE(pool.placeOf(0x1000628));
    EXPECT_EQ(pool.placeOf(0x100062B), (Place{10, 0}));
    // Bound elsewhere already: it moves, leaving its old slot free.
    pool.bind({11, 0}, 0x100062B, t0 + 50ms);
    EXPECT_EQ(pool.placeOf(0x100062B), (Place{11, 0}));
    EXPECT_EQ(pool.freeSlot(), (Place{10, 0}));

    pool.hold(11);
    pool.hold(11);
    pool.release(11);
    pool.bind({10, 0}, 0x1000001, t0 + 60ms);
    EXPECT_EQ(pool.choose(t0 + 200ms)->place, (Place{10, 0})) << "11 is still held once";
    pool.release(11);
    EXPECT_EQ(pool.choose(t0 + 200ms)->place, (Place{11, 0}));
    EXPECT_EQ(pool.lastUse(), t0 + 60ms);
    pool.clear();
    EXPECT_TRUE(pool.boundKeycodes().empty());
    EXPECT_EQ(pool.spare(), (std::vector<int>{10, 11}));
}

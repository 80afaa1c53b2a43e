/*
 * Checks how plain structs are turned into JSON text and back. The sample structs are registered
 * with ANTLINE_RECORD, and the tests then write them, read them strictly, patch an existing object
 * or read as much as possible from a damaged text. A strict read fails as a whole with a message
 * that says where, while a partial read returns a usable value plus a list of the members it could
 * not read. In both, the structs' default values fill in what the text lacks, so many expectations
 * depend on the initialisers below.
 */
#include "engine/core/json_record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace engine_test_records {

// Laid out like the game's player record.
struct UserData {
    // These initialisers are part of the expected stored text of a new player, and they are what a
    // member missing from a text falls back to.
    bool vip = false;
    bool firstOpen = true;
    bool rateShowed = false;
    std::int32_t coins = 0;
    std::int32_t gem = 0;
    std::int32_t level = 1;
    std::int32_t keyAmount = 0;
    std::string playerName = "Player";
    bool operator==(const UserData&) const = default;
};
// The members are listed in declaration order, which is also the order in which they must appear
// in the written text.
ANTLINE_RECORD(UserData, vip, firstOpen, rateShowed, coins, gem, level, keyAmount, playerName)

enum class Kind : std::int32_t { Plain = 0, Rare = 2 };

struct Item {
    // These defaults differ on purpose from those of Inventory's featured item, so a partial read
    // shows which set of defaults survived.
    std::string name = "none";
    std::int32_t count = 1;
    float weight = 0.5f;
    bool operator==(const Item&) const = default;
};
ANTLINE_RECORD(Item, name, count, weight)

struct Inventory {
    // The members cover nested records, lists, maps, a list of lists, the packed
    // std::vector<bool>, a 64-bit integer and an enum, and their order here decides the order in
    // which problems are reported.
    std::vector<Item> items;
    std::map<std::string, std::int32_t> counts;
    std::map<std::string, Item> named;
    std::vector<bool> flags;
    std::vector<std::vector<std::int32_t>> grid;
    double ratio = 0.25;
    std::int64_t big = 0;
    Kind kind = Kind::Plain;
    Item featured{"star", 3, 1.0f};
    bool operator==(const Inventory&) const = default;
};
ANTLINE_RECORD(Inventory, items, counts, named, flags, grid, ratio, big, kind, featured)

}  // namespace engine_test_records

namespace engine {
namespace {

using engine_test_records::Inventory;
using engine_test_records::Item;
using engine_test_records::Kind;
using engine_test_records::UserData;

TEST(JsonRecordTest, NewPlayerRecordHasTheStoredForm) {
    // The whole text is compared, so renaming or reordering a member, or changing a default, fails
    // here.
    EXPECT_EQ(JsonRecord::ToJson(UserData{}),
              R"({"vip":false,"firstOpen":true,"rateShowed":false,"coins":0,"gem":0,)"
              R"("level":1,"keyAmount":0,"playerName":"Player"})");
}

TEST(JsonRecordTest, EverySupportedTypeRoundTrips) {
    Inventory inventory;
    // The values aim at the edges: escaped quotes, a negative count, a float in exponent range, an
    // empty inner list, a line break and non-ASCII letters.
    inventory.items = {{"apple", 2, 0.1f}, {"pear \"green\"", -4, 1e-7f}};
    inventory.counts = {{"a", 1}, {"b", -2}};
    inventory.named = {{"k", {"key", 9, 2.5f}}};
    inventory.flags = {true, false, true};
    inventory.grid = {{1, 2}, {}, {3}};
    // One third has no exact decimal form, yet the comparison below is exact, so enough digits
    // must be written to restore the same double.
    inventory.ratio = 1.0 / 3.0;
    inventory.big = INT64_MIN;
    inventory.kind = Kind::Rare;
    inventory.featured = {"moon\n\u00e9\u4e2d", 0, -3.75f};

    const std::string text = JsonRecord::ToJson(inventory);
    Result<Inventory> back = JsonRecord::FromJson<Inventory>(text);
    ASSERT_TRUE(back.ok()) << back.status().message();
    EXPECT_EQ(*back, inventory) << text;
}

TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestForm) {
    // 0.1f widened to double would print as 0.10000000149011612; the text must instead hold the
    // fewest digits that still read back as the same float.
    EXPECT_EQ(JsonRecord::ToJson(Item{"x", 1, 0.1f}), R"({"name":"x","count":1,"weight":0.1})");
    std::vector<float> values = {0.1f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f};
    // A sweep over the bit patterns of finite floats, both signs.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 2000) {
        // Patterns below 0x7f800000, which is infinity, are the finite floats without a sign. The
        // step of 0x7f800000 / 2000 takes about 2000 samples over all magnitudes, the subnormal
        // ones included.
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(-value);
    }
    for (float value : values) {
        Result<Item> back = JsonRecord::FromJson<Item>(JsonRecord::ToJson(Item{"x", 1, value}));
        ASSERT_TRUE(back.ok()) << back.status().message();
        ASSERT_EQ(back->weight, value);
        // -0.0f equals 0.0f, so the check above cannot notice a lost sign.
        ASSERT_EQ(std::signbit(back->weight), std::signbit(value));
    }
}

TEST(JsonRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Result<UserData> user =
        JsonRecord::FromJson<UserData>(R"({"coins":250,"future":{"x":[1,2]},"level":7})");
    ASSERT_TRUE(user.ok()) << user.status().message();
    UserData expected;
    expected.coins = 250;
    expected.level = 7;
    // Comparing whole records also proves that the members not in the text kept their defaults and
    // that "future" had no effect.
    EXPECT_EQ(*user, expected);

    // Inside nested records too: the parent's default for `featured` survives a partial text.
    Result<Inventory> inventory =
        JsonRecord::FromJson<Inventory>(R"({"featured":{"count":8},"items":[{"count":2}]})");
    ASSERT_TRUE(inventory.ok()) << inventory.status().message();
    EXPECT_EQ(inventory->featured, (Item{"star", 8, 1.0f}));
    ASSERT_EQ(inventory->items.size(), 1u);
    // A list element has no earlier value to keep, so it starts from Item's own defaults, "none"
    // and 0.5, and not from the "star" of featured.
    EXPECT_EQ(inventory->items[0], (Item{"none", 2, 0.5f}));

    Result<UserData> empty = JsonRecord::FromJson<UserData>("{}");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, UserData{});
}

TEST(JsonRecordTest, NumbersAreCheckedAgainstTheMemberType) {
    // A number written with a fraction part is accepted for an integer member as long as its value
    // is whole; 1.5 is refused in the test of bad texts.
    Result<UserData> integral = JsonRecord::FromJson<UserData>(R"({"coins":5.0,"gem":-0})");
    ASSERT_TRUE(integral.ok()) << integral.status().message();
    EXPECT_EQ(integral->coins, 5);

    Result<Inventory> wide = JsonRecord::FromJson<Inventory>(R"({"big":9223372036854775807})");
    ASSERT_TRUE(wide.ok()) << wide.status().message();
    // INT64_MAX has no exact double form and would round up to 2^63, so this fails if integers
    // take a detour through double.
    EXPECT_EQ(wide->big, INT64_MAX);
}

TEST(JsonRecordTest, BadTextsAreErrorsThatSayWhere) {
    struct Case {
        const char* text;
        // Each fragment must occur somewhere in the message; the full wording is left open.
        std::vector<std::string> fragments;
    };
    // Range errors sit just outside int32, such as -2147483649, one below the minimum. The cut-off
    // text is 9 characters long, so its error is placed at column 10.
    const Case cases[] = {
        {R"({"coins":"5"})", {"member 'coins'", "expected an integer, found string"}},
        {R"({"vip":1})", {"member 'vip'", "expected a boolean, found number"}},
        {R"({"playerName":null})", {"member 'playerName'", "expected a string, found null"}},
        {R"({"coins":1.5})", {"member 'coins'", "fractional"}},
        {R"({"coins":3000000000})", {"member 'coins'", "out of range"}},
        {R"({"level":-2147483649})", {"member 'level'", "out of range"}},
        {"[1,2]", {"top level", "expected an object, found array"}},
        {"7", {"top level"}},
        {R"({"coins":)", {"malformed JSON", "line 1, column 10"}},
        {"", {"malformed JSON"}},
        {R"({"coins":1,})", {"malformed JSON"}},
        {"{\"playerName\":\"\xff\"}", {"malformed JSON"}},
    };
    for (const Case& c : cases) {
        Result<UserData> result = JsonRecord::FromJson<UserData>(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.status().code(), StatusCode::Invalid);
        for (const std::string& fragment : c.fragments) {
            EXPECT_NE(result.status().message().find(fragment), std::string::npos)
                << c.text << " -> " << result.status().message();
        }
    }

    // Paths join record members and map keys with dots and give zero-based list positions in
    // brackets, so "3" in the second inner list is grid[1][1]. 1e300 is a valid double but far
    // beyond the largest float.
    const Case nested[] = {
        {R"({"items":[{"name":"a"},{"count":true}]})", {"member 'items[1].count'"}},
        {R"({"counts":{"a":1,"b":"x"}})", {"member 'counts.b'"}},
        {R"({"named":{"k":{"weight":"heavy"}}})", {"member 'named.k.weight'", "a number"}},
        {R"({"grid":[[1],[2,"3"]]})", {"member 'grid[1][1]'"}},
        {R"({"featured":[]})", {"member 'featured'", "expected an object"}},
        {R"({"flags":[true,0]})", {"member 'flags[1]'"}},
        {R"({"items":{}})", {"member 'items'", "expected an array"}},
        {R"({"featured":{"weight":1e300}})", {"member 'featured.weight'", "out of range"}},
    };
    for (const Case& c : nested) {
        Result<Inventory> result = JsonRecord::FromJson<Inventory>(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        for (const std::string& fragment : c.fragments) {
            EXPECT_NE(result.status().message().find(fragment), std::string::npos)
                << c.text << " -> " << result.status().message();
        }
    }
}

TEST(JsonRecordTest, OversizedAndTooDeepTextsAreRefusedBeforeParsing) {
    // The outer object is one level itself, so depth - 1 arrays bring the total to the depth asked
    // for.
    auto nestedArrays = [](int depth) {
        return R"({"future":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Nesting inside an unknown member counts towards the limit even though the member is then
    // ignored.
    EXPECT_TRUE(JsonRecord::FromJson<UserData>(nestedArrays(JsonRecord::MAX_DEPTH)).ok());
    Result<UserData> deep = JsonRecord::FromJson<UserData>(nestedArrays(JsonRecord::MAX_DEPTH + 1));
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.status().message().find("nested deeper than 64"), std::string::npos)
        << deep.status().message();
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string inString = R"({"playerName":"\"[[)" + std::string(200, '[') + R"("})";
    EXPECT_TRUE(JsonRecord::FromJson<UserData>(inString).ok());

    std::string huge = R"({"playerName":")";
    // The letters alone use up the whole allowance, so the 17 bytes of JSON around them push the
    // text over it.
    huge.append(JsonRecord::MAX_TEXT_BYTES, 'a');
    huge += "\"}";
    Result<UserData> big = JsonRecord::FromJson<UserData>(huge);
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.status().message().find("over the limit"), std::string::npos);
}

TEST(JsonRecordTest, UnwritableValuesStillGiveAReadableRecord) {
    // NaN has no JSON form: it is written as null and read back as NaN.
    Item item{"x", 1, std::nanf("")};
    const std::string text = JsonRecord::ToJson(item);
    EXPECT_EQ(text, R"({"name":"x","count":1,"weight":null})");
    Result<Item> back = JsonRecord::FromJson<Item>(text);
    ASSERT_TRUE(back.ok());
    // NaN is unequal to itself, so comparing the records with == could not confirm the round trip.
    EXPECT_TRUE(std::isnan(back->weight));

    // Bytes that are not UTF-8 are replaced instead of failing the save.
    UserData user;
    user.playerName = "ab\xff";
    const std::string replaced = JsonRecord::ToJson(user);
    // The bytes ef bf bd are the UTF-8 form of U+FFFD, the replacement character; the good letters
    // before the bad byte stay.
    EXPECT_NE(replaced.find("ab\xef\xbf\xbd"), std::string::npos) << replaced;
    EXPECT_TRUE(JsonRecord::FromJson<UserData>(replaced).ok());
}

TEST(JsonRecordTest, ReadIntoOverwritesOnlyPresentMembers) {
    UserData user;
    user.coins = 40;
    user.playerName = "Ann";
    const nlohmann::json patch = nlohmann::json::parse(R"({"gem":3})");
    // ReadInto works on JSON that is already parsed and on an existing object, so an absent member
    // keeps its current value, here 40 coins, and does not go back to the default of 0.
    ASSERT_TRUE(JsonRecord::ReadInto(patch, user).ok());
    EXPECT_EQ(user.coins, 40);
    EXPECT_EQ(user.gem, 3);
    EXPECT_EQ(user.playerName, "Ann");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(JsonRecordTest, APartialReadKeepsEveryMemberThatReadsAndListsTheOthers) {
    struct Case {
        const char* text;
        std::vector<std::string> bad;  // member paths, in declaration order
    };
    // The order of the paths follows the struct, not the text: "featured" comes first in the third
    // text, yet "big" is reported first because it is declared earlier. A text that cannot be
    // parsed, or is not an object, gives one problem with an empty path.
    const Case cases[] = {
        {R"({"items":[{"name":"a","count":2},{"count":true},{"name":"c"}],"ratio":0.5})",
         {"items[1].count"}},
        {R"({"counts":{"a":1,"b":"x","c":3},"kind":2})", {"counts.b"}},
        {R"({"featured":{"name":7,"count":9},"big":1.5})", {"big", "featured.name"}},
        {R"({"grid":[[1],[2,"3"]],"flags":{}})", {"flags", "grid[1][1]"}},
        {R"({"featured":[],"ratio":"half"})", {"ratio", "featured"}},
        {"{", {""}},
        {"[]", {""}},
    };
    for (const Case& c : cases) {
        RecordProblems problems;
        (void)JsonRecord::FromJsonPartly<Inventory>(c.text, problems);
        std::vector<std::string> bad;
        for (const RecordProblem& p : problems) bad.push_back(p.member);
        // Comparing the lists checks the order as well, and that no readable member was reported.
        EXPECT_EQ(bad, c.bad) << c.text;
        // A strict read of the same text refuses it whole.
        EXPECT_FALSE(JsonRecord::FromJson<Inventory>(c.text).ok()) << c.text;
    }

    RecordProblems problems;
    const Inventory inv = JsonRecord::FromJsonPartly<Inventory>(
        R"({"items":[{"name":"a","count":2},{"count":true},{"name":"c"}],"ratio":0.5,
            "counts":{"a":1,"b":"x"},"featured":{"name":7,"count":9}})",
        problems);
    ASSERT_EQ(inv.items.size(), 3u);  // the bad element keeps its place, as a default one
    EXPECT_EQ(inv.items[0], (Item{"a", 2, 0.5f}));
    // Only the count was bad, and it falls back to Item's default of 1, so the whole element
    // equals a new Item.
    EXPECT_EQ(inv.items[1], Item{});
    EXPECT_EQ(inv.items[2].name, "c");
    EXPECT_EQ(inv.ratio, 0.5);
    // A bad map value keeps its key and gets 0, since a plain integer has no record default to
    // fall back on.
    EXPECT_EQ(inv.counts, (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 0}}));
    EXPECT_EQ(inv.featured, (Item{"star", 9, 1.0f}));  // the nested default name stays
    // One problem each for items[1].count, counts.b and featured.name; the good members beside
    // them add none.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].member, "items[1].count");
    EXPECT_EQ(problems[0].reason, "expected an integer, found boolean");
}

}  // namespace
}  // namespace engine

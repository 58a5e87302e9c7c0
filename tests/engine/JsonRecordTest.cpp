/*
 * Checks how JsonRecord turns a struct into JSON text and back. A struct lists its keys and fields
 * in one Fields template, and the order of that list is the order of the written text. Parse
 * returns a fresh record in an optional, while Read fills a record the caller already holds.
 * Missing keys keep what was there, and a text with a bad value yields no record and leaves the
 * caller's one untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/JsonRecord.h"

using engine::JsonRecord;

namespace {

/// The plain text of the save file, field for field.
struct SaveData {
    int nCoins = 0;
    int level = 1;
    int playCount = 0;
    int nTablets = 0;
    std::string firstTime;
    std::vector<std::string> skins;
    int currentSkin = 0;
    // The visitor type is left open so that one list of keys can serve different passes; v
    // receives each field by reference and can therefore fill it as well as look at it.
    template <class V>
    void Fields(V& v) {
        v("nCoins", nCoins);
        v("level", level);
        v("playCount", playCount);
        v("nTablets", nTablets);
        v("firstTime", firstTime);
        v("skins", skins);
        v("currentSkin", currentSkin);
    }
};

/// One field of each kind a record may hold.
struct Settings {
    std::string userId = "0";
    int gold = 500;
    bool music = true;
    float volume = 0.5f;
    double ratio = 0.25;
    std::uint8_t slot = 1;
    unsigned visits = 2;
    std::int64_t bigScore = 3;
    std::vector<int> levels{1, 2};
    std::vector<std::vector<std::string>> teams;
    std::map<std::string, int> counters;
    template <class V>
    void Fields(V& v) {
        v("userId", userId);
        v("gold", gold);
        v("music", music);
        v("volume", volume);
        v("ratio", ratio);
        v("slot", slot);
        v("visits", visits);
        v("bigScore", bigScore);
        v("levels", levels);
        v("teams", teams);
        v("counters", counters);
    }
    // Compares member by member, floating fields included, so the round-trip test passes only if
    // 0.1f and 1e-9 come back as exactly the same values.
    bool operator==(const Settings&) const = default;
};

TEST(JsonRecords, FieldsAreWrittenInDeclaredOrderWithoutWhiteSpace) {
    Settings s;
    s.userId = "Zoë \"Z\"";
    s.teams = {{"red", "blue"}, {}};
    s.counters = {{"wins", 3}};
    EXPECT_EQ(JsonRecord::Write(s),
              R"({"userId":"Zoë \"Z\"","gold":500,"music":true,"volume":0.5,"ratio":0.25,"slot":1,"visits":2,)"
              R"("bigScore":3,"levels":[1,2],"teams":[["red","blue"],[]],"counters":{"wins":3}})");
}

TEST(JsonRecords, SampleSaveTextReadsAndWritesBackByteForByte) {
    auto text = engine::AtomicFile::Read(std::string(PIXELHAUL_FIXTURES_DIR) + "/save-sample.json");
    ASSERT_TRUE(text.has_value());
    auto save = JsonRecord::Parse<SaveData>(*text);
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->nCoins, 120);
    EXPECT_EQ(save->level, 5);
    EXPECT_EQ(save->firstTime, "03/14/2026 09:26:53");
    EXPECT_EQ(save->skins, (std::vector<std::string>{"Humanoid", "Boy", "Girl"}));
    EXPECT_EQ(save->currentSkin, 1);
    // Compared with the file's raw text, so a space between tokens or a newline at the end of the
    // sample would fail here: Write adds neither.
    EXPECT_EQ(JsonRecord::Write(*save), *text);
}

TEST(JsonRecords, RecordRoundTripsThroughItsText) {
    Settings s;
    s.userId = "u-17";
    s.gold = -3;
    s.music = false;
    s.volume = 0.1f;
    s.ratio = 1e-9;
    // 255 is the top of the 8-bit field. The next two values lie beyond a 32-bit signed int, so a
    // reader that passed every number through int would lose them.
    s.slot = 255;
    s.visits = 4000000000u;
    s.bigScore = -9000000000000LL;
    // The default is {1, 2}, so an empty list only survives the trip if it is written as [] and
    // replaces the default when read.
    s.levels = {};
    s.teams = {{"a"}, {"b", "c"}};
    s.counters = {{"x", -1}, {"y", 2}};
    auto back = JsonRecord::Parse<Settings>(JsonRecord::Write(s));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);
}

TEST(JsonRecords, ReadingIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    Settings s;
    s.gold = 42;
    ASSERT_TRUE(JsonRecord::Read(R"({"extra":{"deep":[1,2]},"userId":"me","unused":null,"levels":[9]})", s));
    EXPECT_EQ(s.userId, "me");
    // The list in the text replaces the default {1, 2}; appending to it would give 1, 2, 9.
    EXPECT_EQ(s.levels, (std::vector<int>{9}));
    EXPECT_EQ(s.gold, 42) << "a missing key keeps what the record held";
    EXPECT_TRUE(s.music);
    EXPECT_EQ(s.volume, 0.5f);

    auto fresh = JsonRecord::Parse<Settings>(R"({"gold":7})");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->gold, 7);
    EXPECT_EQ(fresh->userId, "0") << "a missing key keeps the field's default";
    EXPECT_EQ(fresh->levels, (std::vector<int>{1, 2}));
    EXPECT_TRUE(JsonRecord::Parse<Settings>("{}").has_value());
    EXPECT_TRUE(JsonRecord::Parse<Settings>(" \n{ \"gold\" : 7 }\n").has_value()) << "white space is fine to read";
}

TEST(JsonRecords, KnownKeyOfTheWrongTypeGivesNoRecordAndLeavesTheRecordUnchanged) {
    // Some texts have the wrong type and others a number outside the field's range: 10000000000
    // for an int, 256 or -1 for an 8-bit unsigned. 2.0 and 1e3 are whole in value but written as
    // floating numbers, which an integer field refuses. The last text pairs a good gold with a bad
    // userId, to show that nothing is taken by halves.
    const std::vector<std::string> wrong = {
        R"({"userId":5})",          R"({"userId":["a"]})",
        R"({"gold":"500"})",        R"({"gold":1.5})",
        R"({"gold":true})",         R"({"gold":10000000000})",
        R"({"gold":-10000000000})", R"({"music":1})",
        R"({"music":"true"})",      R"({"volume":"0.5"})",
        R"({"volume":true})",       R"({"ratio":false})",
        R"({"slot":256})",          R"({"slot":-1})",
        R"({"visits":-1})",         R"({"visits":2.0})",
        R"({"bigScore":1e3})",      R"({"levels":"1,2"})",
        R"({"levels":[1,"2"]})",    R"({"levels":[1.5]})",
        R"({"levels":[true]})",     R"({"levels":{"a":1}})",
        R"({"teams":["red"]})",     R"({"teams":[[1]]})",
        R"({"counters":[1]})",      R"({"counters":{"x":"1"}})",
        R"({"gold":7,"userId":5})",
    };
    for (const std::string& text : wrong) {
        SCOPED_TRACE(text);
        Settings s;
        // 42 is neither the default 500 nor the 7 in the last text, so the comparison catches a
        // failed read that resets the record as well as one that keeps part of the text.
        s.gold = 42;
        Settings before = s;
        EXPECT_FALSE(JsonRecord::Read(text, s));
        EXPECT_EQ(s, before) << "a failed read changes nothing, not even the fields that were right";
        EXPECT_FALSE(JsonRecord::Parse<Settings>(text).has_value());
    }
}

TEST(JsonRecords, NumbersWithinTheFieldsRangeAreAccepted) {
    auto s = JsonRecord::Parse<Settings>(
        R"({"gold":-2147483648,"slot":255,"visits":4294967295,"bigScore":-9223372036854775808,"volume":3,"ratio":-2})");
    ASSERT_TRUE(s.has_value());
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only be applied to it afterwards.
    EXPECT_EQ(s->gold, -2147483647 - 1);
    EXPECT_EQ(s->slot, 255);
    EXPECT_EQ(s->visits, 4294967295u);
    EXPECT_EQ(s->bigScore, INT64_MIN);
    EXPECT_EQ(s->volume, 3.f) << "an integer is a fine value for a floating field";
    EXPECT_EQ(s->ratio, -2.0);
}

/// Fields narrower than int.
struct Small {
    // A char counts as a small number here, not as text: 98 reads as 'b', while the string "b" is
    // refused.
    char letter = 'a';
    signed char offset = 0;
    short depth = 0;
    template <class V>
    void Fields(V& v) {
        v("letter", letter);
        v("offset", offset);
        v("depth", depth);
    }
};

TEST(JsonRecords, CharacterAndShortFieldsTakeSmallIntegersOnly) {
    auto ok = JsonRecord::Parse<Small>(R"({"letter":98,"offset":-128,"depth":-32768})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->letter, 'b');
    EXPECT_EQ(ok->offset, -128);
    EXPECT_EQ(ok->depth, -32768);
    // -129 and 32768 are one step past the ends of their fields, and 300 is too large for an 8-bit
    // char whether or not char is signed.
    for (const char* text : {R"({"letter":300})", R"({"offset":-129})", R"({"depth":32768})", R"({"letter":"b"})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonRecord::Parse<Small>(text).has_value());
    }
}

TEST(JsonRecords, TextThatIsNotAJsonObjectGivesNoRecord) {
    // Blank texts, valid JSON whose top level is not an object, and malformed objects must all end
    // the same way. [{}] shows that an object inside an array is not enough, and the trailing word
    // that text after a complete object spoils it.
    for (const char* text : {"", "   ", "[]", "[{}]", "42", "\"text\"", "null", "true", "{", R"({"gold":1,})",
                             R"({"gold":1} trailing)", "{'gold':1}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonRecord::Parse<Settings>(text).has_value());
    }
}

TEST(JsonRecords, TextThatIsNotValidUtf8IsWrittenAsValidJson) {
    SaveData save;
    // The byte 0xff cannot occur in UTF-8, so it cannot stand unchanged in valid JSON. The test
    // asks only that the written text parses again and leaves open what firstTime then holds. The
    // space after \xff matters too: without it the b of "byte" would be read as part of the
    // escape.
    save.firstTime = std::string("bad \xff byte");
    std::string text = JsonRecord::Write(save);
    auto back = JsonRecord::Parse<SaveData>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->nCoins, 0);
}

}  // namespace

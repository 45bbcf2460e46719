// The JSON reader: what it accepts, and that damaged text gives an error and
// never a crash.

#include <gtest/gtest.h>

#include <random>

#include "JsonValue.h"
#include "Sidecar.h"

namespace kolt {
namespace {

TEST(JsonValue, ReadsTheKindsAndLooksUpMembers) {
    std::string error;
    auto doc = ParseJson(R"( {"a": 1.5e2, "b": [true, false, null], "c": {"d": "x\"y\\z\/\n"}, "e": -0, "a": 7} )", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->NumberAt("a"), 150);  // the first of a repeated key
    ASSERT_TRUE(doc->Find("b") && doc->Find("b")->IsArray());
    EXPECT_EQ(doc->Find("b")->Items().size(), 3u);
    EXPECT_EQ(doc->Find("b")->Items()[0].AsBool(), true);
    EXPECT_TRUE(doc->Find("b")->Items()[2].IsNull());
    EXPECT_EQ(doc->Find("c")->StringAt("d"), "x\"y\\z/\n");
    EXPECT_EQ(doc->StringAt("a"), std::nullopt);  // a number is not a string
    EXPECT_EQ(doc->Find("missing"), nullptr);
}

struct Escape {
    const char* json;
    const char* utf8;
};

void PrintTo(const Escape& c, std::ostream* os) { *os << c.json; }

class JsonStrings : public testing::TestWithParam<Escape> {};

TEST_P(JsonStrings, DecodeToUtf8) {
    std::string error;
    auto doc = ParseJson(GetParam().json, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->AsString(), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Escapes, JsonStrings,
                         testing::Values(Escape{R"("Деньги")", "Деньги"}, Escape{R"("\u0414\u0435")", "Де"},
                                         Escape{R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
                                         Escape{R"("\ud83d")", "\xEF\xBF\xBD"},       // a lone high surrogate
                                         Escape{R"("\ude00x")", "\xEF\xBF\xBDx"},     // a lone low surrogate
                                         Escape{R"("a\tb")", "a\tb"}));

class JsonErrors : public testing::TestWithParam<const char*> {};

TEST_P(JsonErrors, AreReportedWithTheirPlace) {
    std::string error;
    EXPECT_FALSE(ParseJson(GetParam(), &error));
    EXPECT_NE(error.find("line "), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Damaged, JsonErrors,
                         testing::Values("", "{", "{\"a\":}", "{\"a\" 1}", "[1,]", "[1 2]", "\"open", "\"a\nb\"",
                                         "{\"a\":1} x", "01", "1.", "-", "1e", "tru", "\"\\x\"", "\"\\u12\"", "{1:2}",
                                         "\xEF\xBB\xBF{}"));

TEST(JsonValue, DeepNestingIsRefusedNotOverflowed) {
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(ParseJson(deep, &error));
    EXPECT_NE(error.find("deeply"), std::string::npos);
    EXPECT_TRUE(ParseJson(std::string(60, '[') + std::string(60, ']'), &error));
}

TEST(JsonValue, DamagedSidecarsNeverCrash) {
    // Random cuts, flipped bytes and doubled bytes of a real sidecar: each
    // either parses or gives an error.
    Sidecar written;
    written.code = "A-001";
    written.finished = "2026-12-24T09:31:12.345+03:00";
    std::string sidecar = written.Json();
    ASSERT_TRUE(ParseJson(sidecar, nullptr));
    std::mt19937_64 rng(11);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string s = sidecar;
        size_t at = rng() % s.size();
        switch (round % 3) {
        case 0: s.resize(at); break;
        case 1: s[at] = static_cast<char>(rng()); break;
        default: s.insert(at, 1, s[at]); break;
        }
        std::string error;
        if (!ParseJson(s, &error)) {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace kolt

// The content table's structure: schedule, sides, numbering, lengths, code page.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Resource.h"

namespace kolt {
namespace {

using Resource::kPairs;
using Resource::kTopics;

// Decodes UTF-8 into code points; false on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>* out) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return false;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out->push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Windows-1251: ASCII, the Cyrillic block А..я, Ё/ё and the punctuation of its upper half.
bool InWindows1251(char32_t cp) {
    static const std::set<char32_t> kUpperHalfExtras = {
        0x0401, 0x0451, 0x00AB, 0x00BB, 0x2013, 0x2014, 0x2026, 0x00A0, 0x2116, 0x00B0, 0x201C, 0x201D, 0x201E};
    return cp < 0x80 || (cp >= 0x0410 && cp <= 0x044F) || kUpperHalfExtras.count(cp) > 0;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> cps;
    EXPECT_TRUE(DecodeUtf8(text, &cps)) << text;
    return cps;
}

std::string StripNumber(std::string_view text) {
    std::string s(text.substr(text.find(". ") + 2));
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(Resource, TableIsTopicMajorThenPairThenSide) {
    const auto& table = Resource::Definitions();
    ASSERT_EQ(table.size(), 216u);
    for (int t = 1; t <= kTopics; ++t)
        for (int n = 1; n <= kPairs; ++n) {
            auto [a, b] = Resource::Pair(t, n);
            size_t base = static_cast<size_t>(((t - 1) * 36 + (n - 1)) * 2);
            EXPECT_EQ(a, table[base]);
            EXPECT_EQ(b, table[base + 1]);
        }
}

TEST(Resource, TopicLabelsKeepTheirLeadingBlanks) {
    EXPECT_EQ(Resource::TopicLabel(1), "  Деньги - это:");
    EXPECT_EQ(Resource::TopicLabel(2), "Коллектив - это:");
    EXPECT_EQ(Resource::TopicLabel(3), "   Труд - это:");
}

TEST(Resource, EveryStringStartsWithItsPairNumber) {
    for (int t = 1; t <= kTopics; ++t)
        for (int n = 1; n <= kPairs; ++n) {
            auto [a, b] = Resource::Pair(t, n);
            std::string prefix = std::to_string(n) + ". ";
            EXPECT_EQ(a.substr(0, prefix.size()), prefix);
            EXPECT_EQ(b.substr(0, prefix.size()), prefix);
        }
}

// Numbering each topic's sentences by first appearance must give the common schedule,
// every left sentence on side A only, every right on side B only, each six times.
TEST(Resource, EachTopicFollowsThePresentationOrder) {
    std::set<std::string> allSentences;
    for (int t = 1; t <= kTopics; ++t) {
        SCOPED_TRACE(t);
        std::map<std::string, int> leftNo, rightNo;
        std::map<std::string, int> leftCount, rightCount;
        std::set<std::pair<int, int>> meetings;
        for (int n = 1; n <= kPairs; ++n) {
            auto [a, b] = Resource::Pair(t, n);
            std::string left = StripNumber(a), right = StripNumber(b);
            leftNo.emplace(left, static_cast<int>(leftNo.size()) + 1);
            rightNo.emplace(right, static_cast<int>(rightNo.size()) + 1);
            ++leftCount[left];
            ++rightCount[right];
            EXPECT_EQ(leftNo[left], Resource::PresentationOrder[n - 1].left) << "pair " << n;
            EXPECT_EQ(rightNo[right], Resource::PresentationOrder[n - 1].right) << "pair " << n;
            meetings.insert({leftNo[left], rightNo[right]});
        }
        EXPECT_EQ(leftNo.size(), 6u);
        EXPECT_EQ(rightNo.size(), 6u);
        EXPECT_EQ(meetings.size(), 36u);
        for (const auto& [sentence, count] : leftCount) {
            EXPECT_EQ(count, 6) << sentence;
            EXPECT_EQ(rightNo.count(sentence), 0u) << "on both sides: " << sentence;
        }
        for (const auto& [sentence, count] : rightCount) EXPECT_EQ(count, 6) << sentence;
        for (const auto& entry : leftNo) EXPECT_TRUE(allSentences.insert(entry.first).second) << entry.first;
        for (const auto& entry : rightNo) EXPECT_TRUE(allSentences.insert(entry.first).second) << entry.first;
    }
    EXPECT_EQ(allSentences.size(), 36u);
}

TEST(Resource, ScheduleHasItsFixedCorners) {
    EXPECT_EQ(Resource::PresentationOrder.front().left, 1);
    EXPECT_EQ(Resource::PresentationOrder.front().right, 1);
    EXPECT_EQ(Resource::PresentationOrder.back().left, 4);
    EXPECT_EQ(Resource::PresentationOrder.back().right, 2);
}

TEST(Resource, LengthsBlanksLineBreaksAndCodePage) {
    size_t shortest = 1000, longest = 0;
    int withTrailingBlank = 0;
    for (const std::string& text : Resource::Definitions()) {
        std::vector<char32_t> cps = CodePoints(text);
        shortest = std::min(shortest, cps.size());
        longest = std::max(longest, cps.size());
        ASSERT_GE(cps.size(), 2u);
        bool blank = cps.back() == U' ';
        withTrailingBlank += blank;
        EXPECT_EQ(cps[cps.size() - (blank ? 2 : 1)], U'.') << text;
        if (blank) {
            EXPECT_NE(cps[cps.size() - 2], U' ') << "two trailing blanks: " << text;
        }
        for (char32_t cp : cps) {
            EXPECT_NE(cp, U'\n') << text;
            EXPECT_NE(cp, U'\r') << text;
            EXPECT_TRUE(InWindows1251(cp)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << text;
        }
    }
    EXPECT_EQ(shortest, 59u);
    EXPECT_EQ(longest, 143u);
    EXPECT_EQ(withTrailingBlank, 210);
}

}  // namespace
}  // namespace kolt

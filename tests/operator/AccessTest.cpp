// The operators' access without a server: hashes, sessions, the slowing of
// wrong passwords and the reading of a new password, each against a clock
// the test moves.

#include <gtest/gtest.h>

#include <sstream>

#include "LoginThrottle.h"
#include "PasswordHash.h"
#include "PasswordPrompt.h"
#include "RandomToken.h"
#include "SessionStore.h"

namespace kolt::server::auth {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

TEST(PasswordHashTest, KeepsNoPasswordAndKnowsOnlyItsOwn) {
    std::string hash = PasswordHash::Make("пароль для Ёлки");
    EXPECT_EQ(hash.find("пароль"), std::string::npos);
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_TRUE(PasswordHash::Verify(hash, "пароль для Ёлки"));
    EXPECT_FALSE(PasswordHash::Verify(hash, "пароль для елки"));
    EXPECT_FALSE(PasswordHash::Verify(hash, ""));
    // Salted: the same password twice gives two hashes.
    EXPECT_NE(hash, PasswordHash::Make("пароль для Ёлки"));
    for (const char* broken : {"", "plain text", "$argon2id$v=19$m=1,t=1,p=1$$"})
        EXPECT_FALSE(PasswordHash::Verify(broken, "plain text")) << broken;
}

TEST(RandomTokenTest, TokensAreLongUrlSafeAndDistinct) {
    std::string a = RandomToken::Make(), b = RandomToken::Make();
    EXPECT_EQ(a.size(), 43u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
    EXPECT_TRUE(RandomToken::Equal(a, a));
    EXPECT_FALSE(RandomToken::Equal(a, b));
    EXPECT_FALSE(RandomToken::Equal(a, a.substr(1)));
}

struct SessionCase {
    const char* what;
    bool usedEvery500s;  // until the question
    std::chrono::seconds askedAfter;
    bool found;
};

TEST(SessionStoreTest, SessionsEndAfterIdleTimeAfterTheLongestLifeAndOnClose) {
    const SessionCase cases[] = {
        {"right after login", false, 1s, true},
        {"just before the idle limit", false, 599s, true},
        {"at the idle limit", false, 600s, false},
        {"kept alive by use", true, 1900s, true},
        {"past the longest life though used", true, 3600s, false},
        {"a clock set back before the login", false, -5s, false},
    };
    for (const SessionCase& c : cases) {
        SessionStore store({600s, 3600s});
        Clock::time_point t0 = Clock::now();
        SessionStore::Opened opened = store.Open("оператор", t0);
        EXPECT_NE(opened.token, opened.session.formToken);
        for (auto t = 500s; c.usedEvery500s && t < c.askedAfter; t += 500s)
            ASSERT_TRUE(store.Find(opened.token, t0 + t)) << c.what << " at " << t.count();
        std::optional<SessionStore::Session> s = store.Find(opened.token, t0 + c.askedAfter);
        EXPECT_EQ(s.has_value(), c.found) << c.what;
        if (s) {
            EXPECT_EQ(s->operatorName, "оператор");
        }
    }
}

TEST(SessionStoreTest, CloseAndCloseAllOfEndOnlyTheirSessions) {
    SessionStore store({600s, 3600s});
    Clock::time_point t0 = Clock::now();
    auto a1 = store.Open("a", t0), a2 = store.Open("a", t0), b = store.Open("b", t0);
    EXPECT_FALSE(store.Find("", t0));
    EXPECT_FALSE(store.Find(a1.session.formToken, t0)) << "a form token is no cookie";
    store.Close(a1.token);
    EXPECT_FALSE(store.Find(a1.token, t0));
    EXPECT_TRUE(store.Find(a2.token, t0));
    store.CloseAllOf("a");
    EXPECT_FALSE(store.Find(a2.token, t0));
    EXPECT_TRUE(store.Find(b.token, t0));
    // Expired sessions do not pile up: the next login sweeps them.
    store.Open("c", t0 + 4000s);
    EXPECT_EQ(store.Count(), 1u);
}

TEST(LoginThrottleTest, WrongPasswordsSlowTheNextTriesAndARightOneClearsThem) {
    LoginThrottle::Policy policy;  // 3 free tries, then 2 s doubling up to 300 s
    LoginThrottle throttle(policy);
    Clock::time_point t = Clock::now();
    const std::string ip = "127.0.0.1";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.WaitFor("anna", ip, t).count(), 0) << "free try " << i;
        throttle.Failed("anna", ip, t);
    }
    EXPECT_EQ(throttle.WaitFor("anna", ip, t).count(), 2);
    EXPECT_EQ(throttle.WaitFor("anna", "127.0.0.2", t).count(), 2) << "the name is slowed from any address";
    EXPECT_EQ(throttle.WaitFor("boris", ip, t).count(), 2) << "the address is slowed for any name";
    EXPECT_EQ(throttle.WaitFor("boris", "127.0.0.2", t).count(), 0);
    EXPECT_EQ(throttle.WaitFor("anna", ip, t + 2s).count(), 0);
    // Each further failure doubles the wait, up to the ceiling.
    std::vector<long> waits;
    for (int i = 0; i < 12; ++i) {
        t += 1000s;
        throttle.Failed("anna", ip, t);
        waits.push_back(static_cast<long>(throttle.WaitFor("anna", ip, t).count()));
    }
    EXPECT_EQ(waits, (std::vector<long>{4, 8, 16, 32, 64, 128, 256, 300, 300, 300, 300, 300}));
    EXPECT_EQ(throttle.WaitFor("anna", ip, t + 299s).count(), 1);
    throttle.Succeeded("anna", ip);
    EXPECT_EQ(throttle.WaitFor("anna", ip, t).count(), 0);
    // A quiet hour forgets the failures.
    for (int i = 0; i < 5; ++i) throttle.Failed("vera", ip, t);
    throttle.Failed("vera", ip, t + 2h);
    EXPECT_EQ(throttle.WaitFor("vera", "10.0.0.1", t + 2h).count(), 0);
}

TEST(LoginThrottleTest, AFloodOfNamesKeepsTheMemoryBounded) {
    LoginThrottle::Policy policy;
    policy.keysKept = 100;
    LoginThrottle throttle(policy);
    Clock::time_point t = Clock::now();
    for (int i = 0; i < 1000; ++i) throttle.Failed("name" + std::to_string(i), "127.0.0.1", t + std::chrono::seconds(i));
    // The address is the newest key and is kept: it still waits.
    EXPECT_GT(throttle.WaitFor("someone", "127.0.0.1", t + 1000s).count(), 0);
}

struct PromptCase {
    const char* input;
    bool accepted;
    const char* said;  // part of the message on refusal
};

TEST(PasswordPromptTest, TwoEqualLinesLongEnoughAreTheOnlyAnswer) {
    const PromptCase cases[] = {
        {"correct horse\ncorrect horse\n", true, ""},
        {"correct horse\r\ncorrect horse\r\n", true, ""},
        {"correct horse\ncorrect horse", true, ""},
        {"пароль-ёлка\nпароль-ёлка\n", true, ""},
        {"correct horse\ncorrect house\n", false, "differ"},
        {"correct horse\n", false, "twice"},
        {"", false, "twice"},
        {"short\nshort\n", false, "too short"},
    };
    for (const PromptCase& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream err;
        std::optional<std::string> password = PasswordPrompt::AskTwice(in, err, false);
        EXPECT_EQ(password.has_value(), c.accepted) << c.input;
        if (!c.accepted) {
            EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        } else {
            EXPECT_EQ(err.str(), "") << "nothing is prompted off a terminal";
        }
    }
}

}  // namespace
}  // namespace kolt::server::auth

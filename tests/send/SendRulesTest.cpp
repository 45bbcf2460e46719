// The sender's rules that need no server: which addresses answers may go to,
// and the acknowledgement record beside each table.

#include <gtest/gtest.h>

#include "Acknowledgement.h"
#include "ResultsStartup.h"
#include "SendingStartup.h"
#include "ServerAddress.h"

namespace kolt::upload {
namespace {

struct AddressCase {
    const char* url;
    bool accepted;
    const char* host;
    int port;
    const char* basePath;
};

// Names and birth dates go over TLS, or in plain HTTP to this computer only.
const AddressCase kAddresses[] = {
    {"https://kolt.centre.example", true, "kolt.centre.example", 443, ""},
    {"https://kolt.centre.example:8443/kolt/", true, "kolt.centre.example", 8443, "/kolt"},
    {"HTTPS://Kolt.Example", true, "Kolt.Example", 443, ""},
    {"http://127.0.0.1:8080", true, "127.0.0.1", 8080, ""},
    {"http://127.3.4.5:1", true, "127.3.4.5", 1, ""},
    {"http://localhost:9", true, "localhost", 9, ""},
    {"http://[::1]:8080/x", true, "::1", 8080, "/x"},
    {"http://kolt.centre.example", false, "", 0, ""},
    {"http://10.0.0.7:8080", false, "", 0, ""},
    {"http://128.0.0.1", false, "", 0, ""},
    {"http://127.0.0.1.evil.example", false, "", 0, ""},
    {"http://localhost.evil.example", false, "", 0, ""},
    {"http://[::2]", false, "", 0, ""},
    {"http://user:pw@127.0.0.1", false, "", 0, ""},
    {"ftp://127.0.0.1", false, "", 0, ""},
    {"127.0.0.1:8080", false, "", 0, ""},
    {"https://", false, "", 0, ""},
    {"https://host:0", false, "", 0, ""},
    {"https://host:65536", false, "", 0, ""},
    {"https://host:80x", false, "", 0, ""},
    {"https://host/?q=1", false, "", 0, ""},
};

TEST(ServerAddress, OnlyTlsOrLoopbackIsAccepted) {
    for (const AddressCase& entry : kAddresses) {
        std::string error;
        const auto address = ServerAddress::Parse(entry.url, error);
        EXPECT_EQ(address.has_value(), entry.accepted) << entry.url << ": " << error;
        if (!address || !entry.accepted) {
            EXPECT_FALSE(error.empty()) << entry.url;
            continue;
        }
        EXPECT_EQ(address->host, entry.host) << entry.url;
        EXPECT_EQ(address->port, entry.port) << entry.url;
        EXPECT_EQ(address->basePath, entry.basePath) << entry.url;
    }
}

TEST(Acknowledgement, RecordsRoundTripAndATornOneCountsForNothing) {
    Acknowledgement record;
    record.rows = {0, 1, 2, 3, 5, 7, 8, 107};
    record.sidecarDigest = Acknowledgement::Digest("{}");
    const std::string text = record.Text();
    EXPECT_NE(text.find("acknowledged 0-3 5 7-8 107\n"), std::string::npos) << text;
    const auto read = Acknowledgement::Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows, record.rows);
    EXPECT_EQ(read->sidecarDigest, record.sidecarDigest);
    // Cut anywhere before its last line, a record says nothing was sent.
    for (size_t cut = 0; cut < text.find("acknowledged"); ++cut)
        EXPECT_FALSE(Acknowledgement::Parse(text.substr(0, cut))) << cut;
    for (const char* bad : {"kolt-sent 1\nacknowledged 5-3\n", "kolt-sent 1\nacknowledged x\n",
                            "kolt-sent 2\nacknowledged 1\n", "kolt-sent 1\nacknowledged 0-99999999999\n"})
        EXPECT_FALSE(Acknowledgement::Parse(bad)) << bad;
    EXPECT_NE(Acknowledgement::Digest("{\"a\":1}"), Acknowledgement::Digest("{\"a\":2}"));
}

struct SendingLine {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;  // a part of the message; "" when accepted
};

// Sending goes only with a journal to send and a token to send it with, to an
// address the answers may go to; anything else stops the program at once.
const SendingLine kSendingLines[] = {
    {"Whole", {"--results", "d", "--send", "https://k.example", "--token-file", "t", "--ca", "c"}, ""},
    {"WithEquals", {"--results=d", "--send=http://127.0.0.1:9", "--token-file=t"}, ""},
    {"NoResults", {"--send", "https://k.example", "--token-file", "t"}, "--send needs --results"},
    {"NoToken", {"--results", "d", "--send", "https://k.example"}, "--send needs --token-file"},
    {"TokenWithoutSend", {"--results", "d", "--token-file", "t"}, "go with --send"},
    {"CaWithoutSend", {"--results", "d", "--ca", "c"}, "go with --send"},
    {"EmptyAddress", {"--results", "d", "--send=", "--token-file", "t"}, "--send needs"},
    {"AddressTwice", {"--results", "d", "--send", "https://a", "--send", "https://b", "--token-file", "t"},
     "given twice"},
    {"PlainHttpElsewhere", {"--results", "d", "--send", "http://k.example", "--token-file", "t"}, "https://"},
    {"NotAnAddress", {"--results", "d", "--send", "k.example", "--token-file", "t"}, "must begin with"},
};

TEST(SendingOptions, AreAcceptedOnlyWhole) {
    for (const SendingLine& line : kSendingLines) {
        const ResultsStartup::Options options = ResultsStartup::Parse(line.arguments);
        const std::string error = options.error.empty() ? SendingStartup::Check(options) : options.error;
        if (std::string(line.error).empty())
            EXPECT_EQ(error, "") << line.name;
        else
            EXPECT_NE(error.find(line.error), std::string::npos) << line.name << ": " << error;
    }
}

}  // namespace
}  // namespace kolt::upload

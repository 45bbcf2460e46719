// What a broken, hostile or slow client gets: a clear refusal, nothing
// stored from its request, and the server serving everyone else meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <thread>

#include "JournalUpload.h"
#include "RawConnection.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

class BadInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::signal(SIGPIPE, SIG_IGN);  // a refused body's rest meets a closed socket
        server_ = new ServerUnderTest();
        token_ = server_->Enrol("LAB1");
        server_->Start();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static long long Stored(const JournalExamination& exam) {
        return server_->Count("SELECT 1 FROM examination WHERE id = '" + exam.examinationId + "'");
    }
    // A good batch still gets its rows acknowledged.
    static void ExpectServing(int index) {
        const JournalExamination exam = JournalExamination::Numbered(index, "in progress", 3);
        const auto result = PostBatch(server_->Port(), token_, BatchBody({exam.Item()}));
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        EXPECT_EQ(nlohmann::json::parse(result->body)["examinations"][0]["acknowledged"].size(), 3u);
    }

    static ServerUnderTest* server_;
    static std::string token_;
};
ServerUnderTest* BadInputTest::server_ = nullptr;
std::string BadInputTest::token_;

struct RefusedRequest {
    const char* name;
    int status;
    std::string token;  // "!" stands for the enrolled token
    std::string type;
    std::function<std::string(const std::string& goodBody)> body;
};

TEST_F(BadInputTest, EachBrokenRequestIsRefusedWithItsStatusAndAReasonAndNothingIsStored) {
    const auto same = [](const std::string& body) { return body; };
    const std::vector<RefusedRequest> cases = {
        {"no token", 401, "", "application/json", same},
        {"a wrong token", 401, std::string(43, 'A'), "application/json", same},
        {"a token of another shape", 401, "x'; DROP TABLE answer; --", "application/json", same},
        {"not JSON", 415, "!", "text/plain", same},
        {"malformed JSON", 400, "!", "application/json", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"invalid UTF-8", 400, "!", "application/json",
         [](const std::string& b) {
             std::string broken = b;
             broken.insert(broken.find("\"line\":\"") + 8, "\xC3\x28");
             return broken;
         }},
        {"an overlong UTF-8 slash", 400, "!", "application/json",
         [](const std::string& b) {
             std::string broken = b;
             broken.insert(broken.find("\"line\":\"") + 8, "\xC0\xAF");
             return broken;
         }},
        {"an array", 400, "!", "application/json", [](const std::string& b) { return "[" + b + "]"; }},
        {"no examinations", 400, "!", "application/json",
         [](const std::string& b) {
             auto json = nlohmann::json::parse(b);
             json.erase("examinations");
             return json.dump();
         }},
        {"a row without its line", 400, "!", "application/json",
         [](const std::string& b) {
             auto json = nlohmann::json::parse(b);
             json["examinations"][0]["rows"][0].erase("line");
             return json.dump();
         }},
        {"backlog as text", 400, "!", "application/json",
         [](const std::string& b) {
             auto json = nlohmann::json::parse(b);
             json["backlog_rows"] = "12";
             return json.dump();
         }},
    };
    int index = 1;
    for (const RefusedRequest& request : cases) {
        SCOPED_TRACE(request.name);
        const JournalExamination exam = JournalExamination::Numbered(index++, "in progress", 5);
        const std::string body = request.body(BatchBody({exam.Item()}));
        const auto result = PostBatch(server_->Port(), request.token == "!" ? token_ : request.token, body, request.type);
        ASSERT_TRUE(result) << "no answer";
        EXPECT_EQ(result->status, request.status) << result->body;
        const auto answer = nlohmann::json::parse(result->body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << result->body;
        EXPECT_FALSE(answer.value("error", "").empty()) << result->body;
        EXPECT_EQ(Stored(exam), 0);
    }
    ExpectServing(1000);
}

TEST_F(BadInputTest, AMillionRowsForOneExaminationAreRefusedBeforeTheyAreRead) {
    const JournalExamination exam = JournalExamination::Numbered(2000, "in progress", 108);
    // The real body would be about 130 MB: the headers say so and the first
    // rows follow; the answer comes without the rest being read.
    std::string start = BatchBody({exam.Item()});
    start.resize(start.size() / 2);
    const size_t announced = 130'000'000;
    RawConnection connection(server_->Port());
    connection.Send("POST /api/v1/batch HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token_ +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(announced) +
                    "\r\n\r\n" + start);
    const std::string answer = connection.ReadUntilClosed(std::chrono::seconds(30));
    EXPECT_NE(answer.find("HTTP/1.1 413"), std::string::npos) << answer.substr(0, 200);
    EXPECT_EQ(Stored(exam), 0);

    // And sent for real, chunked, with no length announced: cut off at 4 MiB.
    httplib::Client client("127.0.0.1", server_->Port());
    client.set_read_timeout(60, 0);
    std::string rows;
    for (int i = 0; i < 1'000'000; ++i) rows += std::string(i ? "," : "") + R"({"trial_index":0,"line":"x"})";
    const std::string body = R"({"program_version":"1.01","platform":"linux-x86_64","backlog_rows":1,)"
                             R"("examinations":[{"stem":")" + exam.stem + R"(","header":"h","sidecar":{},"rows":[)" +
                             rows + "]}]}";
    const auto result = client.Post(
        "/api/v1/batch", {{"Authorization", "Bearer " + token_}},
        [&](size_t offset, httplib::DataSink& sink) {
            const size_t piece = std::min<size_t>(64 * 1024, body.size() - offset);
            sink.write(body.data() + offset, piece);
            if (offset + piece == body.size()) sink.done();
            return true;
        },
        "application/json");
    if (result) {  // else the server closed while the client was still sending
        EXPECT_EQ(result->status, 413) << result->body.substr(0, 200);
    }
    EXPECT_EQ(Stored(exam), 0);
    ExpectServing(2001);
}

TEST_F(BadInputTest, SlowClientsAreCutOffWhileEveryoneElseIsServed) {
    // Slow clients of several workstations (each may have four requests in at once).
    std::vector<std::string> tokens;
    for (int i = 0; i < 6; ++i) tokens.push_back(server_->Enrol("SLOW" + std::to_string(i)));
    const JournalExamination exam = JournalExamination::Numbered(3000, "in progress", 10);
    const std::string body = BatchBody({exam.Item()});
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server_->Port()));
        // Headers, then a little of the body, and no more.
        slow.back()->Send("POST /api/v1/batch HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                          tokens[static_cast<size_t>(i) % tokens.size()] +
                          "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body.substr(0, 100));
    }
    RawConnection headerOnly(server_->Port());
    headerOnly.Send("POST /api/v1/batch HTTP/1.1\r\nHost: 127");
    for (int i = 0; i < 3; ++i) ExpectServing(3001 + i);
    for (auto& connection : slow) {
        connection->ReadUntilClosed(std::chrono::seconds(60));
        EXPECT_TRUE(connection->Closed());
    }
    headerOnly.ReadUntilClosed(std::chrono::seconds(60));
    EXPECT_TRUE(headerOnly.Closed());
    EXPECT_EQ(Stored(exam), 0);
    ExpectServing(3010);
}

TEST_F(BadInputTest, AWorkstationWithTooManyRequestsAtOnceIsToldToWaitAndOthersAreServed) {
    const std::string token = server_->Enrol("FLOOD");
    const JournalExamination exam = JournalExamination::Numbered(4000, "in progress", 1);
    const std::string body = BatchBody({exam.Item()});
    // Five requests of one workstation, each waiting for the rest of its
    // body: four are let in, whichever came last is refused at once.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(std::make_unique<RawConnection>(server_->Port()));
        held.back()->Send("POST /api/v1/batch HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                          "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body.substr(0, 50));
    }
    std::vector<std::string> answers(held.size());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.empty(); }) &&
           std::chrono::steady_clock::now() < deadline)
        for (size_t i = 0; i < held.size(); ++i) answers[i] += held[i]->ReadUntilClosed(std::chrono::milliseconds(20));
    const auto refused = std::count_if(answers.begin(), answers.end(), [](const auto& a) { return !a.empty(); });
    EXPECT_EQ(refused, 1);
    for (const auto& answer : answers) {
        if (!answer.empty()) {
            EXPECT_EQ(answer.rfind("HTTP/1.1 429", 0), 0u) << answer;
        }
    }
    ExpectServing(4001);  // another workstation meanwhile
    EXPECT_EQ(Stored(exam), 0);
}

}  // namespace
}  // namespace kolt::server::testing

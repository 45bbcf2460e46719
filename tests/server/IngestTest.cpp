// The store as a workstation meets it: rows stored once however often they
// are sent, sidecars replacing sidecars, conflicts and other workstations'
// examinations refused, rows that do not parse refused alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "JournalUpload.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

class IngestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new ServerUnderTest();
        tokenA_ = server_->Enrol("LAB1");
        tokenB_ = server_->Enrol("LAB2");
        server_->Start();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    static nlohmann::json Post(const std::string& token, const std::vector<nlohmann::json>& items) {
        const auto result = PostBatch(server_->Port(), token, BatchBody(items));
        EXPECT_TRUE(result) << "no answer";
        if (!result) return {};
        EXPECT_EQ(result->status, 200) << result->body;
        return nlohmann::json::parse(result->body);
    }
    static std::string StoredStatus(const std::string& id) {
        const auto connection = server_->Connect();
        pqxx::nontransaction work(*connection);
        return work.exec_params1("SELECT status FROM examination WHERE id = $1", id)[0].as<std::string>();
    }

    static ServerUnderTest* server_;
    static std::string tokenA_, tokenB_;
};
ServerUnderTest* IngestTest::server_ = nullptr;
std::string IngestTest::tokenA_, IngestTest::tokenB_;

std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int i = first; i < last; ++i) range.push_back(i);
    return range;
}

TEST_F(IngestTest, AnExaminationSentInSlicesAndReplayedIsStoredOnceExactly) {
    // Tables as the journal writes them (a row_check a row) and as it wrote them before.
    for (const JournalExamination& exam :
         {JournalExamination::Numbered(1, "in progress"), JournalExamination::Numbered(6, "in progress").Unchecked()}) {
        SCOPED_TRACE(exam.header);
        for (auto [first, last] : {std::pair{0, 10}, {10, 50}, {5, 60}, {60, 108}}) {
            const nlohmann::json answer = Post(tokenA_, {exam.Item(first, last)});
            ASSERT_EQ(answer["examinations"].size(), 1u);
            EXPECT_EQ(answer["examinations"][0]["result"], "ok");
            EXPECT_EQ(answer["examinations"][0]["acknowledged"].get<std::vector<int>>(), Range(first, last));
        }
        // The whole outbox again: everything acknowledged, nothing changes.
        const nlohmann::json again = Post(tokenA_, {exam.Item()});
        EXPECT_EQ(again["examinations"][0]["acknowledged"].get<std::vector<int>>(), Range(0, 108));
        EXPECT_EQ(StoredLines(*server_, exam.examinationId), exam.lines);
        EXPECT_EQ(server_->Count("SELECT 1 FROM answer WHERE examination_id = '" + exam.examinationId + "'"), 108);
    }
    EXPECT_EQ(server_->Count("SELECT 1 FROM conflict"), 0);
}

TEST_F(IngestTest, TheSidecarReplacesTheStoredOneButALateOneNeverReopensAFinishedExamination) {
    const JournalExamination running = JournalExamination::Numbered(2, "in progress", 20);
    const JournalExamination done = JournalExamination::Numbered(2, "complete", 20);
    Post(tokenA_, {running.Item()});
    EXPECT_EQ(StoredStatus(running.examinationId), "in progress");
    Post(tokenA_, {done.Item(0, 0)});  // sidecar only
    EXPECT_EQ(StoredStatus(done.examinationId), "complete");
    Post(tokenA_, {running.Item(0, 5)});  // a retry sent before it finished
    EXPECT_EQ(StoredStatus(done.examinationId), "complete");
    const auto connection = server_->Connect();
    pqxx::nontransaction work(*connection);
    const auto stored = work.exec_params1("SELECT sidecar_text, finished FROM examination WHERE id = $1",
                                          done.examinationId);
    EXPECT_EQ(nlohmann::json::parse(stored[0].as<std::string>()), nlohmann::json::parse(done.sidecar));
    EXPECT_FALSE(stored[1].is_null());
}

TEST_F(IngestTest, ARowDifferingFromTheStoredOneIsRefusedLoggedCountedAndNeverOverwritten) {
    JournalExamination exam = JournalExamination::Numbered(3, "in progress", 10);
    Post(tokenA_, {exam.Item()});
    const JournalExamination changed = exam.WithRowChanged(4);
    const long long conflictsBefore = server_->Count("SELECT 1 FROM conflict");
    const nlohmann::json answer = Post(tokenA_, {changed.Item()});
    EXPECT_EQ(answer["examinations"][0]["result"], "conflict");
    EXPECT_EQ(answer["examinations"][0]["conflicts"].get<std::vector<int>>(), std::vector<int>{4});
    std::vector<int> others = Range(0, 10);
    others.erase(others.begin() + 4);
    EXPECT_EQ(answer["examinations"][0]["acknowledged"].get<std::vector<int>>(), others);
    EXPECT_EQ(StoredLines(*server_, exam.examinationId), exam.lines);
    EXPECT_EQ(server_->Count("SELECT 1 FROM conflict"), conflictsBefore + 1);
    EXPECT_NE(server_->Log().find("conflict " + exam.stem), std::string::npos) << server_->Log();
}

TEST_F(IngestTest, AnExaminationBelongsToTheWorkstationThatBeganIt) {
    const JournalExamination exam = JournalExamination::Numbered(4, "in progress", 10);
    Post(tokenA_, {exam.Item(0, 5)});
    const nlohmann::json answer = Post(tokenB_, {exam.Item(0, 10)});
    EXPECT_EQ(answer["examinations"][0]["result"], "forbidden");
    EXPECT_TRUE(answer["examinations"][0]["acknowledged"].empty());
    EXPECT_EQ(StoredLines(*server_, exam.examinationId).size(), 5u);
}

struct InvalidCase {
    const char* name;
    std::function<void(nlohmann::json&)> edit;  // on the examinations[] item
};

std::string& Line(nlohmann::json& item, size_t row) { return item["rows"][row]["line"].get_ref<std::string&>(); }

void ReplaceField(std::string& line, size_t field, const std::string& value) {
    size_t start = 0;
    for (size_t i = 0; i < field; ++i) start = line.find('\t', start) + 1;
    const size_t end = line.find('\t', start);
    line.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

TEST_F(IngestTest, AnExaminationThatDoesNotParseIsRefusedAloneAndNothingOfItIsStored) {
    const std::vector<InvalidCase> cases = {
        {"stem naming another id", [](auto& i) { i["stem"] = "sub-X_ses-20261224T0000x1_task-kolt"; }},
        {"stem with a path", [](auto& i) { i["stem"] = "../" + i["stem"].template get<std::string>(); }},
        {"id with a path", [](auto& i) {
             i["sidecar"]["examination_id"] = "../x";
             i["stem"] = "sub-S1_ses-../x_task-kolt";
         }},
        {"header not the journal's", [](auto& i) { i["header"] = "participant\ttrial_index"; }},
        {"ten fields", [](auto& i) { Line(i, 1).erase(Line(i, 1).rfind('\t')); }},
        {"twelve fields", [](auto& i) { Line(i, 1) += "\tx"; }},
        {"trial index of the line differs", [](auto& i) { ReplaceField(Line(i, 2), 1, "7"); }},
        {"topic does not match", [](auto& i) { ReplaceField(Line(i, 2), 2, "3"); }},
        {"another participant", [](auto& i) { ReplaceField(Line(i, 0), 0, "someone"); }},
        {"onset not seconds", [](auto& i) { ReplaceField(Line(i, 0), 9, "1,5"); }},
        {"response time as text", [](auto& i) { ReplaceField(Line(i, 0), 10, "soon"); }},
        {"shown_at not a date-time", [](auto& i) { ReplaceField(Line(i, 0), 8, "yesterday"); }},
        {"a row with a check in a table without", [](auto& i) { Line(i, 0) += "\tc00000000"; }},
        {"trial index past the last", [](auto& i) { i["rows"][0]["trial_index"] = 108; }},
        {"a line end inside", [](auto& i) { Line(i, 0) += "\n"; }},
        {"a row twice with two lines", [](auto& i) {
             nlohmann::json twin = i["rows"][0];
             ReplaceField(twin["line"].get_ref<std::string&>(), 10, "0.001");
             i["rows"].push_back(twin);
         }},
        {"sidecar without examination_id", [](auto& i) { i["sidecar"].erase("examination_id"); }},
        {"sidecar without the code", [](auto& i) { i["sidecar"]["registration"].erase("code"); }},
        {"unknown status", [](auto& i) { i["sidecar"]["status"] = "done"; }},
    };
    int index = 100;
    const std::vector<InvalidCase> checkedCases = {
        {"a row_check of another examination", [](auto& i) { ReplaceField(Line(i, 1), 11, "c12345678"); }},
        {"a checked row with a field changed", [](auto& i) { ReplaceField(Line(i, 2), 10, "9.999"); }},
        {"a row without its check", [](auto& i) { Line(i, 0).erase(Line(i, 0).rfind('\t')); }},
    };
    for (const auto& [list, checked] : {std::pair{&cases, false}, {&checkedCases, true}}) {
        for (const InvalidCase& invalid : *list) {
            SCOPED_TRACE(invalid.name);
            JournalExamination bad = JournalExamination::Numbered(index++, "in progress", 5);
            if (!checked) bad = bad.Unchecked();
            const JournalExamination good = JournalExamination::Numbered(index++, "in progress", 5);
            nlohmann::json item = bad.Item();
            invalid.edit(item);
            const nlohmann::json answer = Post(tokenA_, {item, good.Item()});
            ASSERT_EQ(answer["examinations"].size(), 2u);
            for (const auto& outcome : answer["examinations"]) {
                const bool isGood = outcome["stem"] == good.stem;
                EXPECT_EQ(outcome["result"], isGood ? "ok" : "invalid") << outcome.dump();
                EXPECT_EQ(outcome["acknowledged"].size(), isGood ? 5u : 0u);
                if (!isGood) {
                    EXPECT_FALSE(outcome["message"].get<std::string>().empty());
                }
            }
            EXPECT_EQ(server_->Count("SELECT 1 FROM examination WHERE id = '" + bad.examinationId + "'"), 0);
            EXPECT_EQ(StoredLines(*server_, good.examinationId), good.lines);
        }
    }
}

TEST_F(IngestTest, ARevokedTokenIsRefusedAndTheWorkstationSendsAgainOnceReEnrolled) {
    const std::string token = server_->Enrol("LAB3");
    const JournalExamination exam = JournalExamination::Numbered(5, "in progress", 30);
    Post(token, {exam.Item(0, 10)});
    ASSERT_EQ(server_->Command({"workstation", "revoke", "LAB3"}).status, 0);
    const auto refused = PostBatch(server_->Port(), token, BatchBody({exam.Item(10, 30)}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(StoredLines(*server_, exam.examinationId).size(), 10u);
    const std::string renewed = server_->Enrol("LAB3");
    EXPECT_NE(renewed, token);
    // The old token stays refused, though the server admitted it a moment ago.
    const auto old = PostBatch(server_->Port(), token, BatchBody({exam.Item(10, 30)}));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->status, 401);
    const nlohmann::json answer = Post(renewed, {exam.Item(0, 30)});
    EXPECT_EQ(answer["examinations"][0]["result"], "ok");
    EXPECT_EQ(StoredLines(*server_, exam.examinationId), exam.lines);
    EXPECT_EQ(server_->Command({"workstation", "revoke", "NOSUCH"}).status, 1);
}

TEST_F(IngestTest, TheStoreKeepsOnlyAHashOfEachToken) {
    const std::string token = server_->Enrol("LAB4");
    EXPECT_EQ(token.size(), 43u);
    EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(server_->Count("SELECT 1 FROM workstation WHERE token_hash LIKE '%" + token + "%'"), 0);
    EXPECT_EQ(server_->Count("SELECT 1 FROM workstation WHERE name = 'LAB4'"), 1);
    EXPECT_EQ(server_->Command({"workstation", "add", "LAB4"}).status, 1);  // taken
}

}  // namespace
}  // namespace kolt::server::testing

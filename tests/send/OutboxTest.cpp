// The outbox's one rule a real server cannot be made to show on demand: a
// request refused whole because of one examination in it (400) holds back
// that examination alone, and every other one still gets through. The fake
// server here refuses any batch that carries the examination of code "BAD".

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>
#include <set>

#include "JournalRig.h"
#include "JsonValue.h"
#include "Sender.h"

namespace kolt::upload {
namespace {

class RefusingServer final : public Transport {
public:
    PostReply Post(const std::string&, const std::string& json, const std::string&) override {
        std::lock_guard lock(mutex_);
        std::string error;
        const auto batch = ParseJson(json, &error);
        PostReply reply;
        if (!batch) return {400, "{\"error\":\"malformed\"}", ""};
        std::string answer = "{\"examinations\":[";
        for (const JsonValue& item : batch->Find("examinations")->Items()) {
            const JsonValue* sidecar = item.Find("sidecar");
            if (sidecar->Find("registration")->StringAt("code") == "BAD")
                return {400, "{\"error\":\"a row that does not parse\"}", ""};
        }
        bool first = true;
        for (const JsonValue& item : batch->Find("examinations")->Items()) {
            const std::string stem = *item.StringAt("stem");
            stored_.insert(stem);
            answer += std::string(first ? "" : ",") + "{\"stem\":\"" + stem + "\",\"result\":\"ok\",\"acknowledged\":[";
            first = false;
            bool firstRow = true;
            for (const JsonValue& row : item.Find("rows")->Items()) {
                answer += (firstRow ? "" : ",") + std::to_string(static_cast<long long>(*row.NumberAt("trial_index")));
                firstRow = false;
            }
            answer += "],\"conflicts\":[],\"message\":\"\"}";
        }
        reply.status = 200;
        reply.body = answer + "]}";
        return reply;
    }
    void Cancel() override {}
    size_t Stored() {
        std::lock_guard lock(mutex_);
        return stored_.size();
    }

private:
    std::mutex mutex_;
    std::set<std::string> stored_;
};

TEST(Outbox, OneExaminationRefusedWholeDoesNotHoldBackTheOthers) {
    test::TemporaryFolder folder;
    // Three examinations of earlier runs, the bad one in the middle.
    int minute = 0;
    for (const char* code : {"1", "BAD", "3"}) {
        test::JournalRig rig(folder.Path());
        rig.wallClock.minute = ++minute;
        rig.Register(code);
        rig.LeaveTryOut();
        for (int i = 0; i < 10; ++i) rig.Answer("A", 1.0);
        rig.Close();
    }
    auto server = std::make_unique<RefusingServer>();
    RefusingServer& fake = *server;
    Sender::Settings settings;
    settings.folder = folder.Path().string();
    std::string error;
    settings.address = *ServerAddress::Parse("http://127.0.0.1:9", error);
    settings.tokenFile = (folder.Path() / "token").string();
    std::ofstream(settings.tokenFile) << "token\n";
    settings.timing.firstDelay = 0.01;
    settings.timing.refusals.firstDelay = 60;
    Sender sender(settings, std::move(server));
    const auto heldBackAlone = [&] {
        const Sender::Progress progress = sender.Now();
        return progress.backlog.examinations == 1 && progress.backlog.rows == 10;
    };
    for (int i = 0; i < 500 && !heldBackAlone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(heldBackAlone()) << sender.Now().backlog.rows;
    EXPECT_EQ(fake.Stored(), 2u);
}

}  // namespace
}  // namespace kolt::upload

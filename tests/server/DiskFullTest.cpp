// The server's disk fills up under PostgreSQL: batches are refused (503)
// rather than acknowledged unsaved, and once there is room again the server
// serves again and every acknowledged row is there. The cluster lives on a
// tmpfs of its own, which needs root; elsewhere the test is skipped.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "JournalUpload.h"
#include "ServerUnderTest.h"

namespace kolt::server::testing {
namespace {

// Fills the file system holding folder with one file; false if nothing could be written.
bool Fill(const std::string& path) {
    std::ofstream filler(path, std::ios::binary);
    const std::string megabyte(1 << 20, 'x');
    size_t written = 0;
    while (filler.write(megabyte.data(), static_cast<std::streamsize>(megabyte.size())) && filler.flush())
        written += megabyte.size();
    return written > 0 || std::filesystem::exists(path);
}

TEST(DiskFullTest, AFullDiskRefusesBatchesAndLosesNoAcknowledgedRow) {
    if (!ServerUnderTest::AsRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::string mounted;
    ServerUnderTest server([&](const std::string& data) {
        ::mkdir(data.c_str(), 0700);
        if (::mount("tmpfs", data.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=160m,mode=0700") == 0) mounted = data;
    });
    if (mounted.empty()) GTEST_SKIP() << "tmpfs could not be mounted here";
    struct Unmount {
        std::string path;
        ServerUnderTest& server;
        ~Unmount() {
            server.Stop();
            server.Command({"stop"});
            ::umount2(path.c_str(), MNT_DETACH);
        }
    } unmount{mounted, server};

    const std::string token = server.Enrol("LAB1");
    server.Start();
    const std::string filler = mounted + "/filler";

    // Batches of 20 whole examinations, the first three before the disk is
    // full, then until one is refused.
    std::vector<std::vector<JournalExamination>> batches;
    std::map<std::string, size_t> acknowledged;  // id -> rows acknowledged
    int refusedStatus = 0;
    for (int batch = 0; batch < 60 && refusedStatus == 0; ++batch) {
        if (batch == 3) {
            ASSERT_TRUE(Fill(filler));
        }
        std::vector<JournalExamination> exams;
        std::vector<nlohmann::json> items;
        for (int i = 0; i < 20; ++i) {
            exams.push_back(JournalExamination::Numbered(batch * 20 + i, "complete"));
            items.push_back(exams.back().Item());
        }
        batches.push_back(exams);
        const auto result = PostBatch(server.Port(), token, BatchBody(items));
        ASSERT_TRUE(result) << "no answer from the server";
        if (result->status != 200) {
            refusedStatus = result->status;
            continue;
        }
        const nlohmann::json answer = nlohmann::json::parse(result->body);
        for (const auto& outcome : answer["examinations"])
            for (const auto& exam : exams)
                if (exam.stem == outcome["stem"]) acknowledged[exam.examinationId] = outcome["acknowledged"].size();
    }
    EXPECT_EQ(refusedStatus, 503) << server.Log();
    ASSERT_EQ(acknowledged.size(), 3u * 20u);

    // Room again: the server serves again (it restarts its cluster if
    // PostgreSQL gave up), every batch is sent again and stored whole.
    std::filesystem::remove(filler);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (const auto& exams : batches) {
        std::vector<nlohmann::json> items;
        for (const auto& exam : exams) items.push_back(exam.Item());
        const std::string body = BatchBody(items);
        httplib::Result result = PostBatch(server.Port(), token, body);
        while ((!result || result->status != 200) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            result = PostBatch(server.Port(), token, body);
        }
        ASSERT_TRUE(result && result->status == 200) << server.Log();
    }
    for (const auto& exams : batches)
        for (const auto& exam : exams) {
            const auto stored = StoredLines(server, exam.examinationId);
            EXPECT_EQ(stored, exam.lines) << exam.stem;
            if (acknowledged.count(exam.examinationId)) {
                EXPECT_EQ(acknowledged[exam.examinationId], 108u);
            }
        }
}

}  // namespace
}  // namespace kolt::server::testing

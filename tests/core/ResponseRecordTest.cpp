// The response record's layout, reset and writing rules.

#include <gtest/gtest.h>

#include "ResponseRecord.h"

namespace kolt {
namespace {

TEST(ResponseRecord, LayoutIsTopicMajorWithFinishTimeAfterTheShowTimes) {
    EXPECT_EQ(ResponseRecord::AnswerIndex(1, 1, 1), 0);
    EXPECT_EQ(ResponseRecord::AnswerIndex(1, 1, 2), 1);
    EXPECT_EQ(ResponseRecord::AnswerIndex(2, 1, 1), 72);
    EXPECT_EQ(ResponseRecord::AnswerIndex(3, 36, 2), 215);
    EXPECT_EQ(ResponseRecord::PairIndex(3, 36), 107);
    ResponseRecord record;
    EXPECT_EQ(record.Answers.size(), 216u);
    EXPECT_EQ(record.Times.size(), 109u);
    record.RecordFinish(0.25);
    EXPECT_EQ(record.Times[108], 0.25);
}

TEST(ResponseRecord, WritesOnlyTheCurrentPair) {
    ResponseRecord record;
    record.Reset();
    record.ItemNo = 0;
    record.RecordChoice(1, 0);  // the try-out
    for (int32_t flag : record.Answers) ASSERT_EQ(flag, 0);

    record.TopicNo = 2;
    record.ItemNo = 5;
    record.RecordChoice(1, 0);
    record.RecordChoice(0, 1);
    record.RecordChoice(1, 0);
    record.RecordShowing(0.125);
    EXPECT_EQ(record.Answer(2, 5, 1), 1);
    EXPECT_EQ(record.Answer(2, 5, 2), 0);
    EXPECT_EQ(record.ShowTime(2, 5), 0.125);
    int ticked = 0;
    for (int32_t flag : record.Answers) ticked += flag;
    EXPECT_EQ(ticked, 1);

    // Past the last pair there is nothing to write, and nothing beyond the table is touched.
    record.TopicNo = 4;
    record.ItemNo = 37;
    record.RecordChoice(1, 0);
    record.RecordShowing(0.5);
    ticked = 0;
    for (int32_t flag : record.Answers) ticked += flag;
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(record.FinishTime(), 0.0);
}

TEST(ResponseRecord, ResetClearsAFinishedExamination) {
    ResponseRecord record;
    for (int t = 1; t <= 3; ++t)
        for (int n = 1; n <= 36; ++n) {
            record.TopicNo = t;
            record.ItemNo = n;
            record.RecordChoice(0, 1);
            record.RecordShowing(0.1 * t);
        }
    record.ItemNo = 37;
    record.TopicNo = 4;
    record.RecordFinish(0.9);
    record.Reset();
    EXPECT_EQ(record.ItemNo, 0);
    EXPECT_EQ(record.TopicNo, 1);
    for (int32_t flag : record.Answers) EXPECT_EQ(flag, 0);
    for (double time : record.Times) EXPECT_EQ(time, 0.0);
}

}  // namespace
}  // namespace kolt

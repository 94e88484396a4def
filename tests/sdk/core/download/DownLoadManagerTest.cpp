/*
 * Drives the download queue and download groups against a local fake server, one frame at a time.
 * Downloads enter the queue directly or through a group, frames start and advance them, and the
 * tests then read counts, states and handler calls. The manager is used through static calls, so
 * its queue is shared by everything inside one test; the fixture destroys it in TearDown before
 * the server stops. Files that stall hold transfers open, which lets the running and waiting
 * counts be read at a known point.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "sdk/core/download/DownLoadManager.h"
#include "tests/sdk/core/download/DownloadTestSupport.h"

namespace Plovy::Download::Testing {
namespace {

using Kestrune::Testing::FakeFile;

TEST_F(DownloadTest, RunsAtMostSixByPriorityAndStartsTheRestAsOthersEnd) {
    FakeFile stalling{Pattern(20000)};
    // Each 20000-byte body pauses after 1000 bytes, so no started download can end and free its
    // slot before the counts are read.
    stalling.stallAfterBytes = 1000;
    std::vector<std::shared_ptr<DownLoader>> downloads;
    std::vector<int> started;
    for (int priority = 1; priority <= 8; ++priority) {
        std::string path = "/f" + std::to_string(priority) + ".bin";
        server.ServeFile(path, stalling);
        auto downloader = std::make_shared<DownLoader>(server.Url(path), destination);
        downloader->priority = priority;
        // The handler keeps its own copy of priority, as the loop variable is gone when it runs;
        // started is shared by all eight handlers.
        downloader->OnStart.push_back([&started, priority](DownLoader&) { started.push_back(priority); });
        DownLoadManager::Add(downloader);
        downloads.push_back(downloader);
    }
    // Add only queues: no start handler may run before the first frame.
    EXPECT_TRUE(started.empty());

    Frame();
    // With six slots for eight downloads, priorities 8 down to 3 start in a single frame while 2
    // and 1 wait.
    EXPECT_EQ(started, (std::vector<int>{8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(DownLoadManager::RunningCount(), 6u);
    EXPECT_EQ(DownLoadManager::WaitingCount(), 2u);

    server.ReleaseStalls();
    ASSERT_TRUE(RunFramesUntil([&] {
        return std::all_of(downloads.begin(), downloads.end(), [](const auto& d) { return d->IsDone(); });
    }));
    // Whichever running download ends first, 2 must start before 1, so the full order is fixed
    // even though the order of endings is not.
    EXPECT_EQ(started, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(DownLoadManager::RunningCount(), 0u);
    for (const auto& d : downloads) EXPECT_TRUE(d->IsCompleteDownLoad()) << d->Error();
}

TEST_F(DownloadTest, QueuingAQueuedUrlReusesItsDownloaderWithTheNewHandlers) {
    server.ServeFile("/a.bin", FakeFile{Pattern(1000)});
    int first = 0;
    int second = 0;
    auto a = DownLoadManager::DownLoadFileAsync(server.Url("/a.bin"), destination, "", "", 0,
                                                [&](DownLoader&) { ++first; }, nullptr, false);
    // Same URL, but another destination, another third argument and another handler. The URL alone
    // decides the match, so the first downloader comes back with its first destination, and only
    // the handler is taken over.
    auto b = DownLoadManager::DownLoadFileAsync(server.Url("/a.bin"), destination + "/other", "x", "", 0,
                                                [&](DownLoader&) { ++second; }, nullptr, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->DestinationPath(), destination);
    EXPECT_TRUE(log->Contains("the file is downloading.url = "));
    EXPECT_EQ(DownLoadManager::WaitingCount(), 1u);
    // The wait watches only the first handler, so the next check requires the second to have run
    // by then too.
    ASSERT_TRUE(RunFramesUntil([&] { return first == 1; }));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(server.CountRequests("/a.bin"), 1u);
}

TEST_F(DownloadTest, AGroupCompletesAfterItsMembersAndRetriesOnlyTheFailedOne) {
    std::string a = Pattern(30000, 'a');
    std::string b = Pattern(40000, 'b');
    server.ServeFile("/a.bin", FakeFile{a});
    auto group = std::make_shared<DownLoadGroup>("pack");
    ASSERT_TRUE(group->AddByUrl(server.Url("/a.bin"), destination));
    // /b.bin is not served yet, so this member fails in the first round. Its digest is already
    // that of the content served later for the retry.
    ASSERT_TRUE(group->AddByUrl(server.Url("/b.bin"), destination, "", DataUtile::GetMD5(b)));
    EXPECT_FALSE(group->AddByUrl(server.Url("/a.bin"), destination));
    EXPECT_TRUE(log->Contains("url is duplicated,url = "));
    int completions = 0;
    group->onComplete.push_back([&](DownLoadGroup&) { ++completions; });

    group->StartAsync();
    // Once started, a group takes no new members, even with a URL it has not seen.
    EXPECT_FALSE(group->AddByUrl(server.Url("/c.bin"), destination));
    EXPECT_TRUE(log->Contains("DownLoading."));
    ASSERT_TRUE(RunFramesUntil([&] { return completions == 1; }));
    EXPECT_FALSE(group->IsCompleteDownLoad());
    // rfind with position 0 can match only at index 0, which makes this a test of how the text
    // begins.
    EXPECT_EQ(group->Error().rfind("Group- URL=" + server.Url("/b.bin") + ",Error=", 0), 0u) << group->Error();
    // One newline means one line of error text: the member that succeeded adds none.
    EXPECT_EQ(std::count(group->Error().begin(), group->Error().end(), '\n'), 1);
    auto missing = group->GetNotCompletFileNameTable();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.at("b.bin"), server.Url("/b.bin"));

    server.ServeFile("/b.bin", FakeFile{b});
    group->ReTryAsync();
    ASSERT_TRUE(RunFramesUntil([&] { return completions == 2; }));
    EXPECT_TRUE(group->IsCompleteDownLoad());
    EXPECT_EQ(group->Error(), "");
    // One request for /a.bin shows that the retry left the finished member alone; /b.bin has two,
    // the failure and the retry.
    EXPECT_EQ(server.CountRequests("/a.bin"), 1u);
    EXPECT_EQ(server.CountRequests("/b.bin"), 2u);
    // 30000 + 40000: the member finished in the first round still counts after the retry.
    EXPECT_EQ(group->DownLoadedLength(), 70000);
    EXPECT_FLOAT_EQ(group->Progress(), 1.0f);
    EXPECT_EQ(ReadFile(destination + "/b.bin"), b);
}

TEST_F(DownloadTest, AnEmptyGroupFinishesInItsFirstUpdateAndCompletesInTheNext) {
    auto group = std::make_shared<DownLoadGroup>("empty");
    int progress = 0;
    int completions = 0;
    group->OnProgress.push_back([&](DownLoadGroup&) { ++progress; });
    group->onComplete.push_back([&](DownLoadGroup&) { ++completions; });
    group->StartAsync();
    Frame();
    EXPECT_EQ(group->State(), DownloadState::finished);
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(group->IsCompleteDownLoad());
    // A third frame shows that the completion is not repeated.
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(DownloadTest, StoppingAGroupStopsItsMembersWithoutTheirCompletion) {
    FakeFile stalling{Pattern(20000)};
    stalling.stallAfterBytes = 5000;
    server.ServeFile("/a.bin", stalling);
    auto group = std::make_shared<DownLoadGroup>("stop");
    auto member = group->AddByUrl(server.Url("/a.bin"), destination);
    int memberCompletions = 0;
    member->OnComplete.push_back([&](DownLoader&) { ++memberCompletions; });
    group->StartAsync();
    Frame();
    // Stop has to meet a transfer in progress, so wait until the server has sent its 5000 bytes
    // and holds the rest.
    ASSERT_TRUE(server.WaitForStall());

    group->Stop();
    EXPECT_TRUE(group->IsDone());
    EXPECT_EQ(group->Error(), "Download Stop.");
    EXPECT_TRUE(member->IsDone());
    EXPECT_EQ(DownLoadManager::RunningCount(), 0u);
    // This frame gives a late member completion the chance to arrive; the count must stay 0.
    Frame();
    EXPECT_EQ(memberCompletions, 0);
    server.ReleaseStalls();
}

} // namespace
} // namespace Plovy::Download::Testing

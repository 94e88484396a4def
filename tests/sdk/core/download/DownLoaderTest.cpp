/*
 * Runs single downloaders without the manager and checks their file names, resuming, digest check,
 * handlers and failure texts. Bytes go to a temporary file first and reach the final path only on
 * success, which is why many tests look at both paths. RunAlone starts a downloader and calls
 * Update until it is done; tests that need to look at a transfer midway start it themselves and
 * wait for the server to stall. A downloader that has ended is put back with RestState before it
 * runs again.
 */
#include <gtest/gtest.h>

#include "sdk/core/download/DownLoader.h"
#include "tests/sdk/core/download/DownloadTestSupport.h"

namespace Plovy::Download::Testing {
namespace {

using Kestrune::Testing::FakeFile;

TEST_F(DownloadTest, FileNamesStayInsideTheirFolders) {
    // An empty fileName or md5 means that none was given; temp and complete are the two paths
    // expected from the inputs.
    struct Case {
        std::string url;
        std::string fileName;
        std::string md5;
        std::string temp;
        std::string complete;
    };
    const std::string d = "/d";
    // The temporary name is the digest if one is given, else the URL's file name, followed for a
    // URL with a query by a dash and 16 digits of the query's MD5. The fragment does not count:
    // "?v=1#f" hashes just "v=1". A given file name changes only the final path, so "b.dat" still
    // uses a.bin.temp. Folder parts are dropped, so "../../etc/evil" becomes /d/evil and the
    // digest "../up" becomes up.temp. With no usable name, "download" is used.
    const Case cases[] = {
        {"https://h/files/a.bin", "", "", "/d/tempDownLoad/a.bin.temp", "/d/a.bin"},
        {"https://h/files/a.bin?v=1#f", "", "", "/d/tempDownLoad/a.bin-" + DataUtile::GetMD5("v=1").substr(0, 16) + ".temp",
         "/d/a.bin"},
        {"https://h/files/a.bin?v=2", "", "", "/d/tempDownLoad/a.bin-" + DataUtile::GetMD5("v=2").substr(0, 16) + ".temp",
         "/d/a.bin"},
        {"https://h/files/a.bin#f", "", "", "/d/tempDownLoad/a.bin.temp", "/d/a.bin"},
        {"https://h/files/a.bin?v=1", "", "0123456789abcdef0123456789abcdef",
         "/d/tempDownLoad/0123456789abcdef0123456789abcdef.temp", "/d/a.bin"},
        {"https://h/files/a.bin", "b.dat", "", "/d/tempDownLoad/a.bin.temp", "/d/b.dat"},
        {"https://h/files/a.bin", "../../etc/evil", "", "/d/tempDownLoad/a.bin.temp", "/d/evil"},
        {"https://h/files/", "..", "", "/d/tempDownLoad/download.temp", "/d/download"},
        {"https://h/x", "", "0123456789abcdef0123456789abcdef", "/d/tempDownLoad/0123456789abcdef0123456789abcdef.temp",
         "/d/x"},
        {"https://h/x", "", "../up", "/d/tempDownLoad/up.temp", "/d/x"},
    };
    for (const Case& c : cases) {
        // Nothing is started here: both paths must be known from the constructor, because other
        // tests place files at them before the start.
        DownLoader downloader(c.url, d, c.fileName, c.md5);
        EXPECT_EQ(downloader.TempFile(), c.temp) << c.url << " " << c.fileName;
        EXPECT_EQ(downloader.CompleteFile(), c.complete) << c.url << " " << c.fileName;
        EXPECT_EQ(downloader.State(), DownloadState::normal);
    }
}

TEST_F(DownloadTest, DownloadsChecksTheDigestWithoutLetterCaseAndMovesTheFile) {
    std::string content = Pattern(300000);
    server.ServeFile("/a.bin", FakeFile{content});
    std::string upper = DataUtile::GetMD5(content);
    // toupper needs a value in the range of unsigned char; a negative char passed directly would
    // be undefined behaviour.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DownLoader downloader(server.Url("/a.bin"), destination, "", upper);
    int starts = 0;
    int completions = 0;
    downloader.OnStart.push_back([&](DownLoader&) { ++starts; });
    downloader.OnComplete.push_back([&](DownLoader&) { ++completions; });

    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(downloader.IsCompleteDownLoad()) << downloader.Error();
    EXPECT_EQ(downloader.Error(), "");
    EXPECT_EQ(ReadFile(downloader.CompleteFile()), content);
    EXPECT_FALSE(std::filesystem::exists(downloader.TempFile()));
    EXPECT_EQ(downloader.ContentLength(), 300000);
    EXPECT_FLOAT_EQ(downloader.Progress(), 1.0f);
    // The digest was given in capitals, yet TempMD5 equals what GetMD5 returns: the comparison
    // ignores case and the computed text is not rewritten.
    EXPECT_EQ(downloader.TempMD5(), DataUtile::GetMD5(content));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    // An Update after the end must not run the completion handlers a second time.
    downloader.Update();
    EXPECT_EQ(completions, 1);
}

TEST_F(DownloadTest, AMismatchingDigestDeletesTheTemporaryFileAndKeepsTheEarlierFile) {
    server.ServeFile("/a.bin", FakeFile{Pattern(5000)});
    // Stands at the final path before the download starts, so that any early write or removal
    // there would show.
    WriteFile(destination + "/a.bin", "earlier");
    DownLoader downloader(server.Url("/a.bin"), destination, "", std::string(32, '0'));
    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_FALSE(downloader.IsCompleteDownLoad());
    EXPECT_NE(downloader.Error().find("Check MD5 fail.MD5 = 00000000000000000000000000000000,tempMd5 = "),
              std::string::npos);
    // Bytes that failed the check must go, or the next run would continue them with a range
    // request and fail again.
    EXPECT_FALSE(std::filesystem::exists(downloader.TempFile()));
    EXPECT_EQ(ReadFile(destination + "/a.bin"), "earlier");
}

TEST_F(DownloadTest, ContinuesATemporaryFileWithARangeRequest) {
    std::string content = Pattern(50000);
    server.ServeFile("/a.bin", FakeFile{content});
    DownLoader downloader(server.Url("/a.bin"), destination, "", DataUtile::GetMD5(content));
    // Leaves the first 1000 correct bytes as an earlier run would. The path is asked from the
    // downloader because it depends on the digest.
    WriteFile(downloader.TempFile(), content.substr(0, 1000));
    int64_t firstProgressLength = -1;
    downloader.OnProgress.push_back([&](DownLoader& d) {
        if (firstProgressLength < 0) firstProgressLength = d.DownLoadedLength();
    });

    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(downloader.IsCompleteDownLoad()) << downloader.Error();
    // Offsets count from zero, so with bytes 0 to 999 on disk the first missing one is 1000.
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=1000-");
    EXPECT_EQ(ReadFile(downloader.CompleteFile()), content);
    // The length includes what was on disk already: 1000 + 49000 received.
    EXPECT_EQ(downloader.DownLoadedLength(), 50000);
}

TEST_F(DownloadTest, AServerIgnoringRangesRewritesTheTemporaryFileFromItsStart) {
    std::string content = Pattern(20000);
    FakeFile file{content};
    // The server answers the range request with the whole body, so appending it would give 21000
    // bytes with a wrong start.
    file.honourRange = false;
    server.ServeFile("/a.bin", file);
    DownLoader downloader(server.Url("/a.bin"), destination);
    // Pattern uses 23 letters from 'a', ending at 'w', so a single 'z' left over from this file
    // would break the comparison below.
    WriteFile(downloader.TempFile(), std::string(1000, 'z'));
    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(downloader.IsCompleteDownLoad()) << downloader.Error();
    EXPECT_EQ(ReadFile(downloader.CompleteFile()), content);
}

TEST_F(DownloadTest, ABodyWithoutDeclaredLengthCompletesWhenTheTransferEnds) {
    std::string content = Pattern(70000);
    FakeFile file{content};
    file.declareLength = false;
    server.ServeFile("/a.bin", file);
    DownLoader downloader(server.Url("/a.bin"), destination);
    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(downloader.IsCompleteDownLoad()) << downloader.Error();
    // Without a declared length, -1 marks it as unknown and the progress stays at 0 even though
    // the download completes.
    EXPECT_EQ(downloader.ContentLength(), -1);
    EXPECT_FLOAT_EQ(downloader.Progress(), 0.0f);
    EXPECT_EQ(ReadFile(downloader.CompleteFile()), content);
}

TEST_F(DownloadTest, ABodyEndedOnlyByItsConnectionClosingCompletesOnlyWhenItsDigestMatches) {
    struct Case {
        const char* name;
        size_t cutAfter;  // 0: the whole body is sent
        bool withDigest;
        bool complete;
    };
    // With neither a length nor an end mark in the body, a closed connection looks the same for a
    // cut body and a whole one. Only a digest can tell them apart, so the whole body without a
    // digest counts as incomplete too.
    const Case cases[] = {
        {"cut, no digest", 20000, false, false},
        {"whole, no digest", 0, false, false},
        {"cut, digest", 20000, true, false},
        {"whole, digest", 0, true, true},
    };
    const std::string content = Pattern(60000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own path, such as /close-20000.bin or /close-0-md5.bin, so its file
        // checks cannot see what another case left behind.
        const std::string path = "/close-" + std::to_string(c.cutAfter) + (c.withDigest ? "-md5" : "") + ".bin";
        FakeFile file{content};
        file.declareLength = false;
        file.endByClose = true;
        file.cutAfterBytes = c.cutAfter;
        file.cutServes = c.cutAfter > 0 ? 1 : 0;
        server.ServeFile(path, file);
        DownLoader downloader(server.Url(path), destination, "", c.withDigest ? DataUtile::GetMD5(content) : "");
        ASSERT_TRUE(RunAlone(downloader));
        EXPECT_EQ(downloader.IsCompleteDownLoad(), c.complete) << downloader.Error();
        EXPECT_EQ(std::filesystem::exists(downloader.CompleteFile()), c.complete);
        if (c.complete) {
            EXPECT_EQ(ReadFile(downloader.CompleteFile()), content);
        }
    }
}

TEST_F(DownloadTest, DownloadsWhoseUrlsDifferOnlyInTheQueryNeverShareBytes) {
    const std::string first = Pattern(300000, 'a');
    // Same length as the first, but in capitals: the two contents have no byte in common, so any
    // mixture would show.
    const std::string second = Pattern(300000, 'A');
    FakeFile stalled{first};
    stalled.stallAfterBytes = 100000;
    server.ServeFile("/one/pack.bin", stalled);
    server.ServeFile("/two/pack.bin", FakeFile{second});

    // An interrupted download of version 1 leaves its bytes; version 2 does not continue them.
    DownLoader v1(server.Url("/one/pack.bin?v=1"), destination);
    DownLoader v2(server.Url("/two/pack.bin?v=2"), destination);
    // The temporary names differ through the query, while both downloads aim at the same final
    // file, pack.bin.
    ASSERT_NE(v1.TempFile(), v2.TempFile());
    WriteFile(v1.TempFile(), first.substr(0, 1000));

    // While version 1 writes the final file, a second writer of that file is refused at once.
    v1.StartAsync();
    // Version 1 must be in the middle of its transfer when version 2 starts, otherwise the final
    // path would not be taken.
    ASSERT_TRUE(server.WaitForStall());
    ASSERT_TRUE(RunAlone(v2));
    EXPECT_FALSE(v2.IsCompleteDownLoad());
    EXPECT_NE(v2.Error().find("another download is writing " + v2.CompleteFile()), std::string::npos) << v2.Error();
    // The refusal comes before any network use.
    EXPECT_EQ(server.CountRequests("/two/pack.bin"), 0u);

    server.ReleaseStalls();
    // Pumped by hand, since RunAlone would call StartAsync on a downloader that is already
    // running.
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { v1.Update(); }, [&] { return v1.IsDone(); }));
    EXPECT_TRUE(v1.IsCompleteDownLoad()) << v1.Error();
    EXPECT_EQ(ReadFile(v1.CompleteFile()), first);

    // Version 2 ended with an error, so its state is reset first. Version 1 has ended by now and
    // no longer holds the final path.
    v2.RestState();
    ASSERT_TRUE(RunAlone(v2));
    EXPECT_TRUE(v2.IsCompleteDownLoad()) << v2.Error();
    EXPECT_FALSE(server.Requests().back().Header("Range").has_value()) << "nothing of version 1 is continued";
    // The second download replaces the file version 1 had put there, which is why that one was
    // read before this run.
    EXPECT_EQ(ReadFile(v2.CompleteFile()), second);
}

TEST_F(DownloadTest, AnInterruptedDownloadResumesWhereItStoppedAndItsDigestMatches) {
    std::string content = Pattern(400000);
    FakeFile file{content};
    file.cutAfterBytes = 150000;
    // Only the first reply is cut, so the second run can fetch the rest.
    file.cutServes = 1;
    server.ServeFile("/a.bin", file);
    DownLoader downloader(server.Url("/a.bin"), destination, "", DataUtile::GetMD5(content));

    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_FALSE(downloader.IsCompleteDownLoad());
    EXPECT_NE(downloader.Error().find("Can not completed.Stream erro."), std::string::npos);
    // A broken transfer keeps its bytes, unlike a failed digest check: they are the start of the
    // next run.
    EXPECT_EQ(std::filesystem::file_size(downloader.TempFile()), 150000u);

    downloader.RestState();
    EXPECT_EQ(downloader.State(), DownloadState::normal);
    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(downloader.IsCompleteDownLoad()) << downloader.Error();
    // The second request asks for the remaining 250000 bytes only; the digest then covers both
    // parts together.
    EXPECT_EQ(server.Requests().at(1).Header("Range"), "bytes=150000-");
    EXPECT_EQ(DataUtile::GetMD5(ReadFile(downloader.CompleteFile())), DataUtile::GetMD5(content));
}

TEST_F(DownloadTest, StopEndsTheTransferAndKeepsWhatArrived) {
    FakeFile file{Pattern(100000)};
    file.stallAfterBytes = 30000;
    server.ServeFile("/a.bin", file);
    DownLoader downloader(server.Url("/a.bin"), destination);
    int completions = 0;
    downloader.OnComplete.push_back([&](DownLoader&) { ++completions; });
    downloader.StartAsync();
    ASSERT_TRUE(server.WaitForStall());
    // The stall tells what the server sent, not what the client has stored, so wait for the stored
    // length. Update is not called here: the length must grow without it.
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([] {}, [&] { return downloader.DownLoadedLength() == 30000; }));

    downloader.Stop();
    // Stop has finished its work on return: the downloader is done and the file has its full 30000
    // bytes without another Update.
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_EQ(downloader.State(), DownloadState::finished);
    EXPECT_EQ(std::filesystem::file_size(downloader.TempFile()), 30000u);
    // Stopping is not a completion, so a later Update must not report one.
    downloader.Update();
    EXPECT_EQ(completions, 0);
    server.ReleaseStalls();
}

TEST_F(DownloadTest, FailuresBeforeAReplyEndWithTheirText) {
    DownLoader missing(server.Url("/missing.bin"), destination);
    ASSERT_TRUE(RunAlone(missing));
    EXPECT_NE(missing.Error().find("ReadNetByte Get Response fail.[Error] = (404)"), std::string::npos)
        << missing.Error();
    // An error reply must leave no temporary file, which a later run would continue as if it were
    // content.
    EXPECT_FALSE(std::filesystem::exists(missing.TempFile()));

    // Here there is no server at all, so no status is expected in the text and only its fixed
    // beginning is compared.
    DownLoader refused("http://127.0.0.1:" + std::to_string(Kestrune::Testing::FakeServer::UnusedPort()) + "/a.bin",
                       destination);
    ASSERT_TRUE(RunAlone(refused));
    EXPECT_FALSE(refused.IsCompleteDownLoad());
    EXPECT_NE(refused.Error().find("ReadNetByte Get Response fail.[Error] = "), std::string::npos);
}

TEST_F(DownloadTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    server.ServeFile("/a.bin", FakeFile{"x"});
    DownLoader downloader(server.Url("/a.bin?token=secret"), destination);
    bool secondRan = false;
    // Registered first on purpose: the second handler runs only if the exception is caught for
    // each handler and not around the whole loop.
    downloader.OnComplete.push_back([](DownLoader&) { throw std::runtime_error("boom"); });
    downloader.OnComplete.push_back([&](DownLoader&) { secondRan = true; });
    ASSERT_TRUE(RunAlone(downloader));
    EXPECT_TRUE(secondRan);
    auto lines = log->Matching("DownLoader->CallDelgate error.delgate = OnComplete Url = ");
    ASSERT_EQ(lines.size(), 1u);
    // The query can carry a token, so the URL in the log line must not show it.
    EXPECT_EQ(lines[0].text.find("secret"), std::string::npos);
    EXPECT_NE(lines[0].text.find("boom"), std::string::npos);
}

} // namespace
} // namespace Plovy::Download::Testing

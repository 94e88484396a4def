/*
 * Checks how whole files are written, read, moved aside and tidied up on a real file system. Each
 * test works in a fresh folder of its own and sets up one awkward case there, such as links,
 * pipes, permissions or a write that fails halfway. The checks look at the content and also at
 * what stays around it: the link, the mode, and the number of entries, which gives away a
 * forgotten temp file. Cases that need other rights or a process limit run apart from the test's
 * own process state.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/storage/AtomicFile.h"
#include "tests/support/OtherUser.h"

namespace fs = std::filesystem;
using Engine::FileRead;

namespace {

struct AtomicFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("atomic-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Gives the owner full rights back first, since a folder without write permission cannot
        // be emptied.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // The result of the read is dropped, so a failed read shows up only through the text that the
    // caller compares.
    static std::string Read(const fs::path& p) {
        std::string text;
        Engine::ReadWholeFile(p, text);
        return text;
    }
    // Counts direct entries, hidden names included, so a temp file that starts with a dot is
    // counted too.
    size_t EntriesIn(const fs::path& folder) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

} // namespace

TEST_F(AtomicFileTest, ALinkKeepsItsLinkAndItsTargetIsReplaced) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "save.json") << "old";
    // A relative link target is resolved from the folder of the link, not from the working
    // directory.
    fs::create_symlink("real/save.json", dir / "save.json");
    fs::create_symlink("save.json", dir / "second-link.json");

    ASSERT_TRUE(Engine::WriteFileAtomically(dir / "second-link.json", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "save.json"));
    EXPECT_TRUE(fs::is_symlink(dir / "second-link.json"));
    EXPECT_EQ(Read(dir / "real" / "save.json"), "new");
    EXPECT_EQ(EntriesIn(dir / "real"), 1u); // no temp file left beside the target

    // A link to a name that does not exist yet: the write creates the target and leaves the link
    // in place.
    fs::create_symlink("absent.json", dir / "dangling.json");
    ASSERT_TRUE(Engine::WriteFileAtomically(dir / "dangling.json", "created"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.json"));
    EXPECT_EQ(Read(dir / "absent.json"), "created");
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheMask) {
    // The mask turns the usual 0666 into 0640. It belongs to the whole process, so the old one is
    // put back after the writes.
    mode_t mask = ::umask(027);
    ASSERT_TRUE(Engine::WriteFileAtomically(dir / "new", "x"));
    std::ofstream(dir / "shared") << "old";
    // Mode 0604 lets others read, which the mask 027 would take away. If the replaced file still
    // has it, the mode was copied from the old file.
    fs::permissions(dir / "shared", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(Engine::WriteFileAtomically(dir / "shared", "new"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "new").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::status(dir / "shared").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(AtomicFileTest, APipeIsWrittenInPlaceAndAFolderOrALoopIsRefused) {
    fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomically(pipe, "x", &error)) << "no reader: refused, not waited on";
    // Opening the read end without blocking returns at once, although no writer is there yet. From
    // here on the pipe has a reader and the same write succeeds.
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(Engine::WriteFileAtomically(pipe, "through the pipe", &error)) << error;
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 16);
    ::close(reader);
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);

    // What /dev/stdout names when the output goes into a pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The link under /proc leads to an open pipe, not to a path in a folder, so there is no place
    // beside it for a temp file and a rename.
    ASSERT_TRUE(Engine::WriteFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "to stdout", &error)) << error;
    EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 9);
    ::close(ends[0]);
    ::close(ends[1]);

    fs::create_directories(dir / "folder");
    EXPECT_FALSE(Engine::WriteFileAtomically(dir / "folder", "x", &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    // The link names itself, so following it never reaches a file.
    fs::create_symlink("loop", dir / "loop");
    EXPECT_FALSE(Engine::WriteFileAtomically(dir / "loop", "x", &error));
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
}

TEST_F(AtomicFileTest, OnlyARegularFileIsRead) {
    std::ofstream(dir / "file") << "bytes";
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop", dir / "loop");
    // An empty reason is found in any text, so the successful case puts no demand on the error.
    struct Case {
        const char* name;
        FileRead expected;
        const char* reason;
    } cases[] = {
        {"file", FileRead::Read, ""},
        {"absent", FileRead::Missing, "No such file"},
        {"folder", FileRead::Failed, "is a folder"},
        {"pipe", FileRead::Failed, "is not a regular file"}, // returns at once: no writer is waited for
        {"loop", FileRead::Failed, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        std::string out, error;
        EXPECT_EQ(Engine::ReadRegularFile(dir / c.name, out, &error), c.expected) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string out;
    // This device never ends; a reader that went on until the end of the file would not return.
    EXPECT_EQ(Engine::ReadRegularFile("/dev/zero", out), FileRead::Failed);
}

TEST_F(AtomicFileTest, AFileTheUserCannotReadIsAFailureNotAMissingFile) {
    std::ofstream(dir / "save.json") << "{}";
    fs::permissions(dir / "save.json", fs::perms::none);
    fs::path file = dir / "save.json";
    // Root reads files whatever their mode says, so the check runs as another user. It answers 0
    // when both the result and the message are right.
    int status = Kestrune::Testing::RunAsOtherUser([&] {
        std::string out, error;
        return Engine::ReadRegularFile(file, out, &error) == FileRead::Failed &&
                       error.find("Permission denied") != std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheLastGoodFileAndLeavesNoTempFile) {
    fs::path file = dir / "save.json";
    ASSERT_TRUE(Engine::WriteFileAtomically(file, "last good"));
    // The limit below holds for a whole process, so a child takes it and the test's own process
    // can still write. The child reports through its exit code.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file size limit stands in for a full disk: writes past it fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 4 bytes, so the 4096 bytes below cannot fit.
        rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool written = Engine::WriteFileAtomically(file, std::string(4096, 'x'), &error);
        ::_exit(!written && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(file), "last good");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(AtomicFileTest, MoveAsideReportsAFailureInsteadOfAPath) {
    std::ofstream(dir / "save.json") << "damaged";
    // The first choice of name is taken, so the move has to pick the next one and must not replace
    // the older damaged file.
    std::ofstream(dir / "save.json.damaged") << "older";
    EXPECT_EQ(Engine::MoveAside(dir / "save.json"), dir / "save.json.damaged.1");

    std::string error;
    EXPECT_EQ(Engine::MoveAside(dir / "absent.json", ".damaged", &error), fs::path());
    EXPECT_NE(error.find("cannot move"), std::string::npos);
}

TEST_F(AtomicFileTest, StaleTempFilesOfOneTargetAreRemoved) {
    // Two names match: the target's own prefix followed by six characters. The others differ in
    // the target's name, in the length of the ending, or are the target itself.
    for (const char* name : {".save.json.tmp-a1B2c3", ".save.json.tmp-zzzzzz", ".other.json.tmp-a1B2c3",
                             ".save.json.tmp-long-name", "save.json"})
        std::ofstream(dir / name) << "x";
    EXPECT_EQ(Engine::RemoveStaleTempFiles(dir / "save.json"), 2);
    EXPECT_FALSE(fs::exists(dir / ".save.json.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(dir / ".other.json.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(dir / ".save.json.tmp-long-name"));
    EXPECT_TRUE(fs::exists(dir / "save.json"));
}

/*
 * Saves a file by filling a temp file beside it and renaming that over the old one, so a reader
 * finds either the old content or the new. A save first finds what the path leads to: regular
 * files and absent ones take the temp file route, devices and pipes are written directly. Reads
 * accept regular files only and tell a missing file from a failed read. Temp names share one
 * prefix, by which leftovers of an interrupted save are found and removed later. Failures come
 * back as return values, with a message when the caller passes a string for it.
 */
#include "platform/engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr int kMaxLinks = 40;

// The default code is errno as it stands at the call, so callers that close or unlink first save
// it and pass it in.
bool Fail(std::string* error, const std::string& what, int code = errno) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

std::string TempPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

// The path a chain of symbolic links ends at (which may not exist yet); false on a loop or a read error.
bool FollowLinks(std::filesystem::path path, std::filesystem::path& target, std::string* error) {
    // Up to 40 links are followed and the last pass looks at where the 40th leads; a 41st link
    // ends in ELOOP.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        // A path that cannot be examined counts as the end of the chain too; creating the file
        // there then reports the reason.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::error_code ec;
        std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec) return Fail(error, "cannot read the link " + path.string(), ec.value());
        // A relative link starts from the folder that holds it, not the working directory: /a/b/x
        // linking to ../c gives /a/b/../c.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return Fail(error, "cannot write " + path.string(), ELOOP);
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data, so the next one goes on from there.
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteInPlace(const std::filesystem::path& path, std::string_view content, std::string* error) {
    // Not blocking on a pipe without a reader.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Fail(error, "cannot open " + path.string());
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool written = WriteAll(fd, content);
    // Saved because close may overwrite errno; a failed write is reported ahead of a failed close.
    int code = errno;
    if (::close(fd) != 0 && written) return Fail(error, "cannot write " + path.string());
    return written || Fail(error, "cannot write " + path.string(), code);
}

// The replaced file's mode, or that of a newly created file.
mode_t ModeFor(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // umask returns the old mask only while setting a new one, hence the set to 0 and the restore.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this gives 0644, where mkstemp alone would leave the file at 0600.
    return 0666 & ~mask;
}

bool ReplaceRegularFile(const std::filesystem::path& path, std::string_view content, std::string* error) {
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code ec;
    // An error here is left to mkstemp, which fails if the folder is not there.
    std::filesystem::create_directories(folder, ec);
    // The temp file shares the target's folder because rename cannot cross file systems.
    std::string temp = (folder / (TempPrefix(path) + "XXXXXX")).string();
    int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(error, "cannot create a temp file in " + folder.string());
    ::fchmod(fd, ModeFor(path));
    if (!WriteAll(fd, content)) {
        int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + path.string(), code);
    }
    // The content must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot flush " + path.string(), code);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + path.string(), code);
    }
    // Syncing the folder makes the rename itself last through a crash. The file is already
    // replaced by now, so a failure here does not change the result.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Absent, or a link to an absent file: the file is created where the links end.
        std::filesystem::path target;
        if (errno != ENOENT) return Fail(error, "cannot write " + path.string());
        return FollowLinks(path, target, error) && ReplaceRegularFile(target, content, error);
    }
    if (S_ISDIR(st.st_mode)) return Fail(error, "cannot write " + path.string(), EISDIR);
    // A device or pipe, /dev/stdout included, is written through the path as given.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(path, content, error);
    std::error_code ec;
    // Renaming onto a symbolic link would replace the link, so the file behind it becomes the
    // target.
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) return Fail(error, "cannot write " + path.string(), ec.value());
    return ReplaceRegularFile(target, content, error);
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::string& out, std::string* error) {
    out.clear();
    // Without O_NONBLOCK, opening a pipe that has no writer would hang before the type check
    // below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        bool missing = errno == ENOENT;
        Fail(error, "cannot open " + path.string());
        return missing ? FileRead::Missing : FileRead::Failed;
    }
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0) {
        Fail(error, "cannot read " + path.string());
        ::close(fd);
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = path.string() + (S_ISDIR(st.st_mode) ? ": is a folder" : ": is not a regular file");
        return FileRead::Failed;
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot read " + path.string());
            ::close(fd);
            // Drops what was read so far: a failed read leaves the output empty.
            out.clear();
            return FileRead::Failed;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileRead::Read;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string* error) {
    return ReadRegularFile(path, out, error) == FileRead::Read;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix, std::string* error) {
    std::filesystem::path target = path.string() + std::string(suffix);
    std::error_code ec;
    auto taken = [&ec](const std::filesystem::path& p) {
        // symlink_status does not follow links, so a dangling link also counts as taken. A status
        // error gives none, which ends the search and lets rename report the problem.
        auto type = std::filesystem::symlink_status(p, ec).type();
        return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
    };
    // For a.txt and suffix .bad, with a.txt.bad and a.txt.bad.1 taken, the result is a.txt.bad.2.
    for (int n = 1; taken(target); ++n) target = path.string() + std::string(suffix) + "." + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    if (ec) {
        if (error) *error = "cannot move " + path.string() + " to " + target.string() + ": " + ec.message();
        return {};
    }
    return target;
}

int RemoveStaleTempFiles(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string prefix = TempPrefix(path);
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The 6 is the length of mkstemp's random part: for save.dat the prefix .save.dat.tmp- has
        // 14 characters, so only names of 20 match.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code removeError;
        if (entry.is_regular_file(removeError) && std::filesystem::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace Engine

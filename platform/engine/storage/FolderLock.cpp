/*
 * Holds an exclusive flock through the folder's own descriptor, so no lock file is created and an
 * unlocked folder needs no cleanup.
 */
#include "platform/engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

std::unique_ptr<FolderLock> FolderLock::TryLock(const std::filesystem::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // A lock held elsewhere fails at once with EWOULDBLOCK because of LOCK_NB; only an
    // interrupting signal is retried. The message is built before close, which may overwrite
    // errno.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (error)
            *error = errno == EWOULDBLOCK ? folder.string() + " is in use by another running game"
                                          : "cannot lock " + folder.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

} // namespace Engine

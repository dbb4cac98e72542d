/*
 * Writes bytes to the disk and swaps them in by rename. Failures while writing throw with the
 * path, while a failed folder flush is passed over.
 */
#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sf
{

namespace
{
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path)
{
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}
} // namespace

void WriteDurably(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowErrno("cannot create", path);
    std::size_t written = 0;
    while (written < bytes.size())
    {
        // write may take fewer bytes than asked: if the first call takes 6 of 10, the next starts
        // at offset 6 and asks for 4.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // close can overwrite errno, so the write's own error is put back before ThrowErrno
            // reads it.
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowErrno("cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowErrno("cannot flush", path);
    }
    if (::close(fd) != 0)
        ThrowErrno("cannot close", path);
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

void ReplaceFileDurably(const std::filesystem::path& path, const std::string& bytes)
{
    const std::string temporary = path.string() + ".tmp";
    WriteDurably(temporary, bytes);
    // Reached only after the flush succeeded; a throw above leaves the old file untouched.
    std::filesystem::rename(temporary, path);
    SyncFolder(path.parent_path());
}

} // namespace sf

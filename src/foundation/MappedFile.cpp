#include "foundation/MappedFile.h"

#include "foundation/ChunkedDigest.h"
#include "foundation/SlabPool.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv::misc {

MappedFile::~MappedFile()
{
    if (m_data && m_size > 0)
        munmap(const_cast<char*>(m_data), m_size);
    if (m_fd >= 0)
        close(m_fd);
}

bool MappedFile::Open(const wxString& path)
{
    if (m_fd >= 0)
        return false;
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        return false;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    // An empty file has nothing to map.
    static const char kEmpty = 0;
    const char* data = &kEmpty;
    if (size > 0) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            close(fd);
            return false;
        }
        data = static_cast<const char*>(mapped);
    }
    m_fd = fd;
    m_data = data;
    m_size = size;
    return true;
}

bool MappedFile::prv_ReadInto(char* data, size_t offset, size_t count, size_t& done) const
{
    done = 0;
    while (done < count) {
        const ssize_t n = pread(m_fd, data + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool MappedFile::Read(size_t count, std::string& bytes) const
{
    bytes.clear();
    if (m_fd < 0)
        return false;
    bytes.resize(std::min(count, m_size));
    size_t done = 0;
    if (!prv_ReadInto(bytes.data(), 0, bytes.size(), done)) {
        bytes.clear();
        return false;
    }
    bytes.resize(done);
    return true;
}

FileCopy::~FileCopy()
{
    Release();
}

void FileCopy::Release()
{
    if (m_data)
        munmap(m_data, m_mapped);
    m_data = nullptr;
    m_size = m_mapped = 0;
}

bool MappedFile::prv_Map(FileCopy& copy, size_t count, bool populate)
{
    copy.Release();
    // A copy of megabytes read on one thread goes to huge pages, which the read makes as it comes to them: a
    // fault and a clear of 2 MB at a time, where making its small pages first cost several times the read itself.
    // (Read on several threads, each thread makes the small pages of its own chunks.)
    constexpr size_t kHugePage = size_t(2) << 20;
    if (populate && count >= kHugePage) {
        const size_t mapped = (count + kHugePage - 1) / kHugePage * kHugePage;
        void* area = slab::MapAligned(mapped, kHugePage);
        if (!area)
            return false;
        copy.m_data = static_cast<char*>(area);
        copy.m_mapped = mapped;
        if (madvise(copy.m_data, mapped, MADV_HUGEPAGE) == 0)
            return true;
        // No huge pages here: the small ones are made at once after all.
        copy.Release();
    }
    const size_t mapped = std::max<size_t>(count, 1);
    void* area = mmap(
        nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
    if (area == MAP_FAILED)
        return false;
    copy.m_data = static_cast<char*>(area);
    copy.m_mapped = mapped;
    return true;
}

bool MappedFile::Read(size_t count, FileCopy& copy) const
{
    count = std::min(count, m_size);
    if (m_fd < 0 || !prv_Map(copy, count, true))
        return false;
    size_t done = 0;
    if (!prv_ReadInto(copy.m_data, 0, count, done))
        return false;
    copy.m_size = done;
    return true;
}

bool MappedFile::ReadDigested(FileCopy& copy, std::string& digest) const
{
    // Each thread makes the pages of the chunks it reads.
    if (m_fd < 0 || !prv_Map(copy, m_size, false))
        return false;
    const std::optional<std::string> read = ChunkedDigest::OfChunks(
        m_size, [this, &copy](size_t offset, size_t length) -> std::optional<std::string_view> {
            size_t done = 0;
            if (!prv_ReadInto(copy.m_data + offset, offset, length, done) || done != length)
                return std::nullopt;
            return std::string_view(copy.m_data + offset, length);
        });
    if (!read)
        return false;
    copy.m_size = m_size;
    digest = *read;
    return true;
}

} // namespace crv::misc

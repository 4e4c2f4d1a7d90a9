#include "foundation/SafeSave.h"

#include "foundation/ChunkedDigest.h"
#include "foundation/ReusedBlock.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv::misc {

namespace {

constexpr const char* kMarker = ".crvsave-";
// Room left in a file name for the marker, the process number and the random part.
constexpr size_t kMaxStemBytes = 160;

SafeSave::Faults& prv_Faults()
{
    static SafeSave::Faults faults;
    return faults;
}

SafeSave::FailureListener& prv_Listener()
{
    static SafeSave::FailureListener listener;
    return listener;
}

// Per thread: a caller quiets the failures of its own saves, not those another thread makes meanwhile.
int& prv_CallerReports()
{
    static thread_local int depth = 0;
    return depth;
}

mode_t prv_NewFileMode()
{
    const mode_t mask = umask(0022);
    umask(mask);
    return 0666 & ~mask;
}

// A link is saved through: the file it names is replaced, the link stays.
std::string prv_ResolvedTarget(const std::string& target)
{
    struct stat st { };
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return target;
    char* real = realpath(target.c_str(), nullptr);
    if (!real)
        return target;
    std::string resolved(real);
    free(real);
    return resolved;
}

// Whether the number is a process's own, not one of its other threads': its thread group is itself.
bool prv_IsProcess(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return true;
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 5, "Tgid:") == 0)
            return std::strtol(line.c_str() + 5, nullptr, 10) == pid;
    return true;
}

bool prv_IsStaleTemporary(const std::string& name)
{
    const size_t at = name.rfind(kMarker);
    if (name.empty() || name[0] != '.' || at == std::string::npos)
        return false;
    const std::string rest = name.substr(at + strlen(kMarker));
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || rest.size() - dash - 1 != 6)
        return false;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000)
            return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    if (pid <= 0)
        return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0)
        return errno == ESRCH;
    // The number may now be a thread's of another process (kill reaches threads by their number too): the
    // process that saved is gone then.
    return !prv_IsProcess(pid);
}

} // namespace

class SafeSave::OutStream : public wxOutputStream {
public:
    explicit OutStream(SafeSave& owner)
        : m_owner(owner)
    {
    }
    bool Failed() const { return !m_owner.IsOk(); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_owner.Write(buffer, size);
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override
    {
        if (!m_owner.IsOk())
            return wxInvalidOffset;
        const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
        const off_t at = lseek(m_owner.m_fd, static_cast<off_t>(pos), whence);
        return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
    }
    wxFileOffset OnSysTell() const override
    {
        if (!m_owner.IsOk())
            return wxInvalidOffset;
        const off_t at = lseek(m_owner.m_fd, 0, SEEK_CUR);
        return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
    }

private:
    SafeSave& m_owner;
};

// The standard stream's bytes go to the file from a thread of its own once there is more than a block of them,
// so a large file's writer does not wait for the system's copying meanwhile; the blocks take turns, and a writer
// that outruns the disk waits for one. What went wrong there is told on the writer's own thread, at its next
// block or flush (which waits for everything before it).
class SafeSave::StdBuffer : public std::streambuf {
public:
    explicit StdBuffer(SafeSave& owner)
        : m_owner(owner)
    {
        prv_Use(0);
    }
    ~StdBuffer() override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!prv_HandOn(false))
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        if (!prv_HandOn(true))
            return -1;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done == m_handed; });
        return prv_Told(lock) ? 0 : -1;
    }

private:
    static constexpr size_t kBlockBytes = ReusedBlock::kBytes;
    static constexpr size_t kBlocks = 3;

    struct Handed {
        size_t block;
        size_t size;
    };

    // Puts the block in use (made the first time).
    void prv_Use(size_t block)
    {
        m_current = block;
        std::optional<ReusedBlock>& bytes = m_blocks[block];
        if (!bytes)
            bytes.emplace();
        setp(bytes->Data(), bytes->Data() + kBlockBytes);
    }

    // Hands the block filled to the thread (or writes it here when there is no thread, or when a flush comes
    // before any block filled: a small file needs none) and goes on in the next free block; false once a write
    // failed.
    bool prv_HandOn(bool flushing)
    {
        const size_t n = static_cast<size_t>(pptr() - pbase());
        if (n == 0)
            return m_owner.IsOk();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!prv_Told(lock))
            return false;
        if (!m_thread.joinable() && !flushing && !m_noThread) {
            try {
                m_thread = std::thread([this] { prv_Write(); });
            } catch (const std::system_error&) {
                m_noThread = true;
            }
        }
        if (!m_thread.joinable()) {
            lock.unlock();
            setp(pbase(), epptr());
            return m_owner.Write(pbase(), n);
        }
        m_queue.push_back({ m_current, n });
        ++m_handed;
        m_changed.notify_all();
        // The next block is free once the block handed kBlocks - 1 before this one was written.
        m_changed.wait(lock, [this] { return m_handed - m_done < kBlocks; });
        prv_Use((m_current + 1) % kBlocks);
        return prv_Told(lock);
    }

    // The old file's pages leave the cache while the new file is written: the rename over it then frees only its
    // blocks, not hundreds of cached pages, while the save waits. A save that fails costs the old file's next
    // reader a read from the disk, nothing more.
    void prv_DropOldPages() const
    {
        const std::string target = prv_ResolvedTarget(std::string(m_owner.m_target.fn_str()));
        // Whatever the target is, the open does not wait (a pipe's would) and only a plain file is told.
        const int old = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (old < 0)
            return;
        struct stat st { };
        if (fstat(old, &st) == 0 && S_ISREG(st.st_mode))
            posix_fadvise(old, 0, 0, POSIX_FADV_DONTNEED);
        close(old);
    }

    // Reports what failed on the thread, here; false when anything did. The lock is held.
    bool prv_Told(std::unique_lock<std::mutex>& lock)
    {
        if (m_failed == 0)
            return m_owner.IsOk();
        const int error = m_failed;
        m_failed = 0;
        lock.unlock();
        m_owner.prv_Fail(error, "writing failed");
        lock.lock();
        return false;
    }

    void prv_Write()
    {
        prv_DropOldPages();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const Handed handed = m_queue.front();
            m_queue.pop_front();
            const bool failedBefore = m_failedOnce;
            lock.unlock();
            const long long at = m_owner.m_written;
            const int error = failedBefore ? 0 : m_owner.prv_WriteAll(m_blocks[handed.block]->Data(), handed.size);
            // The block starts on its way to the disk now, while the next ones are made: the flush before the
            // rename then waits for less. Only a hint: the flush tells of any failure.
            if (error == 0 && !failedBefore)
                sync_file_range(m_owner.m_fd, at, static_cast<off_t>(handed.size), SYNC_FILE_RANGE_WRITE);
            lock.lock();
            if (error != 0) {
                m_failed = error;
                m_failedOnce = true;
            }
            ++m_done;
            m_changed.notify_all();
        }
    }

    SafeSave& m_owner;
    std::optional<ReusedBlock> m_blocks[kBlocks];
    size_t m_current = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Handed> m_queue;
    // Blocks handed to the thread, and those it wrote (or dropped after a failure).
    size_t m_handed = 0;
    size_t m_done = 0;
    // The thread's first failure, until it was told; after it, the thread writes nothing more.
    int m_failed = 0;
    bool m_failedOnce = false;
    bool m_stop = false;
    bool m_noThread = false;
    std::thread m_thread;
};

SafeSave::SafeSave(const wxString& target, bool createFolder)
    : m_target(target)
{
    const std::string resolved = prv_ResolvedTarget(std::string(target.fn_str()));
    const wxFileName name(wxString(resolved.c_str(), *wxConvFileName));
    if (!name.DirExists()
        && (!createFolder || !wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))) {
        prv_Fail(createFolder && errno ? errno : ENOENT, "its folder is missing or cannot be made");
        return;
    }
    std::string stem(name.GetFullName().fn_str());
    if (stem.size() > kMaxStemBytes)
        stem.resize(kMaxStemBytes);
    std::string pattern = std::string(name.GetPathWithSep().fn_str()) + "." + stem + kMarker
        + std::to_string(static_cast<long>(getpid())) + "-XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        prv_Fail(errno, "cannot create a temporary file beside it");
        return;
    }
    m_temp = wxString(pattern.c_str(), *wxConvFileName);
}

SafeSave::~SafeSave()
{
    m_std.reset();
    m_buffer.reset();
    m_stream.reset();
    m_digest.reset();
    if (m_fd >= 0)
        close(m_fd);
    if (!m_committed && !m_temp.empty())
        unlink(m_temp.fn_str());
}

void SafeSave::prv_Fail(int error, const char* what)
{
    if (m_error != 0)
        return;
    m_error = error ? error : EIO;
    const wxString reason = wxString(what) + ": " + wxString(strerror(m_error), wxConvLibc);
    wxLogError("Cannot write '%s' (%s); the previous file was left as it was.", m_target, reason);
    if (prv_Listener() && prv_CallerReports() == 0)
        prv_Listener()(m_target, reason);
}

bool SafeSave::Write(const void* data, size_t size)
{
    if (!IsOk() || m_fd < 0)
        return false;
    const int error = prv_WriteAll(data, size);
    if (error != 0)
        prv_Fail(error, "writing failed");
    return error == 0;
}

int SafeSave::prv_WriteAll(const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        size_t chunk = size;
        const Faults& faults = prv_Faults();
        if (faults.failWriteAfter >= 0) {
            const long long room = faults.failWriteAfter - m_written;
            if (room <= 0)
                return faults.writeErrno ? faults.writeErrno : EIO;
            chunk = std::min<size_t>(chunk, static_cast<size_t>(room));
        }
        const ssize_t n = ::write(m_fd, at, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 && errno ? errno : ENOSPC;
        if (m_digest)
            m_digest->Update(at, static_cast<size_t>(n));
        at += n;
        size -= static_cast<size_t>(n);
        m_written += n;
    }
    return 0;
}

wxOutputStream& SafeSave::Stream()
{
    if (!m_stream)
        m_stream = std::make_unique<OutStream>(*this);
    return *m_stream;
}

bool SafeSave::StreamFailed(const wxOutputStream& stream)
{
    const auto* own = dynamic_cast<const OutStream*>(&stream);
    return own ? own->Failed() : !stream.IsOk();
}

std::ostream& SafeSave::StdStream()
{
    if (!m_std) {
        m_buffer = std::make_unique<StdBuffer>(*this);
        m_std = std::make_unique<std::ostream>(m_buffer.get());
    }
    return *m_std;
}

void SafeSave::DigestWrites()
{
    // The digest copies each chunk and hashes it on threads of its own: the stream's writing thread is not held
    // up by the hash either.
    if (!m_digest)
        m_digest = std::make_unique<ChunkedDigest>(true);
}

std::string SafeSave::WrittenDigestHex()
{
    return m_digest ? m_digest->FinishHex() : std::string();
}

void SafeSave::prv_Close(bool sync)
{
    struct stat st { };
    const std::string target = prv_ResolvedTarget(std::string(m_target.fn_str()));
    const mode_t mode = m_mode >= 0                             ? static_cast<mode_t>(m_mode)
        : stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777)
                                                                : prv_NewFileMode();
    if (sync && fsync(m_fd) != 0)
        prv_Fail(errno, "flushing to the disk failed");
    else if (fchmod(m_fd, mode) != 0)
        prv_Fail(errno, "cannot set its permissions");
    // Unsynced, the data starts on its way now, so the caller's one flush later finds little left to write.
    if (!sync && IsOk())
        sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        prv_Fail(errno, "closing failed");
}

bool SafeSave::CloseUnsynced()
{
    if (m_std)
        m_std->flush();
    if (IsOk() && m_fd >= 0) {
        m_syncLater = true;
        prv_Close(false);
    } else if (IsOk()) {
        prv_Fail(EBADF, "no temporary file");
    }
    return IsOk();
}

bool SafeSave::FlushToDisk(const wxString& path, bool folder)
{
    const int fd = open(path.fn_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

bool SafeSave::Commit()
{
    if (m_committed)
        return true;
    if (m_std)
        m_std->flush();
    if (IsOk() && m_fd >= 0)
        prv_Close(true);
    else if (IsOk() && !m_syncLater)
        prv_Fail(EBADF, "no temporary file");
    if (IsOk()) {
        const std::string target = prv_ResolvedTarget(std::string(m_target.fn_str()));
        const Faults& faults = prv_Faults();
        if (faults.failRename)
            prv_Fail(faults.renameErrno, "replacing it failed");
        else if (rename(m_temp.fn_str(), target.c_str()) != 0)
            prv_Fail(errno, "replacing it failed");
        else {
            m_committed = true;
            if (!m_syncLater) {
                const wxString folder = wxFileName(m_temp).GetPath();
                FlushToDisk(folder.empty() ? wxString(".") : folder, true);
            }
        }
    }
    if (!m_committed && !m_temp.empty())
        unlink(m_temp.fn_str());
    return m_committed;
}

void SafeSave::SetFaultsForTesting(const Faults& faults)
{
    prv_Faults() = faults;
}

void SafeSave::SetFailureListener(FailureListener listener)
{
    prv_Listener() = std::move(listener);
}

SafeSave::CallerReports::CallerReports()
{
    ++prv_CallerReports();
}

SafeSave::CallerReports::~CallerReports()
{
    --prv_CallerReports();
}

const char* SafeSave::TempMarker()
{
    return kMarker;
}

bool WriteFileSafely(const wxString& target, const std::function<bool(wxOutputStream&)>& writer)
{
    SafeSave save(target);
    if (!save.IsOk())
        return false;
    const bool written = writer(save.Stream()) && save.IsOk();
    if (!written) {
        if (save.IsOk())
            wxLogError("Cannot write '%s'; the previous file was left as it was.", target);
        return false;
    }
    return save.Commit();
}

bool WriteStdFileSafely(const wxString& target, const std::function<bool(std::ostream&)>& writer, bool createFolder)
{
    SafeSave save(target, createFolder);
    if (!save.IsOk())
        return false;
    std::ostream& out = save.StdStream();
    const bool written = writer(out) && out.flush().good() && save.IsOk();
    if (!written) {
        if (save.IsOk())
            wxLogError("Cannot write '%s'; the previous file was left as it was.", target);
        return false;
    }
    return save.Commit();
}

bool WriteBytesSafely(const wxString& target, const std::string& bytes)
{
    SafeSave save(target);
    return save.Write(bytes.data(), bytes.size()) && save.Commit();
}

namespace {

// The one thread that writes the files asked of WriteBytesSafelySoon, one after another. It is made on the first
// such write and ends with the program, after the last one asked.
class SavesInBackground {
public:
    static SavesInBackground& Get()
    {
        static SavesInBackground saves;
        return saves;
    }

    void Submit(const wxString& target, std::string bytes)
    {
        // A forked child has no writing thread (nor, it may be, a usable lock): it writes itself.
        if (getpid() != m_owner) {
            WriteBytesSafely(target, bytes);
            return;
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_thread) {
                try {
                    m_thread = std::make_unique<std::thread>([this] { prv_Run(); });
                } catch (const std::system_error&) {
                    // No thread to be had (the process's limit): the caller waits for the disk as before.
                    lock.unlock();
                    WriteBytesSafely(target, bytes);
                    return;
                }
            }
            // A deep copy: the caller's string may share its buffer with others on the caller's thread.
            const wxString own(target.wc_str());
            const auto queued
                = std::find_if(m_queue.begin(), m_queue.end(), [&own](const Job& job) { return job.target == own; });
            ++m_asked;
            if (queued != m_queue.end())
                queued->bytes = std::move(bytes);
            else
                m_queue.push_back(Job { own, std::move(bytes), m_asked });
        }
        m_wake.notify_one();
    }

    void Wait()
    {
        if (getpid() != m_owner)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned long long asked = m_asked;
        m_done.wait(lock, [this, asked] {
            return (m_writing == 0 || m_writing > asked)
                && std::none_of(
                    m_queue.begin(), m_queue.end(), [asked](const Job& job) { return job.firstAsk <= asked; });
        });
    }

    ~SavesInBackground()
    {
        if (getpid() != m_owner) {
            // The thread is the parent's; this copy of it must not be joined.
            static_cast<void>(m_thread.release());
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread)
            m_thread->join();
    }

private:
    struct Job {
        wxString target;
        std::string bytes;
        // The ask that queued it; later asks for the same target only change its bytes.
        unsigned long long firstAsk;
    };

    SavesInBackground()
        : m_owner(getpid())
    {
        // What a save reads lives on until the last write is done at the program's end.
        prv_Faults();
        prv_Listener();
    }

    void prv_Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            Job job = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = job.firstAsk;
            lock.unlock();
            WriteBytesSafely(job.target, job.bytes);
            lock.lock();
            m_writing = 0;
            m_done.notify_all();
        }
    }

    const pid_t m_owner;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_queue;
    unsigned long long m_asked = 0;
    // The first ask of the job being written, 0 while none is.
    unsigned long long m_writing = 0;
    bool m_stop = false;
    std::unique_ptr<std::thread> m_thread;
};

} // namespace

void WriteBytesSafelySoon(const wxString& target, std::string bytes)
{
    SavesInBackground::Get().Submit(target, std::move(bytes));
}

void WaitForSavesInBackground()
{
    SavesInBackground::Get().Wait();
}

int RemoveStaleSaveTemporaries(const wxString& folder, bool recursive)
{
    if (!wxDir::Exists(folder))
        return 0;
    wxDir dir;
    {
        wxLogNull quiet;
        if (!dir.Open(folder))
            return 0;
    }
    const wxString root = folder.EndsWith("/") ? folder : folder + "/";
    int removed = 0;
    std::vector<wxString> subfolders;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        if (prv_IsStaleTemporary(std::string(name.fn_str())) && unlink((root + name).fn_str()) == 0)
            ++removed;
    if (recursive)
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            subfolders.push_back(root + name);
    for (const wxString& sub : subfolders) {
        struct stat st { };
        // Links to folders are not followed: the search stays in the program's own folders.
        if (lstat(sub.fn_str(), &st) == 0 && S_ISDIR(st.st_mode))
            removed += RemoveStaleSaveTemporaries(sub, true);
    }
    if (removed > 0)
        wxLogStatus("RemoveStaleSaveTemporaries removed %d unfinished saves below %s", removed, folder);
    return removed;
}

} // namespace crv::misc

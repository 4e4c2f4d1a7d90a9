#pragma once
// Replaces a file only once its new content is whole on disk: every saver writes to a unique temporary file in
// the target's folder, which a plain rename(2) puts in place. A failed write or rename leaves the old file whole.

#include <wx/string.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class wxOutputStream;

namespace crv::misc {

class ChunkedDigest;

class SafeSave {
public:
    // Creates the temporary file (and, when asked, the target's folder when missing). IsOk tells whether that
    // worked.
    explicit SafeSave(const wxString& target, bool createFolder = true);
    // Removes the temporary file unless Commit succeeded.
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // False once anything failed; every later write does nothing.
    bool IsOk() const { return m_error == 0; }
    bool Write(const void* data, size_t size);
    // A wx stream onto the temporary file. After the first failed write it takes and drops what it is given
    // without reporting an error: the toolkit's zip stream crashes in its destructor once a write under it
    // failed. Writers ask StreamFailed (or IsOk) to stop early; nothing of such a save reaches the target.
    wxOutputStream& Stream();
    // True when the stream is a SafeSave's whose writing failed.
    static bool StreamFailed(const wxOutputStream& stream);
    // Flushes one file, or a folder's entries, to the disk; false when it cannot be opened or flushed.
    static bool FlushToDisk(const wxString& path, bool folder);
    // A standard stream onto the temporary file; it goes bad at the first error.
    std::ostream& StdStream();

    // From now on every byte that reaches the temporary file is hashed as it is written (on the stream's
    // writing thread, off its writer's), so the file can later be known by exactly these bytes.
    void DigestWrites();
    // The chunked digest (ChunkedDigest) of the bytes written since DigestWrites, once the stream is flushed;
    // call once.
    std::string WrittenDigestHex();
    // The bytes written to the temporary file so far.
    long long WrittenBytes() const { return m_written; }

    // Flushes the data to the disk, gives the file the old file's permission bits (or the usual ones for a new
    // file), renames it over the target and flushes the folder. On any failure the temporary file is removed,
    // the target is untouched and an error line names the target and the cause.
    bool Commit();
    // For a caller that puts many files in place together (an import of thousands): ends the writing and closes
    // the temporary file without flushing it to the disk. The caller flushes the closed files itself before it
    // commits them, and their folders after: Commit then only renames, and flushes no folder.
    bool CloseUnsynced();
    // The permission bits the new file gets whatever the old one had (a file holding a password: 0600).
    void SetMode(unsigned int mode) { m_mode = static_cast<int>(mode & 07777); }

    const wxString& GetTarget() const { return m_target; }
    const wxString& GetTempPath() const { return m_temp; }
    // The system's error number of the first failure (0 when none).
    int GetErrorNumber() const { return m_error; }

    // Failures a test can make happen: writes fail once this many bytes were written (below 0: never), the
    // rename fails, with the given error numbers.
    struct Faults {
        long long failWriteAfter = -1;
        int writeErrno = ENOSPC;
        bool failRename = false;
        int renameErrno = EXDEV;
    };
    static void SetFaultsForTesting(const Faults& faults);

    // Told of every failed save with the target and the reason (the program shows it to the user); an empty
    // function leaves only the error line.
    using FailureListener = std::function<void(const wxString& target, const wxString& reason)>;
    static void SetFailureListener(FailureListener listener);
    // While one lives, failures of saves on its thread are not passed to the listener: for a caller that tells
    // the user itself.
    class CallerReports {
    public:
        CallerReports();
        ~CallerReports();
        CallerReports(const CallerReports&) = delete;
        CallerReports& operator=(const CallerReports&) = delete;
    };

    // The part every temporary file name holds, so leftovers of a crash can be told from other files.
    static const char* TempMarker();

private:
    void prv_Fail(int error, const char* what);
    // Gives the file its permission bits (flushed first when sync) and closes it.
    void prv_Close(bool sync);
    // Writes all of it; the system's error number of a failure, else 0 (the caller tells of it).
    int prv_WriteAll(const void* data, size_t size);

    class OutStream;
    class StdBuffer;

    wxString m_target;
    wxString m_temp;
    int m_fd = -1;
    int m_error = 0;
    long long m_written = 0;
    bool m_committed = false;
    bool m_syncLater = false;
    int m_mode = -1;
    std::unique_ptr<OutStream> m_stream;
    std::unique_ptr<StdBuffer> m_buffer;
    std::unique_ptr<std::ostream> m_std;
    std::unique_ptr<ChunkedDigest> m_digest;
};

// Writes target through a SafeSave: the writer fills the stream and says whether all went well; only then is
// the new file put in place. The temporary file is removed and the old target kept otherwise.
bool WriteFileSafely(const wxString& target, const std::function<bool(wxOutputStream&)>& writer);
// The same for a writer of a standard stream (the archive library's text archives); a missing folder is made
// only when asked.
bool WriteStdFileSafely(
    const wxString& target, const std::function<bool(std::ostream&)>& writer, bool createFolder = true);
bool WriteBytesSafely(const wxString& target, const std::string& bytes);
// Writes bytes to target as WriteBytesSafely does, on a thread of its own, so the caller does not wait for the
// disk. A target asked again before its write began is written once, with the newest bytes. A failure is told
// as any save's: an error line and the failure listener (on that thread). The program's end waits for them.
void WriteBytesSafelySoon(const wxString& target, std::string bytes);
// Returns once every write asked of WriteBytesSafelySoon before the call is done or has failed.
void WaitForSavesInBackground();

// Removes what saves that were cut off (a crash, a killed process) left in folder: temporary files of the
// SafeSave pattern whose process is no longer running. Subfolders are searched when recursive. The count
// removed.
int RemoveStaleSaveTemporaries(const wxString& folder, bool recursive);

} // namespace crv::misc

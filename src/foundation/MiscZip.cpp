#include "foundation/MiscZip.h"

#include "foundation/SafeSave.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace crv::misc {

namespace {

wxString prv_WithSeparator(const wxString& dir)
{
    const wxString sep = wxFileName::GetPathSeparator();
    return dir.EndsWith(sep) ? dir : dir + sep;
}

wxUint32 prv_Le(const std::string& s, size_t at, int bytes)
{
    wxUint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    }
    return v;
}

// The toolkit's zip reader drops leading "/" from entry names and the file type from Unix modes, which hides
// absolute names and symbolic links. This reads the raw central directory and returns the names (as the reader
// will present them) of the entries to refuse. A damaged directory gives no names; the reader reports it.
std::set<wxString> prv_RawUnsafeNames(const wxString& archivePath)
{
    std::set<wxString> unsafe;
    wxFFile f;
    {
        wxLogNull quiet;
        if (!f.Open(archivePath, "rb")) {
            return unsafe;
        }
    }
    const wxFileOffset length = f.Length();
    if (length < 22) {
        return unsafe;
    }
    // The end record is within the last 22 + 65535 bytes (its comment may be that long).
    const wxFileOffset tailLength = std::min<wxFileOffset>(length, 22 + 65535);
    std::string tail(static_cast<size_t>(tailLength), '\0');
    f.Seek(length - tailLength);
    if (f.Read(tail.data(), tail.size()) != tail.size()) {
        return unsafe;
    }
    const size_t end = tail.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > tail.size()) {
        return unsafe;
    }
    const wxUint32 dirSize = prv_Le(tail, end + 12, 4);
    const wxUint32 dirOffset = prv_Le(tail, end + 16, 4);
    if (dirOffset == 0xFFFFFFFFu || static_cast<wxFileOffset>(dirOffset) + dirSize > length) {
        return unsafe; // zip64 or damaged: left to the reader
    }
    std::string dir(dirSize, '\0');
    f.Seek(dirOffset);
    if (f.Read(dir.data(), dir.size()) != dir.size()) {
        return unsafe;
    }
    size_t at = 0;
    while (at + 46 <= dir.size() && dir.compare(at, 4, std::string("PK\x01\x02", 4)) == 0) {
        const int system = static_cast<unsigned char>(dir[at + 5]);
        const wxUint32 nameLength = prv_Le(dir, at + 28, 2);
        const wxUint32 extraLength = prv_Le(dir, at + 30, 2);
        const wxUint32 commentLength = prv_Le(dir, at + 32, 2);
        const wxUint32 external = prv_Le(dir, at + 38, 4);
        if (at + 46 + nameLength > dir.size()) {
            break;
        }
        const std::string raw = dir.substr(at + 46, nameLength);
        wxString name(raw.data(), wxConvLocal, raw.size());
        if (name.empty() && !raw.empty()) {
            name = wxString::FromUTF8(raw.data(), raw.size());
        }
        name.Replace("\\", "/");
        const bool isLink = system == wxZIP_SYSTEM_UNIX && S_ISLNK(external >> 16);
        if (isLink || !IsSafeZipEntryName(name)) {
            // The form the reader gives: leading "/" and "./" removed.
            wxString shown = name;
            while (shown.StartsWith("/") || shown.StartsWith("./")) {
                shown.Remove(0, shown.StartsWith("/") ? 1 : 2);
            }
            unsafe.insert(shown);
            unsafe.insert(name);
        }
        at += 46 + nameLength + extraLength + commentLength;
    }
    return unsafe;
}

bool prv_StartsLikeZip(const wxString& path)
{
    wxFFile f;
    wxLogNull quiet;
    char magic[4] = {};
    return f.Open(path, "rb") && f.Read(magic, 4) == 4 && std::string(magic, 4) == std::string("PK\x03\x04", 4);
}

enum class CopyResult { Ok, ReadFailed, WriteFailed, OverLimit };

// Reads the open entry to its end, counted against the budget and handed to write when given (write returns
// false when it could not keep the bytes).
template <class Write> CopyResult prv_StreamEntry(wxZipInputStream& zip, ZipBudget& budget, Write write)
{
    std::vector<char> buffer(64 * 1024);
    while (true) {
        zip.Read(buffer.data(), buffer.size());
        const size_t n = zip.LastRead();
        if (n > 0) {
            if (!budget.Take(n)) {
                return CopyResult::OverLimit;
            }
            if (!write(buffer.data(), n)) {
                return CopyResult::WriteFailed;
            }
        }
        // At the end of the entry the zip stream checks size and CRC and reports a mismatch as a read error.
        if (zip.GetLastError() == wxSTREAM_EOF) {
            return CopyResult::Ok;
        }
        if (zip.GetLastError() != wxSTREAM_NO_ERROR || n == 0) {
            return CopyResult::ReadFailed;
        }
    }
}

// Streams the open entry into the safe save, counting it against the budget.
CopyResult prv_CopyEntry(wxZipInputStream& zip, SafeSave& out, ZipBudget& budget)
{
    if (!out.IsOk()) {
        return CopyResult::WriteFailed;
    }
    return prv_StreamEntry(zip, budget, [&out](const char* data, size_t n) { return out.Write(data, n); });
}

// Reads the open entry to its end and keeps nothing: the check that an archive unpacks whole.
CopyResult prv_ReadEntry(wxZipInputStream& zip, ZipBudget& budget)
{
    return prv_StreamEntry(zip, budget, [](const char*, size_t) { return true; });
}

// Copies the open entry into the file at path.
CopyResult prv_CopyEntryToFile(wxZipInputStream& zip, const wxString& path, ZipBudget& budget)
{
    wxFileOutputStream out(path);
    if (!out.IsOk()) {
        return CopyResult::WriteFailed;
    }
    const CopyResult copied = prv_StreamEntry(zip, budget, [&out](const char* data, size_t n) {
        out.Write(data, n);
        return out.LastWrite() == n;
    });
    return copied == CopyResult::Ok && !out.Close() ? CopyResult::WriteFailed : copied;
}

// The entry's name with "/" separators, and whether it must be refused: a link, or a name outside the folder.
bool prv_IsRefused(const wxZipEntry& entry, const std::set<wxString>& unsafeNames, wxString& rawName)
{
    rawName = entry.GetName(wxPATH_UNIX);
    rawName.Replace("\\", "/");
    return !IsSafeZipEntryName(rawName) || unsafeNames.count(rawName) > 0;
}

// A zip whose next entry header is damaged or cut off; a file that is no zip at all holds no entries and is
// not damaged.
bool prv_IsDamagedAfter(wxZipInputStream& zip, int entries, const wxString& archivePath)
{
    return zip.GetLastError() == wxSTREAM_READ_ERROR && (entries > 0 || prv_StartsLikeZip(archivePath));
}

std::unique_ptr<wxZipEntry> prv_NextEntry(wxZipInputStream& zip)
{
    wxLogNull quiet; // a non-zip file or a damaged directory makes the toolkit log; the callers report it
    return std::unique_ptr<wxZipEntry>(zip.GetNextEntry());
}

// Checks a nested archive through a private temporary copy of the open entry; its refused names join the
// outer result under the entry's name.
// The first damage found is the one reported.
void prv_NoteDamage(ZipCheckResult& result, const wxString& entry, const wxString& damage)
{
    if (result.damage.empty()) {
        result.damagedEntry = entry;
        result.damage = damage;
    }
}

wxString prv_CopyDamage(CopyResult copied, const ZipBudget& budget)
{
    if (copied == CopyResult::OverLimit) {
        return wxString::FromUTF8(budget.GetReason());
    }
    return copied == CopyResult::WriteFailed ? wxString(_("it could not be copied to be checked"))
                                             : wxString(_("its data is damaged"));
}

void prv_CheckNested(wxZipInputStream& zip, const wxString& entryName, ZipCheckResult& result, ZipBudget& budget,
    const std::function<bool(const wxString&)>& onEntry)
{
    wxString temp;
    CopyResult copied = CopyResult::WriteFailed;
    {
        wxLogNull quiet;
        temp = wxFileName::CreateTempFileName("crvzip");
        if (!temp.empty()) {
            copied = prv_CopyEntryToFile(zip, temp, budget);
        }
    }
    if (copied == CopyResult::Ok) {
        budget.EnterNested();
        const ZipCheckResult nested = CheckZip(temp, wxString(), &budget, onEntry);
        budget.LeaveNested();
        result.entries += nested.entries;
        result.cancelled = nested.cancelled;
        result.complete = result.complete && nested.complete;
        if (nested.overLimit) {
            result.overLimit = true;
            result.limitReason = nested.limitReason;
        }
        for (const wxString& name : nested.refused) {
            result.refused.Add(entryName + ": " + name);
        }
        if (!nested.complete) {
            prv_NoteDamage(result, nested.damagedEntry.empty() ? entryName : entryName + ": " + nested.damagedEntry,
                nested.damage.empty() ? wxString(_("the package inside it is damaged")) : nested.damage);
        }
    } else {
        result.complete = false;
        prv_NoteDamage(result, entryName, prv_CopyDamage(copied, budget));
        if (copied == CopyResult::OverLimit) {
            result.overLimit = true;
            result.limitReason = budget.GetReason();
        }
    }
    if (!temp.empty()) {
        wxRemoveFile(temp);
    }
}

} // namespace

bool IsSafeZipEntryName(const wxString& name)
{
    if (name.empty() || name.StartsWith("/") || name.StartsWith("\\")) {
        return false;
    }
    if (name.length() >= 2 && name[1] == ':') {
        return false; // a drive letter
    }
    wxStringTokenizer parts(name, "/\\", wxTOKEN_RET_EMPTY_ALL);
    bool anyPart = false;
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken();
        if (part == ".." || part == ".") {
            return false;
        }
        anyPart = anyPart || !part.empty();
    }
    return anyPart;
}

ZipStaging::~ZipStaging()
{
    Discard();
}

bool ZipStaging::MakeFolder(const wxString& folder, int perm)
{
    std::vector<wxString> missing;
    for (wxFileName at = wxFileName::DirName(folder); !at.DirExists() && at.GetDirCount() > 0; at.RemoveLastDir())
        missing.push_back(at.GetPath());
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!wxFileName::Mkdir(*it, perm))
            return wxFileName::DirExists(folder);
        m_madeFolders.push_back(*it);
    }
    return true;
}

bool ZipStaging::Keep(std::unique_ptr<SafeSave> file, bool replacing)
{
    if (!file->CloseUnsynced())
        return false;
    const wxString target = file->GetTarget();
    const auto found = m_index.find(target);
    if (found != m_index.end()) {
        m_files[found->second].file = std::move(file);
        return true;
    }
    m_index[target] = m_files.size();
    m_files.push_back(Staged { std::move(file), replacing });
    return true;
}

bool ZipStaging::IsStaged(const wxString& target) const
{
    const auto found = m_index.find(target);
    return found != m_index.end() && m_files[found->second].file;
}

wxString ZipStaging::StagedPath(const wxString& target) const
{
    return IsStaged(target) ? m_files[m_index.at(target)].file->GetTempPath() : wxString();
}

void ZipStaging::Drop(const wxString& target)
{
    const auto found = m_index.find(target);
    if (found != m_index.end())
        m_files[found->second].file.reset();
}

namespace {

// Flushes everything written to the file systems that hold the folders, each once: one wait for every file of
// an import. False when one could not be flushed.
bool prv_SyncFileSystems(const std::set<wxString>& folders)
{
    std::set<dev_t> synced;
    for (const wxString& folder : folders) {
        struct stat st { };
        if (stat(folder.fn_str(), &st) != 0)
            return false;
        if (synced.count(st.st_dev) != 0)
            continue;
        const int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = fd >= 0 && syncfs(fd) == 0;
        if (fd >= 0)
            close(fd);
        if (!ok)
            return false;
        synced.insert(st.st_dev);
    }
    return true;
}

} // namespace

std::vector<ZipStaging::Failure> ZipStaging::Commit()
{
    std::vector<Failure> failed;
    // The data reaches the disk before the names do, so a crash never leaves a replaced file empty. One flush
    // of the file system serves every file; where it cannot be had, each file is flushed.
    std::set<wxString> folders;
    for (const Staged& staged : m_files)
        if (staged.file)
            folders.insert(wxFileName(staged.file->GetTempPath()).GetPath());
    const bool allSynced = prv_SyncFileSystems(folders);
    for (Staged& staged : m_files) {
        if (!staged.file)
            continue;
        const bool synced = allSynced || SafeSave::FlushToDisk(staged.file->GetTempPath(), false);
        const wxString target = staged.file->GetTarget();
        if (!synced || !staged.file->Commit())
            failed.push_back(Failure { target, staged.replacing });
        staged.file.reset();
    }
    // The new names, and the folders made, reach the disk the same way.
    for (const wxString& made : m_madeFolders) {
        folders.insert(made);
        folders.insert(wxFileName(made).GetPath()); // where its own name is
    }
    if (!prv_SyncFileSystems(folders))
        for (const wxString& folder : folders)
            SafeSave::FlushToDisk(folder, true);
    m_files.clear();
    m_index.clear();
    m_madeFolders.clear();
    return failed;
}

void ZipStaging::Discard()
{
    m_files.clear();
    m_index.clear();
    // Deepest first; a folder something else has put a file in meanwhile stays.
    for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it)
        rmdir(it->fn_str());
    m_madeFolders.clear();
}

namespace {

// What unpacking one file entry came to.
enum class EntryOutcome { Staged, Skipped, Failed, Stop, Broken };

struct Unpacking {
    wxZipInputStream& zip;
    const ZipExtractHandlers& handlers;
    ZipBudget& budget;
    ZipStaging& staging;
    ZipExtractResult& result;
};

void prv_LogEntryFailure(const wxString& name, CopyResult copied, const ZipBudget& budget)
{
    if (copied == CopyResult::OverLimit)
        wxLogError("Cannot read archive entry '%s': %s.", name, budget.GetReason());
    else
        wxLogError("Cannot read archive entry '%s'.", name);
}

EntryOutcome prv_UnpackDir(Unpacking& u, const wxZipEntry& entry, const wxString& destination)
{
    if (!wxFileName::DirExists(destination)) {
        // The entry's permissions, but always usable by the owner.
        const int perm = entry.IsMadeByUnix() ? ((entry.GetMode() & 0777) | 0700) : wxS_DIR_DEFAULT;
        if (!u.staging.MakeFolder(destination, perm)) {
            u.result.failed.Add(destination);
            return EntryOutcome::Failed;
        }
    }
    return EntryOutcome::Skipped;
}

EntryOutcome prv_UnpackFile(Unpacking& u, wxZipEntry& entry, const wxString& destination)
{
    const wxString name = entry.GetName();
    if (!u.budget.StartEntry(entry.GetCompressedSize(), entry.GetSize())) {
        wxLogError("Cannot read archive entry '%s': %s.", name, u.budget.GetReason());
        u.result.overLimit = true;
        return EntryOutcome::Broken;
    }
    bool opened = false;
    {
        wxLogNull quiet;
        opened = u.zip.OpenEntry(entry);
    }
    if (!opened) {
        wxLogError("Cannot read archive entry '%s'.", name);
        return EntryOutcome::Broken;
    }
    wxLogDebug("crv::misc::ExtractZip: Filename: %s", destination);
    u.staging.MakeFolder(wxFileName(destination).GetPath(), wxS_DIR_DEFAULT);
    ZipExisting existing = ZipExisting::WriteOver;
    const bool exists = u.staging.IsStaged(destination) || wxFileName::Exists(destination, wxFILE_EXISTS_ANY);
    if (exists) {
        existing = u.handlers.onExisting ? u.handlers.onExisting(destination) : ZipExisting::Replace;
        if (existing == ZipExisting::Stop)
            return EntryOutcome::Stop;
        if (existing == ZipExisting::Skip)
            return EntryOutcome::Skipped;
    }
    // A unique temporary file beside the target: a broken entry never replaces or truncates a good file.
    auto out = std::make_unique<SafeSave>(destination, false);
    const CopyResult copied = prv_CopyEntry(u.zip, *out, u.budget);
    if (copied == CopyResult::ReadFailed || copied == CopyResult::OverLimit) {
        prv_LogEntryFailure(name, copied, u.budget);
        u.result.overLimit = copied == CopyResult::OverLimit;
        return EntryOutcome::Broken;
    }
    if (copied != CopyResult::Ok || !u.staging.Keep(std::move(out), exists)) {
        // The target cannot be created: the entry is skipped.
        wxLogWarning("crv::misc::ExtractZip cannot write %s", destination);
        u.result.failed.Add(destination);
        return EntryOutcome::Failed;
    }
    u.result.written.Add(destination);
    if (u.handlers.onWritten)
        u.handlers.onWritten(destination);
    return EntryOutcome::Staged;
}

// Commits an unpacking's own staging: a file that cannot be put in place is failed, not written.
void prv_CommitOwn(ZipStaging& staging, const ZipExtractHandlers& handlers, ZipExtractResult& result)
{
    for (const ZipStaging::Failure& failure : staging.Commit()) {
        result.written.Remove(failure.target);
        result.failed.Add(failure.target);
        if (!failure.replacing)
            wxLogWarning("crv::misc::ExtractZip cannot write %s", failure.target);
        else if (handlers.onReplaceFailed)
            handlers.onReplaceFailed(failure.target);
        else
            wxLogError(
                "Overwriting file %s failed, continuing on to next file..", wxFileName(failure.target).GetFullName());
    }
}

} // namespace

ZipExtractResult ExtractZip(const wxString& archivePath, const wxString& targetDir, const ZipExtractHandlers& handlers,
    const ZipLimits& limits, ZipBudget* sharedBudget, ZipStaging* sharedStaging)
{
    ZipExtractResult result;
    const wxString fileName = handlers.shownName.empty() ? wxFileName(archivePath).GetFullName() : handlers.shownName;
    std::unique_ptr<wxFFileInputStream> file;
    {
        wxLogNull quiet; // one clear line below instead of the toolkit's
        file = std::make_unique<wxFFileInputStream>(archivePath, "rb");
    }
    if (!file->IsOk() || !wxFileName::FileExists(archivePath)) {
        wxLogError("Cannot open file '%s'.", fileName);
        result.complete = false;
        return result;
    }
    result.opened = true;
    const wxString root = prv_WithSeparator(targetDir);
    const std::set<wxString> unsafeNames = prv_RawUnsafeNames(archivePath);
    wxZipInputStream zip(*file);
    const wxFileOffset archiveBytes = file->GetLength();
    ZipBudget ownBudget(limits, archiveBytes > 0 ? static_cast<unsigned long long>(archiveBytes) : 0);
    ZipStaging ownStaging;
    Unpacking u { zip, handlers, sharedBudget ? *sharedBudget : ownBudget, sharedStaging ? *sharedStaging : ownStaging,
        result };
    int entries = 0;
    while (const std::unique_ptr<wxZipEntry> entry = prv_NextEntry(zip)) {
        ++entries;
        wxString rawName;
        if (handlers.onEntry && !handlers.onEntry(entry->GetName(wxPATH_UNIX))) {
            result.cancelled = true;
            break;
        }
        if (prv_IsRefused(*entry, unsafeNames, rawName)) {
            wxLogWarning("crv::misc::ExtractZip entry '%s' of '%s' refused: a link or a name outside %s", rawName,
                fileName, root);
            result.refused.Add(rawName);
            continue;
        }
        const wxString destination = root + entry->GetName(); // platform separators
        const EntryOutcome outcome
            = entry->IsDir() ? prv_UnpackDir(u, *entry, destination) : prv_UnpackFile(u, *entry, destination);
        result.stopped = outcome == EntryOutcome::Stop;
        result.complete = outcome != EntryOutcome::Broken;
        if (result.stopped || !result.complete)
            break;
    }
    if (result.complete && !result.stopped && !result.cancelled && prv_IsDamagedAfter(zip, entries, archivePath)) {
        // A zip whose next entry header is damaged or cut off (a file that is no zip at all only gets a warning).
        wxLogError("Cannot read archive '%s': it is damaged after %d entries.", fileName, entries);
        result.complete = false;
    } else if (entries == 0) {
        wxLogWarning("crv::misc::ExtractZip '%s' holds no zip entries", fileName);
    }
    if (sharedStaging)
        return result;
    if (result.cancelled) {
        ownStaging.Discard();
        result.written.Clear();
    } else {
        prv_CommitOwn(ownStaging, handlers, result);
    }
    return result;
}

ZipCheckResult CheckZip(const wxString& archivePath, const wxString& nestedExtension, ZipBudget* sharedBudget,
    const std::function<bool(const wxString& entry)>& onEntry)
{
    ZipCheckResult result;
    std::unique_ptr<wxFFileInputStream> file;
    {
        wxLogNull quiet;
        file = std::make_unique<wxFFileInputStream>(archivePath, "rb");
    }
    if (!file->IsOk() || !wxFileName::FileExists(archivePath)) {
        result.complete = false;
        return result;
    }
    result.opened = true;
    const std::set<wxString> unsafeNames = prv_RawUnsafeNames(archivePath);
    wxZipInputStream zip(*file);
    const wxFileOffset archiveBytes = file->GetLength();
    // The check inflates every entry, so it keeps to the caps unpacking would.
    ZipBudget ownBudget(ZipLimits(), archiveBytes > 0 ? static_cast<unsigned long long>(archiveBytes) : 0);
    ZipBudget& budget = sharedBudget ? *sharedBudget : ownBudget;
    const auto overLimit = [&result, &budget] {
        result.complete = false;
        result.overLimit = true;
        result.limitReason = budget.GetReason();
        return result;
    };
    int entries = 0;
    while (const std::unique_ptr<wxZipEntry> entry = prv_NextEntry(zip)) {
        ++entries;
        ++result.entries;
        wxString rawName;
        if (onEntry && !onEntry(entry->GetName(wxPATH_UNIX))) {
            result.cancelled = true;
            result.complete = false;
            return result;
        }
        if (prv_IsRefused(*entry, unsafeNames, rawName)) {
            result.refused.Add(rawName);
            continue;
        }
        if (entry->IsDir()) {
            continue;
        }
        bool opened = false;
        {
            wxLogNull quiet;
            opened = zip.OpenEntry(*entry);
        }
        if (!opened) {
            result.complete = false;
            prv_NoteDamage(result, rawName, _("it cannot be read"));
            return result;
        }
        if (!budget.StartEntry(entry->GetCompressedSize(), entry->GetSize())) {
            prv_NoteDamage(result, rawName, wxString::FromUTF8(budget.GetReason()));
            return overLimit();
        }
        if (!nestedExtension.empty() && wxFileName(rawName).GetExt() == nestedExtension) {
            prv_CheckNested(zip, rawName, result, budget, onEntry);
            if (result.overLimit || result.cancelled)
                return result;
        } else if (const CopyResult read = prv_ReadEntry(zip, budget); read != CopyResult::Ok) {
            prv_NoteDamage(result, rawName, prv_CopyDamage(read, budget));
            if (read == CopyResult::OverLimit)
                return overLimit();
            result.complete = false;
            return result;
        }
    }
    if (prv_IsDamagedAfter(zip, entries, archivePath)) {
        result.complete = false;
        prv_NoteDamage(result, wxString(), _("the archive's list of files is damaged"));
    }
    return result;
}

} // namespace crv::misc

#include "foundation/MiscZip.h"

#include "foundation/SafeSave.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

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

void prv_CheckNested(wxZipInputStream& zip, const wxString& entryName, ZipCheckResult& result, ZipBudget& budget)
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
        const ZipCheckResult nested = CheckZip(temp, wxString(), &budget);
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

ZipExtractResult ExtractZip(const wxString& archivePath, const wxString& targetDir, const ZipExtractHandlers& handlers,
    const ZipLimits& limits, ZipBudget* sharedBudget)
{
    ZipExtractResult result;
    const wxString fileName = wxFileName(archivePath).GetFullName();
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
    ZipBudget& budget = sharedBudget ? *sharedBudget : ownBudget;
    int entries = 0;
    while (true) {
        const std::unique_ptr<wxZipEntry> entry = prv_NextEntry(zip);
        if (!entry) {
            break;
        }
        ++entries;
        wxString rawName;
        if (prv_IsRefused(*entry, unsafeNames, rawName)) {
            wxLogWarning("crv::misc::ExtractZip entry '%s' of '%s' refused: a link or a name outside %s", rawName,
                fileName, root);
            result.refused.Add(rawName);
            continue;
        }
        const wxString name = entry->GetName(); // platform separators
        const wxString destination = root + name;
        if (entry->IsDir()) {
            if (!wxFileName::DirExists(destination)) {
                // The entry's permissions, but always usable by the owner.
                const int perm = entry->IsMadeByUnix() ? ((entry->GetMode() & 0777) | 0700) : wxS_DIR_DEFAULT;
                if (!wxFileName::Mkdir(destination, perm, wxPATH_MKDIR_FULL)) {
                    result.failed.Add(destination);
                }
            }
            continue;
        }
        if (!budget.StartEntry(entry->GetCompressedSize(), entry->GetSize())) {
            wxLogError("Cannot read archive entry '%s': %s.", name, budget.GetReason());
            result.complete = false;
            result.overLimit = true;
            break;
        }
        bool opened = false;
        {
            wxLogNull quiet;
            opened = zip.OpenEntry(*entry);
        }
        if (!opened) {
            wxLogError("Cannot read archive entry '%s'.", name);
            result.complete = false;
            break;
        }
        wxLogDebug("crv::misc::ExtractZip: Filename: %s", destination);
        const wxFileName destName(destination);
        if (!wxFileName::DirExists(destName.GetPath())) {
            wxFileName::Mkdir(destName.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        ZipExisting existing = ZipExisting::WriteOver;
        const bool exists = wxFileName::Exists(destination, wxFILE_EXISTS_ANY);
        if (exists) {
            existing = handlers.onExisting ? handlers.onExisting(destination) : ZipExisting::Replace;
            if (existing == ZipExisting::Stop) {
                result.stopped = true;
                break;
            }
            if (existing == ZipExisting::Skip) {
                continue;
            }
        }
        // A unique temporary file beside the target: a broken entry never replaces or truncates a good file.
        auto out = std::make_unique<SafeSave>(destination, false);
        const CopyResult copied = prv_CopyEntry(zip, *out, budget);
        if (copied != CopyResult::Ok) {
            out.reset();
            if (copied == CopyResult::ReadFailed || copied == CopyResult::OverLimit) {
                if (copied == CopyResult::OverLimit) {
                    wxLogError("Cannot read archive entry '%s': %s.", name, budget.GetReason());
                } else {
                    wxLogError("Cannot read archive entry '%s'.", name);
                }
                result.overLimit = copied == CopyResult::OverLimit;
                result.complete = false;
                break;
            }
            // The target cannot be created: the entry is skipped.
            wxLogWarning("crv::misc::ExtractZip cannot write %s", destination);
            result.failed.Add(destination);
            continue;
        }
        if (exists && existing == ZipExisting::Replace) {
            bool removed = false;
            {
                wxLogNull quiet;
                removed = wxRemoveFile(destination);
            }
            if (!removed) {
                out.reset();
                result.failed.Add(destination);
                if (handlers.onReplaceFailed) {
                    handlers.onReplaceFailed(destination);
                } else {
                    wxLogError("Overwriting file %s failed, continuing on to next file..", destName.GetFullName());
                }
                continue;
            }
        }
        if (!out->Commit()) {
            wxLogWarning("crv::misc::ExtractZip cannot write %s", destination);
            result.failed.Add(destination);
            continue;
        }
        result.written.Add(destination);
        if (handlers.onWritten) {
            handlers.onWritten(destination);
        }
    }
    if (result.complete && !result.stopped && prv_IsDamagedAfter(zip, entries, archivePath)) {
        // A zip whose next entry header is damaged or cut off (a file that is no zip at all only gets a warning).
        wxLogError("Cannot read archive '%s': it is damaged after %d entries.", fileName, entries);
        result.complete = false;
    } else if (entries == 0) {
        wxLogWarning("crv::misc::ExtractZip '%s' holds no zip entries", fileName);
    }
    return result;
}

ZipCheckResult CheckZip(const wxString& archivePath, const wxString& nestedExtension, ZipBudget* sharedBudget)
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
        wxString rawName;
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
            prv_CheckNested(zip, rawName, result, budget);
            if (result.overLimit)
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

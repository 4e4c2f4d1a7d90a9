#pragma once
// Unpacks a zip archive into a folder, entry by entry in archive order, for the show archive and package imports.
// Entry names that would leave the folder ("..", absolute names) and symbolic links are refused.

#include "foundation/SafeSave.h"
#include "foundation/ZipBudget.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crv::misc {

// The files one import unpacks. Each waits in a temporary file beside its target until Commit, which flushes them
// all to the disk, renames each over its target, then flushes each folder once: thousands of small files cost a
// pass of flushes that find their data already written out, not two waits each. An import given up (Discard, or
// the end of the object without Commit) leaves the folders as they were: its temporary files and the folders it
// made go.
class ZipStaging {
public:
    ZipStaging() = default;
    ~ZipStaging();
    ZipStaging(const ZipStaging&) = delete;
    ZipStaging& operator=(const ZipStaging&) = delete;

    // Makes folder and the missing ones above it with perm, remembering each it made. False when it cannot.
    bool MakeFolder(const wxString& folder, int perm);
    // Takes a file written whole to its temporary name (closed here, unflushed) for its target, in place of one
    // staged for the same target before; replacing says an older file is there. False (the file dropped) when
    // it cannot be closed.
    bool Keep(std::unique_ptr<SafeSave> file, bool replacing);
    bool IsStaged(const wxString& target) const;
    // Where a staged target's bytes lie until the commit; empty when it is not staged.
    wxString StagedPath(const wxString& target) const;
    // Gives up one staged file (a package unpacked in its turn).
    void Drop(const wxString& target);
    size_t GetCount() const { return m_files.size(); }

    struct Failure {
        wxString target;
        bool replacing; // an older file was to be replaced
    };
    // Puts every staged file in place, in the order staged; the targets that could not be.
    std::vector<Failure> Commit();
    void Discard();

private:
    struct Staged {
        std::unique_ptr<SafeSave> file;
        bool replacing = false;
    };
    std::vector<Staged> m_files;
    std::map<wxString, size_t> m_index; // target -> position in m_files
    std::vector<wxString> m_madeFolders; // in the order made, each below the one before it or another's
};

// What to do with a file entry whose target file exists already.
enum class ZipExisting {
    Replace, // delete the old file, then write the entry
    WriteOver, // write the entry over the old file without deleting it first
    Skip, // leave the old file, go on with the next entry
    Stop // leave the old file and stop unpacking
};

struct ZipExtractHandlers {
    // Asked for each existing target (full path); without a handler the old file is replaced.
    std::function<ZipExisting(const wxString& target)> onExisting;
    // An old file could not be deleted; the entry is skipped (and counted as failed). Without a handler an error
    // line is logged.
    std::function<void(const wxString& target)> onReplaceFailed;
    // A file entry was unpacked whole for target (staged: its bytes lie at the staging's StagedPath until the
    // commit).
    std::function<void(const wxString& target)> onWritten;
    // Told of each entry (its name in the archive) before it is unpacked; false gives the unpacking up.
    std::function<bool(const wxString& entry)> onEntry;
    // How the log lines name the archive; empty: by its file name. A package unpacked from its temporary file
    // is named as the user knows it, by its place in the archive that brought it.
    wxString shownName;
};

struct ZipExtractResult {
    bool opened = false; // the archive file could be opened
    bool complete = true; // false when the archive could not be opened or an entry could not be read
    bool stopped = false; // a handler answered Stop
    bool cancelled = false; // onEntry gave the unpacking up
    bool overLimit = false; // an entry or the whole archive unpacked to more than the limits allow
    wxArrayString written; // full paths of the files written, in archive order
    wxArrayString refused; // entry names refused as unsafe
    // Full paths of the entries that could not be written (a name too long, a full disk, an old file that could
    // not be deleted) and were skipped; entries the handler chose to skip are not among them.
    wxArrayString failed;
};

// Unpacks every entry of archivePath into targetDir: directory entries become folders, file entries files (with
// their missing folders). Logs "Cannot open file '<name>'." when the archive cannot be opened and "Cannot read
// archive entry '<entry>'." when an entry cannot be read, which ends the unpacking; what was written stays.
// Each file is written to a temporary file first, so a broken entry never replaces a good file. A file that is
// not a zip archive unpacks nothing (with a warning) and stays complete. Entries stream to the disk under the
// limits: the entry that passes one is removed and ends the unpacking, as a bad entry does.
// An import that unpacks archives nested in the first (packages) passes one budget to each unpacking, made for
// the first archive: what a small archive may unpack to stays the same however deep its packages nest. Without
// one, the unpacking makes its own from limits.
// Given a staging, the files wait in it for the caller's commit (an entry staged already counts as existing);
// without one, what was unpacked is committed at the end (all of it given up when cancelled), and a file that
// cannot be put in place moves from written to failed.
ZipExtractResult ExtractZip(const wxString& archivePath, const wxString& targetDir,
    const ZipExtractHandlers& handlers = ZipExtractHandlers(), const ZipLimits& limits = ZipLimits(),
    ZipBudget* budget = nullptr, ZipStaging* staging = nullptr);

struct ZipCheckResult {
    bool opened = false; // the archive file could be opened
    bool complete = true; // every entry read to its end with a matching check sum
    bool overLimit = false; // the archive, nested ones included, unpacks to more than the limits allow
    std::string limitReason; // which limit, in words, when overLimit
    wxArrayString refused; // unsafe entry names; those of a nested archive as "<entry>: <inner name>"
    // The first entry that could not be read (named as refused ones are), and why: empty when the damage is in the
    // archive's directory rather than in an entry.
    wxString damagedEntry;
    wxString damage;
    size_t entries = 0; // the entries read, those of nested archives included
    bool cancelled = false; // onEntry gave the check up
    bool IsOk() const { return opened && complete && refused.IsEmpty(); }
};

// Reads the whole archive as ExtractZip would, but writes nothing into any folder: so an import can refuse an
// archive before it unpacks a single file. Entries whose extension is nestedExtension are archives themselves
// (unpacked in their turn by the caller) and are checked the same way, one level deep, against the same budget:
// the archive's own, or the one given.
// onEntry is told of each entry before it is read; false gives the check up (cancelled, not complete).
ZipCheckResult CheckZip(const wxString& archivePath, const wxString& nestedExtension = wxString(),
    ZipBudget* budget = nullptr, const std::function<bool(const wxString& entry)>& onEntry = {});

// True when a zip entry name (either separator) is relative and has no "." or ".." part, so that it stays inside
// the folder it is unpacked into.
bool IsSafeZipEntryName(const wxString& name);

} // namespace crv::misc

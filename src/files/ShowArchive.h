#pragma once
// The show archive (*.Corvanta): a zip whose entry names are paths relative to the documents folder. The writer
// adds each name once and replaces the target file only when the whole archive was written; the export of a
// whole show and the import build on it.

#include "equipment/ArchiveFunctions.h"
#include "files/ProductionInfo.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Performer;
class Prop;
class wxZipOutputStream;

namespace crv::misc {
class SafeSave;
}

// Its callers tell the user when an archive could not be written, so the safe save's own notice is kept back.
class ShowArchiveWriter {
public:
    // Opens a temporary file beside archivePath (whose folder must exist); IsOk tells whether that worked and
    // turns false at the first failed write, after which nothing more is added.
    explicit ShowArchiveWriter(const wxString& archivePath);
    // Without Finish the temporary file is removed and the target left as it was.
    ~ShowArchiveWriter();
    ShowArchiveWriter(const ShowArchiveWriter&) = delete;
    ShowArchiveWriter& operator=(const ShowArchiveWriter&) = delete;

    bool IsOk() const { return m_ok; }
    bool HasEntry(const wxString& entryName) const { return m_names.count(entryName) != 0; }
    // The name is taken before the file is read, so a name stays taken even when its file cannot be added.
    // False when the name is taken or the file cannot be read or written.
    bool AddFileOnce(const wxString& file, const wxString& entryName);
    bool AddBytesOnce(const std::string& bytes, const wxString& entryName);
    // Entry names in the order written.
    const std::vector<wxString>& GetEntries() const { return m_entries; }
    // Closes the zip and renames it over the target; false (logged) when anything failed on the way.
    bool Finish();

private:
    bool prv_Write(const void* data, size_t size, const wxString& entryName);

    wxString m_target;
    std::unique_ptr<crv::misc::SafeSave> m_save;
    std::unique_ptr<wxZipOutputStream> m_zip;
    std::set<wxString> m_names;
    std::vector<wxString> m_entries;
    bool m_ok = false;
    bool m_finished = false;
};

// A fresh folder "<user data>/TEMPSS[S...]" removed with its content when the object goes.
class ExportTempFolder {
public:
    ExportTempFolder();
    ~ExportTempFolder();
    ExportTempFolder(const ExportTempFolder&) = delete;
    ExportTempFolder& operator=(const ExportTempFolder&) = delete;
    const wxString& GetPath() const { return m_path; }
    bool IsOk() const { return !m_path.empty(); }

private:
    wxString m_path;
};

// The face pictures of props stored in one archive. The faces point at their "Props" entries while the drill is
// written into the archive; Restore, or the end of the object, gives the live props their own paths back, so a
// later save still finds the pictures. Restore before the drill is replaced: the props are the live drill's.
class PropArchiveEntries {
public:
    PropArchiveEntries() = default;
    ~PropArchiveEntries() { Restore(); }
    PropArchiveEntries(const PropArchiveEntries&) = delete;
    PropArchiveEntries& operator=(const PropArchiveEntries&) = delete;

    // Adds the performer's prop pictures (a combined prop's for each of its props); nothing for a performer
    // that carries no prop.
    void Add(ShowArchiveWriter& zip, const Performer& performer);
    void Restore();

private:
    struct Face {
        Prop* prop;
        int face;
        wxString path;
    };
    crv::misc::ArchiveEntryNames m_names;
    std::vector<Face> m_rewritten;
};

class ShowArchive {
public:
    // path with ".Corvanta" appended unless its extension is exactly "Corvanta".
    static wxString WithArchiveExtension(const wxString& path);
    // The texts the main frame shows when an export or an import has ended well.
    static wxString ExportCompleteText(const wxString& archivePath);
    static wxString ImportCompleteText(const wxString& drillPath);
    // "folder" + "/" + file name: the entry name of a file in a content folder.
    static wxString EntryName(const wxString& folder, const wxString& fileName);

    // Opens a drill into the model and the show (the main frame's Load); used for each production and to reopen
    // the drill that was open. Returns whether it was read.
    using DrillOpener = std::function<bool(const wxString& path)>;

    // Writes the archive of every production whose drill file exists, then the show file, and reopens the drill
    // that was open. False when the archive could not be written completely (the old target stays).
    static bool ExportShow(const wxString& archivePath, ProductionInfo& show, const DrillOpener& open);

    // The files one production contributes (canvas, profiles, music, uniforms), with the live model's paths
    // rewritten to the entries; exportDrill also rewrites the canvas file path. Used by both exports.
    static void AddCanvasEntries(ShowArchiveWriter& zip, const wxString& tempFolder, bool rewriteCanvasPath);
    static void AddFlagEntries(ShowArchiveWriter& zip, const std::set<std::string>& names, bool allLoaded);
    static void AddDrumSetEntries(ShowArchiveWriter& zip, const std::set<std::string>& names, bool allLoaded);
    static void AddMusicEntry(ShowArchiveWriter& zip, ProductionInfo& show, bool rewritePaths);
    static void AddUniformEntry(
        ShowArchiveWriter& zip, const std::string& modelName, const std::string& uniform, bool absolute);
    // The open drill as "Drills/<file name>" with the current segment's folder set to "Drills".
    static bool AddDrillEntry(ShowArchiveWriter& zip, ProductionInfo& show);

    struct ImportResult {
        // The archive and its uniform packages were opened and read completely, with no entry refused and every
        // entry written that the user did not choose to keep the old file for: false is an incomplete import.
        bool ok = false;
        bool cancelled = false; // the user cancelled it: nothing was imported
        wxString drillPath; // the first drill unpacked, empty when none
        std::vector<wxString> written; // every file written, in archive order
        std::vector<wxString> refused; // entries refused as unsafe
        std::vector<wxString> failed; // targets that could not be written (the entry was skipped)
        wxString problem; // why the import is incomplete, for the user; empty when it is not
    };
    // What the user is told of an incomplete import: that nothing was imported when no file was written, and why.
    static wxString ImportFailureText(const ImportResult& result);
    // Reads the whole archive first: one unsafe entry (also inside a nested uniform package) or a damaged one
    // refuses it before any file is written. Unpacks the archive into documentsFolder (asking before replacing a file
    // when ask is on; "Yes To All" stops asking, closing the question means No), unpacks nested uniform packages
    // under the same rule and answers (Yes To All holds for them, a file kept is not asked about again) and deletes
    // them, and reloads the uniform profiles. Opening the drill found and telling of an incomplete import are the
    // caller's; the safe save's own failure notices are kept back meanwhile. Once it has taken more than a moment
    // a progress window with Cancel shows; a cancelled import leaves the documents folder as it was.
    static ImportResult Import(const wxString& archivePath, const wxString& documentsFolder, bool ask);
};

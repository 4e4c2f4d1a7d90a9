#pragma once
// The drill document (*.drl): the current production segment, the performers, the canvas, the sets and the
// timeline, written from and read into the process-wide model objects, and the file operations around it.

#include "files/ProductionInfo.h"

#include <wx/string.h>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// What one read of a drill file gave.
struct DrillReadResult {
    enum Status {
        Ok, // read completely
        NewerVersion, // from a newer program: read only up to the drill version
        ArchiveError, // the archive library refused the file (bad header, damaged, too new a record)
        OtherError // anything else went wrong while reading
    };
    Status status = OtherError;
    int loadFileVersion = 0; // the drill version found in the file (0 below class version 5)
    long errorCode = 0; // the archive library's error code for ArchiveError
    wxString errorText; // the library's or the reader's text
    // The text for the user ("An Error occurred while trying to load this file" ...), empty for Ok.
    wxString message;
    bool IsOk() const { return status == Ok; }
};

class DrillDocument {
public:
    static constexpr int kDrillVersion = 30;
    static constexpr unsigned kArchiveVersion = 5;
    static constexpr float kFormatVersion = 0.9f;

    explicit DrillDocument(ProductionInfo& show)
        : m_show(show)
    {
    }

    // The drill version of the file read last.
    int GetLoadFileVersion() const { return m_loadFileVersion; }

    // The whole document as the text of a drill file.
    static std::string WriteToString(const ProductionInfo& show);
    // Writes the drill file through a temporary file renamed over the old one; false (logged, and error filled)
    // when it cannot be written, and then the old file is untouched.
    static bool WriteFile(const wxString& path, const ProductionInfo& show, wxString* error = nullptr);
    // Reads a drill file into the model and the show (the caller has reset tool, view and undo first). On failure
    // the model holds a half-read drill that the caller replaces by a new one.
    static DrillReadResult ReadFile(const wxString& path, ProductionInfo& show);
    static DrillReadResult ReadString(const std::string& bytes, ProductionInfo& show);
    // A drill file is first read in a short-lived child process (a copy of this one, with no port wired up to
    // the windows), which writes the drill back with this program's writer; that is read here, as it arrives,
    // with the performers' set data read here from the file's bytes as plain records only (a block that is
    // anything else goes to a second child). So a file crafted to corrupt memory inside the archive library, to
    // exhaust memory or to hang is refused without harm. On by default; the timeline's record slots must only
    // read and write the record (no window work).
    static void SetTrialReadEnabled(bool enabled);
    // Reads only the production segment a drill file stores; false for a newer or unreadable file. A file of class
    // version 0 stores none and leaves the segment as it was.
    static bool ReadSegment(const wxString& path, ProductionSegment& segment);
    // Names the reading process's jobs of a drill, a segment and the performers' blocks.
    static void RegisterReadingJobs();

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    // The reading child's streamed reply writes the drill as this class does.
    friend class DrillDocumentStream;

    static void prv_Write(std::ostream& out, const ProductionInfo& show);
    // The same bytes in this process's own memory, read when the child began (a failure to read them then).
    using OwnCopy = std::function<std::optional<DrillReadResult>(std::string_view& copy)>;
    // The read of bytes that passed the check: in the isolated child, or with readDirect when isolation is off;
    // refused when no child can be started.
    // dropCopy, unless empty, gives back the memory of the copy ownCopy made once nothing needs it any more.
    static DrillReadResult prv_ReadChecked(std::string_view bytes, const OwnCopy& ownCopy, ProductionInfo& show,
        const std::function<DrillReadResult()>& readDirect, const std::function<void()>& dropCopy = {},
        int inputFd = -1);
    // Reads what this program wrote; the stream form leaves the failure's logging to its caller.
    static DrillReadResult prv_ReadTrusted(std::string_view bytes, ProductionInfo& show, bool mergeSegment);
    static DrillReadResult prv_ReadTrusted(std::istream& in, ProductionInfo& show, bool mergeSegment);

    ProductionInfo& m_show;
    int m_loadFileVersion = 0;
    bool m_mergeSegment = true; // false when re-reading a file that stored no segment
    // False in the reading child: the checks and fix-ups after the records (orphaned set data, form names) are
    // made by the read of its reply here, as a direct read makes them.
    bool m_fixUps = true;
};

BOOST_CLASS_VERSION(DrillDocument, 5)
BOOST_CLASS_TRACKING(DrillDocument, boost::serialization::track_never)

#pragma once
// What the program keeps about its own runs: the closed-properly flag, the log choices and numbering,
// the operative flag and the recently opened drills.

#include "foundation/ArchiveTypes.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>
#include <cstdint>
#include <vector>
#include <wx/string.h>

class AdministrationSettings {
public:
    static constexpr unsigned kArchiveVersion = 3;

    static constexpr size_t kMaxRecentDrills = 10;
    static constexpr int kLogFileCount = 4;

    bool GetClosedProperly() const { return _closedProperly; }
    void SetClosedProperly(bool value) { _closedProperly = value; }
    bool GetSendLogs() const { return _sendLogs; }
    void SetSendLogs(bool value) { _sendLogs = value; }
    bool GetAskToSendLog() const { return _askToSendLog; }
    void SetAskToSendLog(bool value) { _askToSendLog = value; }
    bool IsOperative() const { return _operative; }
    void SetOperative(bool value) { _operative = value; }

    uint16_t GetLogIndex() const { return _logIndex; }
    // Adds 1; anything outside 1 to 4 afterwards becomes 1.
    void AdvanceLogIndex();
    static wxString MakeLogFileName(int number);
    wxString GetLogFileName(bool advance);
    // With rotate set, first renames log 3 to 4, 2 to 3 and 1 to 2; returns the path of log 1.
    static wxString GetCurrentLogFilePath(bool rotate);
    // Advances the index and returns the path of that log.
    wxString GetNextLogFilePath();

    // Records the drill as the newest recent drill (never the autosave file; at most ten, no duplicates).
    void SetLastOpenedDrill(const wxString& path);
    // The n-th newest path (0 = newest), or an empty text.
    wxString GetRecentDrill(size_t n) const;
    // The newest recent drill whose file exists, or an empty text.
    wxString GetLastExistingDrill() const;
    const std::vector<wxString>& GetRecentDrills() const { return _recentDrills; }

    bool operator==(const AdministrationSettings& o) const;

    // Record (version a): send logs, ask to send; closed properly and log index (a >= 1);
    // operative (a >= 2); recent drills (a >= 3).
    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        // A newer record would be read out of step: refuse it.
        if (Archive::is_loading::value && version > kArchiveVersion)
            throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
        ar& _sendLogs;
        ar& _askToSendLog;
        if (version >= 1) {
            ar& _closedProperly;
            ar& _logIndex;
        }
        if (version >= 2)
            ar& _operative;
        if (version >= 3)
            ar& _recentDrills;
    }

private:
    static wxString prv_LogFilePath(int number);

    bool _closedProperly = true;
    bool _sendLogs = false;
    bool _askToSendLog = true;
    uint16_t _logIndex = 1;
    bool _operative = false;
    std::vector<wxString> _recentDrills;
};

BOOST_CLASS_VERSION(AdministrationSettings, AdministrationSettings::kArchiveVersion)
BOOST_CLASS_TRACKING(AdministrationSettings, boost::serialization::track_never)

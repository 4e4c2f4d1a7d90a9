#pragma once
// The log target that writes every message passing the level filter into the run's log file, unbuffered,
// so the log of a run that crashes holds every line written before the crash.

#include "foundation/StatusLines.h"

#include <ostream>
#include <wx/log.h>
#include <wx/string.h>

class wxFileOutputStream;

class CorvantaLog : public wxLogStream, public crv::misc::StatusLinesTarget {
public:
    // The stream is not owned. Lines come many to a second: each second's time stamp is made once.
    explicit CorvantaLog(std::ostream* stream);

    // The lines as DoLogRecord writes each, gathered and written to the stream at once; the last goes through the
    // toolkit as any line does, so its count of repeated lines goes on from there.
    void LogStatusLines(const std::vector<wxString>& lines, const wxLogRecordInfo& info) override;

protected:
    // Every level goes to the stream, none to the debugger output.
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override;

private:
    bool m_gathering = false;
    // The formatter this target set, which owns it: nothing sets another.
    wxLogFormatter* const m_stamps;
};

namespace crv {

// Installs a CorvantaLog over the streams, switches on repetition counting and writes the start banner and
// the level test lines. A stream that is not usable leaves the current log target in place.
// Returns whether the target was installed.
bool InitCorvantaLogging(wxFileOutputStream* file, std::ostream* stream, const wxString& version);

} // namespace crv

#pragma once
// The log target that writes every message passing the level filter into the run's log file, unbuffered,
// so the log of a run that crashes holds every line written before the crash.

#include <ostream>
#include <wx/log.h>
#include <wx/string.h>

class wxFileOutputStream;

class CorvantaLog : public wxLogStream {
public:
    // The stream is not owned.
    explicit CorvantaLog(std::ostream* stream);

protected:
    // Every level goes to the stream, none to the debugger output.
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override;
};

namespace crv {

// Installs a CorvantaLog over the streams, switches on repetition counting and writes the start banner and
// the level test lines. A stream that is not usable leaves the current log target in place.
// Returns whether the target was installed.
bool InitCorvantaLogging(wxFileOutputStream* file, std::ostream* stream, const wxString& version);

} // namespace crv

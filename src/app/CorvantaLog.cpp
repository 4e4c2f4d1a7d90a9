#include "app/CorvantaLog.h"

#include "foundation/MiscPaths.h"

#include <wx/datetime.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <mutex>
#include <sstream>

#include <sys/utsname.h>

namespace {

// The toolkit formats the time of every line anew; lines come many to a second.
class SecondsFormatter : public wxLogFormatter {
protected:
    wxString FormatTimeMS(wxLongLong_t msec) const override
    {
        const wxString& format = wxLog::GetTimestamp();
        // A stamp finer than seconds changes with every line.
        if (format.Contains("%l"))
            return wxLogFormatter::FormatTimeMS(msec);
        const wxLongLong_t second = msec / 1000;
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (second != m_second || format != m_format) {
            m_stamp = wxLogFormatter::FormatTimeMS(msec);
            m_second = second;
            m_format = format;
        }
        return m_stamp;
    }

private:
    mutable std::mutex m_mutex;
    mutable wxLongLong_t m_second = -1;
    mutable wxString m_format;
    mutable wxString m_stamp;
};

} // namespace

CorvantaLog::CorvantaLog(std::ostream* stream)
    : wxLogStream(stream)
    , m_stamps(new SecondsFormatter)
{
    delete SetFormatter(m_stamps);
}

void CorvantaLog::DoLogTextAtLevel(wxLogLevel /*level*/, const wxString& msg)
{
    DoLogText(msg);
    if (m_ostr && !m_gathering)
        m_ostr->flush();
}

void CorvantaLog::LogStatusLines(const std::vector<wxString>& lines, const wxLogRecordInfo& info)
{
    if (lines.empty())
        return;
    if (m_ostr && lines.size() > 1) {
        // What the toolkit would tell of a line repeated before these comes first, as before any other line.
        LogLastRepeatIfNeeded();
        std::ostringstream gathered;
        std::ostream* const stream = m_ostr;
        m_ostr = &gathered;
        m_gathering = true;
        // The lines share their record, so their stamp: the formatter makes the text before each line once.
        const wxString prefix = m_stamps->Format(wxLOG_Status, wxString(), info);
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            DoLogText(prefix + lines[i]);
        m_gathering = false;
        m_ostr = stream;
        const std::string text = gathered.str();
        m_ostr->write(text.data(), static_cast<std::streamsize>(text.size()));
        m_ostr->flush();
    }
    wxLog::OnLog(wxLOG_Status, lines.back(), info);
}

namespace {
// The text of "uname -s -r -m", which the toolkit's description starts a shell and a process for, read from the
// kernel itself: start-up does not wait for two processes to run.
wxString OsDescription()
{
    utsname names {};
    if (uname(&names) != 0)
        return wxGetOsDescription();
    return wxString::Format("%s %s %s", names.sysname, names.release, names.machine);
}
} // namespace

namespace crv {

bool InitCorvantaLogging(wxFileOutputStream* file, std::ostream* stream, const wxString& version)
{
    crv::misc::GetCrvDocumentsDir(true);
    if (!file || !file->IsOk()) {
        wxLogWarning("creating log outputfile stream failed.");
        return false;
    }
    if (!stream || stream->fail()) {
        wxLogWarning("creating log output stream failed.");
        return false;
    }
    // The target replaced is set aside, not deleted: whoever installed it still owns it.
    wxLog::SetActiveTarget(new CorvantaLog(stream));
    wxLog::SetRepetitionCounting(true);

    wxLogStatus("Corvanta drill design, by the Corvanta developers");
    wxLogStatus("Web: the Corvanta project");
    wxLogStatus("Contact: the Corvanta developers");
    wxLogStatus("Starting Corvanta Logging...");
    wxLogStatus("Date is %s", wxDateTime::Now().Format("%c"));
    wxLogStatus("Corvanta Version: %s", version);
    wxLogStatus("on computer running %s", OsDescription());

    wxLogWarning("Corvanta Warning Test.");
    wxLogError("Corvanta Error Test.");
    wxLogDebug("Corvanta Log Debug Test.");
    wxLogStatus("Corvanta Log Status Test.");
    return true;
}

} // namespace crv

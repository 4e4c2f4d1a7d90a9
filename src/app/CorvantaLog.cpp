#include "app/CorvantaLog.h"

#include "foundation/MiscPaths.h"

#include <wx/datetime.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

CorvantaLog::CorvantaLog(std::ostream* stream)
    : wxLogStream(stream)
{
}

void CorvantaLog::DoLogTextAtLevel(wxLogLevel /*level*/, const wxString& msg)
{
    DoLogText(msg);
    if (m_ostr)
        m_ostr->flush();
}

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
    wxLogStatus("on computer running %s", wxGetOsDescription());

    wxLogWarning("Corvanta Warning Test.");
    wxLogError("Corvanta Error Test.");
    wxLogDebug("Corvanta Log Debug Test.");
    wxLogStatus("Corvanta Log Status Test.");
    return true;
}

} // namespace crv

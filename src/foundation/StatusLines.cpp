#include "foundation/StatusLines.h"

#include <wx/thread.h>

namespace crv::misc {

void LogStatusLines(const std::vector<wxString>& lines, const wxLogRecordInfo& info)
{
    if (lines.empty() || !wxLog::IsLevelEnabled(wxLOG_Status, info.component))
        return;
    // Other threads' lines wait in the toolkit's buffer for the main thread.
    if (wxThread::IsMain())
        if (auto* target = dynamic_cast<StatusLinesTarget*>(wxLog::GetActiveTarget())) {
            target->LogStatusLines(lines, info);
            return;
        }
    for (const wxString& line : lines)
        wxLog::OnLog(wxLOG_Status, line, info);
}

} // namespace crv::misc

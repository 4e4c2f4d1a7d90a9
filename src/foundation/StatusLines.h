#pragma once
// Status lines logged together, as a drill's open logs one for each performer. A log target that can take them at
// once (the program's own) writes them as it writes lines one by one, with one write for all of them; any other
// target is given them one by one. Either way every line is out before the call returns.

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

namespace crv::misc {

class StatusLinesTarget {
public:
    virtual ~StatusLinesTarget() = default;
    // The lines, in order, with the same record information; called on the main thread only.
    virtual void LogStatusLines(const std::vector<wxString>& lines, const wxLogRecordInfo& info) = 0;
};

void LogStatusLines(const std::vector<wxString>& lines, const wxLogRecordInfo& info);

} // namespace crv::misc

#pragma once
// The tests' one log recorder: from its making to its end it is the active log target with every level let
// through, and it keeps each line as logged (no time stamp, no level prefix) with its level, down to keepUpTo.

#include <wx/log.h>

#include <string>
#include <vector>

namespace crvtest {

class LogRecorder : public wxLog {
public:
    struct Line {
        wxLogLevel level;
        std::string text;
    };

    explicit LogRecorder(wxLogLevel keepUpTo = wxLOG_Max)
        : m_keepUpTo(keepUpTo)
        , m_previous(wxLog::SetActiveTarget(this))
        , m_previousLevel(wxLog::GetLogLevel())
        , m_previousVerbose(wxLog::GetVerbose())
    {
        wxLog::SetLogLevel(wxLOG_Max);
        wxLog::SetVerbose(true);
    }
    ~LogRecorder() override
    {
        wxLog::SetActiveTarget(m_previous);
        wxLog::SetLogLevel(m_previousLevel);
        wxLog::SetVerbose(m_previousVerbose);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<Line> lines;

    // Lines holding part, at `level` or a more severe one (wxLOG_Max: at any level).
    int Count(const std::string& part, wxLogLevel level = wxLOG_Max) const
    {
        int n = 0;
        for (const Line& line : lines)
            n += line.level <= level && line.text.find(part) != std::string::npos;
        return n;
    }
    // Whether a line of exactly this level holds part.
    bool Has(wxLogLevel level, const std::string& part) const
    {
        for (const Line& line : lines)
            if (line.level == level && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Whether a line of any level holds part.
    bool Has(const std::string& part) const { return Count(part) > 0; }
    // Whether a line of any level (or of exactly this level) starts with start.
    bool HasStarting(const std::string& start) const
    {
        for (const Line& line : lines)
            if (line.text.rfind(start, 0) == 0)
                return true;
        return false;
    }
    bool HasStarting(wxLogLevel level, const std::string& start) const
    {
        for (const Line& line : lines)
            if (line.level == level && line.text.rfind(start, 0) == 0)
                return true;
        return false;
    }
    // The texts of the lines of exactly this level.
    std::vector<wxString> At(wxLogLevel level) const
    {
        std::vector<wxString> out;
        for (const Line& line : lines)
            if (line.level == level)
                out.push_back(wxString::FromUTF8(line.text));
        return out;
    }
    // Every line (or those of exactly this level), each ended by a newline.
    std::string Text() const
    {
        std::string text;
        for (const Line& line : lines)
            text += line.text + "\n";
        return text;
    }
    std::string TextAt(wxLogLevel level) const
    {
        std::string text;
        for (const Line& line : lines)
            if (line.level == level)
                text += line.text + "\n";
        return text;
    }
    void Clear() { lines.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= m_keepUpTo)
            lines.push_back({ level, msg.utf8_string() });
    }

private:
    wxLogLevel m_keepUpTo;
    wxLog* m_previous;
    wxLogLevel m_previousLevel;
    bool m_previousVerbose;
};

} // namespace crvtest

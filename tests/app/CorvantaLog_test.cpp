#include "app/CorvantaLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <vector>
#include <wx/datetime.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace {

// Installs the program's log target over a string stream for one test, at the program's level.
class LogCapture {
public:
    LogCapture()
        : _target(&_out)
    {
        _previous = wxLog::SetActiveTarget(&_target);
        _level = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Info);
        wxLog::SetRepetitionCounting(true);
    }
    ~LogCapture()
    {
        wxLog::FlushActive();
        wxLog::SetRepetitionCounting(false);
        wxLog::SetLogLevel(_level);
        wxLog::SetActiveTarget(_previous);
    }
    std::string Text()
    {
        wxLog::FlushActive();
        return _out.str();
    }

private:
    std::ostringstream _out;
    CorvantaLog _target;
    wxLog* _previous;
    wxLogLevel _level;
};

} // namespace

TEST(CorvantaLog, LineFormatsAndLevelFilter)
{
    LogCapture capture;
    wxLogError("Bezier::MoveNode broken");
    wxLogWarning("Careful");
    wxLogStatus("Corvanta::OnInit Done");
    wxLogDebug("never written");
    wxLogMessage("ends with a line feed\n");
    const std::string text = capture.Text();
    EXPECT_TRUE(std::regex_search(text, std::regex("^\\d\\d:\\d\\d:\\d\\d: Error: Bezier::MoveNode broken\n")));
    EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d\\d:\\d\\d:\\d\\d: Warning: Careful\n")));
    EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d\\d:\\d\\d:\\d\\d: Corvanta::OnInit Done\n")));
    EXPECT_EQ(text.find("never written"), std::string::npos);
    EXPECT_NE(text.find("ends with a line feed\n"), std::string::npos);
    EXPECT_EQ(text.find("ends with a line feed\n\n"), std::string::npos) << "no second line feed";
}

TEST(CorvantaLog, NonAsciiAndRepetitions)
{
    LogCapture capture;
    wxLogMessage(wxString::FromUTF8("Performer Zoë plays 小号"));
    for (int i = 0; i < 3; ++i)
        wxLogMessage("same");
    wxLogMessage("different");
    const std::string text = capture.Text();
    EXPECT_NE(text.find("Performer Zoë plays 小号"), std::string::npos);
    EXPECT_EQ(text.find("same\n"), text.rfind("same\n")) << "repeats are counted, not written";
    EXPECT_NE(text.find("The previous message repeated 2 times."), std::string::npos);
    EXPECT_LT(text.find("repeated 2 times"), text.find("different"));
}

TEST(CorvantaLog, StartBannerAndTestLines)
{
    std::ostringstream out;
    wxFileOutputStream file(wxString("/dev/null"));
    wxLog* previous = wxLog::GetActiveTarget();
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Info);
    ASSERT_TRUE(crv::InitCorvantaLogging(&file, &out, "2.0.04"));
    wxLog::FlushActive();
    delete wxLog::SetActiveTarget(previous);
    wxLog::SetRepetitionCounting(false);
    wxLog::SetLogLevel(level);

    const std::string text = out.str();
    EXPECT_NE(text.find("Starting Corvanta Logging..."), std::string::npos);
    EXPECT_NE(text.find("Corvanta Version: 2.0.04"), std::string::npos);
    // The system's own description, word for word.
    const std::string system = ("on computer running " + wxGetOsDescription() + "\n").ToStdString();
    EXPECT_NE(text.find(system), std::string::npos) << text;
    EXPECT_NE(text.find("Warning: Corvanta Warning Test."), std::string::npos);
    EXPECT_NE(text.find("Error: Corvanta Error Test."), std::string::npos);
    EXPECT_NE(text.find("Corvanta Log Status Test."), std::string::npos);
    EXPECT_EQ(text.find("Corvanta Log Debug Test."), std::string::npos);
    EXPECT_LT(text.find("Corvanta Warning Test."), text.find("Corvanta Error Test."));
}

TEST(CorvantaLog, UnusableFileLeavesTheTargetInPlace)
{
    std::ostringstream out;
    wxLogNull quiet;
    wxFileOutputStream file(wxString("/nonexistent-folder/CorvantaLog_1.log"));
    wxLog* before = wxLog::GetActiveTarget();
    EXPECT_FALSE(crv::InitCorvantaLogging(&file, &out, "2.0.04"));
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    EXPECT_TRUE(out.str().empty());
}

// Status lines logged together read as the same lines logged one by one: the same stamps and texts, a count of
// a repeated line before them first, and a repeat of their last line after them still counted.
TEST(CorvantaLog, StatusLinesTogetherAreTheLinesOneByOne)
{
    const std::vector<wxString> lines
        = { "Checking Orphaned Sets for performer: 0, Zoë", "Checking Orphaned Sets for performer: 1, Ann", "last" };
    wxLogRecordInfo info(__FILE__, __LINE__, __func__, wxLOG_COMPONENT);
    // A second that is not now, and one after it: each line's stamp is its own second's.
    info.timestampMS = 1700000000000 + 500;
    wxLogRecordInfo later = info;
    later.timestampMS += 1000;
    const auto logAround = [&](const std::function<void()>& logLines) {
        LogCapture capture;
        wxLog::OnLog(wxLOG_Status, "before", info);
        wxLog::OnLog(wxLOG_Status, "before", info);
        logLines();
        wxLog::OnLog(wxLOG_Status, "last", info);
        wxLog::OnLog(wxLOG_Status, "after", later);
        return capture.Text();
    };
    const std::string oneByOne = logAround([&] {
        for (const wxString& line : lines)
            wxLog::OnLog(wxLOG_Status, line, info);
    });
    const std::string together = logAround([&] { crv::misc::LogStatusLines(lines, info); });
    EXPECT_EQ(together, oneByOne);
    EXPECT_NE(oneByOne.find("The previous message repeated once."), std::string::npos) << oneByOne;
    const std::string stamp = wxDateTime(wxLongLong(info.timestampMS)).Format(wxLog::GetTimestamp()).ToStdString();
    const std::string laterStamp
        = wxDateTime(wxLongLong(later.timestampMS)).Format(wxLog::GetTimestamp()).ToStdString();
    EXPECT_NE(oneByOne.find(stamp + ": Checking Orphaned Sets for performer: 1, Ann\n"), std::string::npos) << oneByOne;
    EXPECT_NE(oneByOne.find(laterStamp + ": after\n"), std::string::npos) << oneByOne;
}

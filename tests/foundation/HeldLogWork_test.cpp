#include "foundation/HeldLogWork.h"

#include "support/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Texts(const crvtest::LogRecorder& log)
{
    std::vector<std::string> texts;
    for (const auto& line : log.lines)
        texts.push_back(std::to_string(line.level) + " " + line.text);
    return texts;
}

std::string Line(wxLogLevel level, const std::string& text)
{
    return std::to_string(level) + " " + text;
}

} // namespace

// The work's messages reach the log only when waited for, in their order and at their levels, and a message
// logged here meanwhile comes before them; a repeated message is told as the program's log tells it.
TEST(HeldLogWork, MessagesComeInTheirOrderWhenWaitedFor)
{
    crvtest::LogRecorder log;
    const bool counting = wxLog::GetRepetitionCounting();
    wxLog::SetRepetitionCounting(true);
    std::atomic<bool> done { false };
    std::thread::id worker;
    crv::HeldLogWork work([&] {
        worker = std::this_thread::get_id();
        wxLogDebug("first %d", 1);
        wxLogWarning("second");
        wxLogStatus("again");
        wxLogStatus("again");
        wxLogError("last");
        done = true;
    });
    while (!done)
        std::this_thread::yield();
    wxLogStatus("here");
    EXPECT_EQ(Texts(log), std::vector<std::string> { Line(wxLOG_Status, "here") });
    work.Wait();
    EXPECT_NE(worker, std::this_thread::get_id());
    const std::vector<std::string> expected { Line(wxLOG_Status, "here"), Line(wxLOG_Debug, "first 1"),
        Line(wxLOG_Warning, "second"), Line(wxLOG_Status, "again"),
        Line(wxLOG_Status, "The previous message repeated once."), Line(wxLOG_Error, "last") };
    EXPECT_EQ(Texts(log), expected);
    work.Wait();
    EXPECT_EQ(Texts(log), expected) << "a second wait logs nothing again";
    wxLog::SetRepetitionCounting(counting);
}

// The toolkit counts repeats of the last message for the whole program: a message the GUI thread repeated
// before the work logs is told in the GUI thread's place, and the work's own message, even one of the same
// text, is not taken for a repeat of the GUI thread's.
TEST(HeldLogWork, RepeatsOfTheCallersMessagesStayInTheirPlace)
{
    struct Case {
        const char* name;
        const char* workText;
        std::vector<std::string> expected;
    };
    const std::string repeated = "The previous message repeated once.";
    const std::vector<Case> cases {
        { "another text", "work", { "gui", repeated, "later", "work" } },
        { "the same text", "gui", { "gui", repeated, "later", "gui" } },
    };
    const bool counting = wxLog::GetRepetitionCounting();
    wxLog::SetRepetitionCounting(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        {
            crvtest::LogRecorder log;
            wxLogStatus("gui");
            wxLogStatus("gui");
            std::promise<void> logged;
            crv::HeldLogWork work([&, text = std::string(c.workText)] {
                wxLogStatus("%s", text);
                logged.set_value();
            });
            logged.get_future().wait();
            wxLogStatus("later");
            work.Wait();
            for (const auto& line : log.lines)
                texts.push_back(line.text);
        }
        EXPECT_EQ(texts, c.expected);
    }
    wxLog::SetRepetitionCounting(counting);
}

// A failing work still has its messages told, then its exception reaches the caller that waits.
TEST(HeldLogWork, AFailureComesAfterItsMessages)
{
    crvtest::LogRecorder log;
    crv::HeldLogWork work([] {
        wxLogStatus("before the failure");
        throw std::runtime_error("disk gone");
    });
    EXPECT_THROW(work.Wait(), std::runtime_error);
    EXPECT_EQ(Texts(log), std::vector<std::string> { Line(wxLOG_Status, "before the failure") });
}

// Work no one waits for is finished and told when it goes.
TEST(HeldLogWork, WorkNotWaitedForIsToldAsItGoes)
{
    crvtest::LogRecorder log;
    {
        crv::HeldLogWork work([] { wxLogStatus("unwaited"); });
    }
    EXPECT_EQ(Texts(log), std::vector<std::string> { Line(wxLOG_Status, "unwaited") });
}

// The timeline strip on the real pane in the main window: what it draws, where a press moves the drill, and that
// every drag of a flag or a range end is one undo step that puts the drill back byte for byte.

#include "files/DrillDocument.h"
#include "foundation/Codes.h"
#include "foundation/MiscFiles.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/RunUntil.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTallies.h"
#include "model/PerformanceEventTally.h"
#include "model/Performer.h"
#include "model/PerformerFocus.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "motion/CountEvent.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineModel.h"
#include "timeline/ZoomButton.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

crv::TimelineModel& Model()
{
    return crv::TimelineModel::GetInstance();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

class TimelineStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
        pane = PanelTimeline::GetCurrent();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(frame->GetTimelinePane(), pane);
        strip = pane->GetStrip();
        // Three sets of 8 counts at 120 (20 pixels a count at zoom 0.5); set 2 split into subsets at count 4.
        Sets().SetCountsForSet(1, 8);
        Sets().SetTempo(120.0f, 1);
        Sets().AddNewSet(8, -1, false, true);
        Sets().AddNewSet(8, -1, false, true);
        Sets().SetTempo(120.0f, 2);
        Sets().SetTempo(120.0f, 3);
        Sets().SplitSubsetAtCount(2, 4);
        Sets().SetCurrentSetAndCount(1, 0);
        // The model is the process's: start every test from a new drill's timeline.
        Model().Reset();
        Model().CalculateSetAndCount();
        UndoSingleton::GetInstance().Clear();
        frametest::HandleQueuedEvents();
    }
    void TearDown() override
    {
        Model().LockTimeline(true);
        Model().SetSnapToCount(false);
        frametest::CloseMainWindow(frame);
    }
    void Mouse(wxEventType type, int x, int y, bool left = true, bool right = false)
    {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = left;
        event.m_rightDown = right;
        event.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(event);
    }
    void Drag(int x0, int y, int x1)
    {
        Mouse(wxEVT_LEFT_DOWN, x0, y);
        for (int step = 1; step <= 4; ++step)
            Mouse(wxEVT_MOTION, x0 + (x1 - x0) * step / 4, y);
        Mouse(wxEVT_LEFT_UP, x1, y, false);
    }
    // The drill as its file carries it (sets, performers, the timeline record with its length as a paint leaves
    // it), taken at one moment: where the drill stands is no part of what an undo step puts back.
    static std::string DrillRecord()
    {
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        const int count = Sets().GetCurrentCount();
        std::vector<int> currentSubsets;
        for (const auto& s : Sets().GetSets()) {
            currentSubsets.push_back(s->GetCurrentSubsetIndex());
            s->SetCurrentSubset(0);
        }
        Sets().SetCurrentSetAndCount(1, 0);
        Model().CalculateSetAndCount();
        Model().GetContentWidth();
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            Sets().SaveToArchive(ar);
            PerformerListSingleton::GetInstance().SaveToArchive(ar);
            Model().SaveRecord(ar);
        }
        for (size_t i = 0; i < currentSubsets.size(); ++i)
            Sets().GetSets()[i]->SetCurrentSubset(currentSubsets[i]);
        Sets().SetCurrentSubsetAndCount(set, subset, Sets().GetCountInSubset(set, count));
        Model().CalculateSetAndCount();
        return out.str();
    }
    wxImage Paint()
    {
        wxBitmap buffer;
        strip->PaintTo(buffer);
        return buffer.ConvertToImage();
    }
    int CountX(int set, int count) const
    {
        return Model().GetCountPositions().at(Sets().GetStartCountOfSet(set) + count);
    }

    DrillFrame* frame = nullptr;
    PanelTimeline* pane = nullptr;
    Timeline* strip = nullptr;
};

TEST_F(TimelineStripTest, ShowsSetsSubsetsCountsRulerAndMarker)
{
    const auto& flags = Model().GetSubsetPositions();
    ASSERT_EQ(flags.size(), 4u);
    Model().LockTimeline(false);
    const wxImage image = Paint();
    // Red set flags, a blue subset flag, each filled right of its label.
    EXPECT_EQ(At(image, Model().GetFlagX(1, 0, 0) + 19, 22), wxColour(179, 0, 0));
    EXPECT_EQ(At(image, Model().GetFlagX(2, 0, 1) + 19, 22), wxColour(179, 0, 0));
    EXPECT_EQ(At(image, Model().GetFlagX(2, 1, 2) + 19, 24), wxColour(46, 46, 255));
    // A tick under every count at zoom 0.5.
    for (int count = 1; count < 8; ++count)
        EXPECT_TRUE(Dark(image, CountX(1, count), 29)) << count;
    // The ruler's :00 tick at the scroll offset, and the marker's triangle over the current count.
    EXPECT_TRUE(Dark(image, Model().GetScrollOffset(), 7));
    const int marker = Model().GetPositionMarker().x + 5;
    EXPECT_EQ(At(image, marker, 31), *wxBLACK);

    // Locked, the range markers show: the playback range's end image right of its count.
    Model().LockTimeline(true);
    const wxRect end = Model().GetPlaybackRange().GetEndPosition()->markerRect;
    const wxImage locked = Paint();
    bool green = false;
    for (int x = end.x; x < end.x + end.width; ++x)
        for (int y = end.y; y < end.y + end.height; ++y)
            green = green || (locked.GetGreen(x, y) > 120 && locked.GetRed(x, y) < 100);
    EXPECT_TRUE(green) << end.x << "," << end.y;

    if (const char* shot = std::getenv("CORVANTA_TIMELINE_SHOT")) {
        Sets().SetCurrentSetAndCount(2, 3);
        Model().CalculateSetAndCount();
        frame->Raise();
        frame->Update();
        frametest::HandleQueuedEvents();
        const wxString command = wxString::Format("import -display %s -window root %s", wxGetenv("DISPLAY"), shot);
        EXPECT_EQ(std::system(command.mb_str()), 0);
    }
}

TEST_F(TimelineStripTest, ClickingACountMovesTheDrillThere)
{
    const struct {
        int set;
        int count;
    } cases[] = { { 1, 3 }, { 2, 2 }, { 2, 6 }, { 3, 1 } };
    for (const auto& c : cases) {
        const int x = c.set == 3 ? Model().GetSetPositions()[2] : CountX(c.set, c.count);
        Mouse(wxEVT_LEFT_DOWN, x, 30);
        Mouse(wxEVT_LEFT_UP, x, 30, false);
        EXPECT_EQ(Sets().GetCurrentSet(), c.set) << c.set << "/" << c.count;
        EXPECT_EQ(Sets().GetCurrentCount(), c.set == 3 ? 0 : c.count) << c.set << "/" << c.count;
        // The marker follows the drill onto the pressed count (the last set has no counts: its flag's place).
        const int markerX = c.set == 3 ? Model().GetCountPositions().back() : x;
        EXPECT_EQ(Model().GetPositionMarker().x + 5, markerX) << c.set << "/" << c.count;
    }
    // A press in the subset or event rows is no move.
    Mouse(wxEVT_LEFT_DOWN, CountX(1, 2), 80);
    Mouse(wxEVT_LEFT_UP, CountX(1, 2), 80, false);
    EXPECT_EQ(Sets().GetCurrentSet(), 3);
}

TEST_F(TimelineStripTest, PositionPopupShowsOnAPressAndHidesOnItsTimer)
{
    wxStopWatch shown;
    Mouse(wxEVT_LEFT_DOWN, CountX(1, 4), 30);
    Mouse(wxEVT_LEFT_UP, CountX(1, 4), 30, false);
    ASSERT_TRUE(strip->IsPopupShown());
    // Its timer hides it, never before its 500 ms (a loaded machine only makes that later).
    while (strip->IsPopupShown() && shown.Time() < 20000) {
        wxTheApp->Yield();
        wxMilliSleep(5);
    }
    EXPECT_FALSE(strip->IsPopupShown());
    EXPECT_GE(shown.Time(), 490) << "hidden before its time";
}

// A double click on a playback marker toggles that end's lock; elsewhere in the time row it moves the drill and
// starts the playback range at the subset found there.
TEST_F(TimelineStripTest, DoubleClickLocksAMarkerOrStartsThePlaybackRangeThere)
{
    const wxRect start = Model().GetPlaybackRange().GetStartPosition()->markerRect;
    const bool locked = Model().GetPlaybackRangeLock(0);
    Mouse(wxEVT_LEFT_DCLICK, start.x + 8, start.y + 4);
    EXPECT_NE(Model().GetPlaybackRangeLock(0), locked);
    Mouse(wxEVT_LEFT_DCLICK, start.x + 8, start.y + 4);
    EXPECT_EQ(Model().GetPlaybackRangeLock(0), locked);

    Mouse(wxEVT_LEFT_DCLICK, CountX(2, 6), 30);
    EXPECT_EQ(Sets().GetCurrentSet(), 2);
    EXPECT_EQ(Sets().GetCurrentCount(), 6);
    const CountPosition begin = Model().GetPlaybackRange().GetStart();
    EXPECT_EQ(begin.GetSet(), 2);
    EXPECT_EQ(begin.GetSubset(), 1);
    EXPECT_GT(Model().GetPlaybackRange().GetEnd(), begin);
}

// A press in the subset row asks the pane for the focus pop-up of the subset under it: upper half primary.
TEST_F(TimelineStripTest, SubsetRowPressAsksForTheFocusOfThatSubset)
{
    std::vector<std::pair<int, const PerformerFocus*>> asked;
    pane->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        asked.emplace_back(event.GetId(), static_cast<const PerformerFocus*>(event.GetClientData()));
    });
    const auto& flags = Model().GetSubsetPositions();
    Mouse(wxEVT_LEFT_DOWN, (flags[2] + flags[3]) / 2, 40);
    Mouse(wxEVT_LEFT_DOWN, (flags[0] + flags[1]) / 2, 60);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, PerformerFocus::kPrimaryButton);
    EXPECT_EQ(asked[0].second, &Sets().GetSubset(2, 1)->GetFocus());
    EXPECT_EQ(asked[1].first, PerformerFocus::kSecondaryButton);
    EXPECT_EQ(asked[1].second, &Sets().GetSubset(1, 0)->GetFocus());
    EXPECT_EQ(Sets().GetCurrentSet(), 1) << "the drill does not move";
}

// After deleting sets, a count range that ran into them still paints and takes presses.
TEST_F(TimelineStripTest, DeletedSetsLeaveNoStaleIndexInThePaintOrThePresses)
{
    CountRange& tools = Model().GetCountRange();
    tools.SetStart(CountPosition(2, 6, 1));
    tools.SetEnd(CountPosition(3, 7, 0));
    Model().ApplyCountRange();
    Sets().SetCurrentSetAndCount(1, 0);
    Sets().DeleteSet(3);
    Sets().DeleteSet(2);
    ASSERT_EQ(Sets().GetNumberOfSets(), 1);
    Model().CalculateSetAndCount();
    Paint();
    for (const int x : { -50, 0, 25, 400, 5000 }) {
        Mouse(wxEVT_LEFT_DOWN, x, 30);
        Mouse(wxEVT_MOTION, x + 10, 30);
        Mouse(wxEVT_LEFT_UP, x + 10, 30, false);
        EXPECT_EQ(Sets().GetCurrentSet(), 1) << x;
    }
    Model().LockTimeline(false);
    Drag(Model().GetFlagX(1, 0, 0) + 4, 18, 300);
    Paint();
}

// Each drag, undone, gives the drill record it started from; redone, the dragged one.
TEST_F(TimelineStripTest, FlagDragsAreOneUndoStepThatRestoresExactly)
{
    struct Case {
        const char* name;
        bool music;
        bool snap;
        bool align;
        int flag;
        int set;
        int subset;
        int dx;
    };
    const Case cases[] = {
        { "set flag by tempo", false, false, false, 1, 2, 0, 40 },
        { "set flag by counts", false, true, false, 1, 2, 0, 40 },
        { "last set flag by tempo", false, false, false, 3, 3, 0, -30 },
        { "subset flag", false, false, false, 2, 2, 1, 40 },
        { "set flag in the music", true, false, false, 1, 2, 0, 30 },
        { "set flag in the music, later sets along", true, false, true, 1, 2, 0, -20 },
        { "first set flag in the music", true, false, false, 0, 1, 0, -25 },
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        if (c.music) {
            Model().GetSetTimes() = { 0, 4000, 8000 };
            Model().SetMusicLoaded(true);
        }
        pane->SetAdjustFollowing(c.align);
        Model().LockTimeline(false);
        Model().SetSnapToCount(c.snap);
        const std::string before = DrillRecord();
        const int undoCount = UndoSingleton::GetInstance().GetUndoCount();
        const int x = Model().GetFlagX(c.set, c.subset, c.flag) + 4;
        Drag(x, c.subset == 0 ? 18 : 22, x + c.dx);
        const std::string dragged = DrillRecord();
        EXPECT_NE(dragged, before) << c.name;
        EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undoCount + 1) << c.name;
        UndoSingleton::GetInstance().Undo();
        Model().CalculateSetAndCount();
        EXPECT_EQ(DrillRecord(), before) << c.name;
        UndoSingleton::GetInstance().Redo();
        Model().CalculateSetAndCount();
        EXPECT_EQ(DrillRecord(), dragged) << c.name;
    }
}

TEST_F(TimelineStripTest, SubsetFlagStopsOneCountInsideItsNeighbours)
{
    Model().LockTimeline(false);
    const int x = Model().GetFlagX(2, 1, 2) + 4;
    Drag(x, 22, x + 400);
    EXPECT_EQ(Sets().GetSetCountFromSubsetCount(2, 1, 0), 7);
    const int back = Model().GetFlagX(2, 1, 2) + 4;
    Drag(back, 22, back - 600);
    EXPECT_EQ(Sets().GetSetCountFromSubsetCount(2, 1, 0), 1);
}

TEST_F(TimelineStripTest, RangeEndDragIsOneUndoStep)
{
    ASSERT_FALSE(Model().IsTimelineUnlocked());
    const CountRange before = Model().CopyPlaybackRange();
    const wxRect end = Model().GetPlaybackRange().GetEndPosition()->markerRect;
    const int undoCount = UndoSingleton::GetInstance().GetUndoCount();
    Drag(end.x + 4, end.y + 4, CountX(2, 7));
    const CountRange dragged = Model().CopyPlaybackRange();
    EXPECT_NE(dragged.GetEnd(), before.GetEnd());
    EXPECT_TRUE(dragged.IsEndLocked());
    ASSERT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undoCount + 1);
    UndoSingleton::GetInstance().Undo();
    const CountRange undone = Model().CopyPlaybackRange();
    EXPECT_EQ(undone.GetStart(), before.GetStart());
    EXPECT_EQ(undone.GetEnd(), before.GetEnd());
    EXPECT_EQ(undone.IsEndLocked(), before.IsEndLocked());
    UndoSingleton::GetInstance().Redo();
    EXPECT_EQ(Model().CopyPlaybackRange().GetEnd(), dragged.GetEnd());
    // A press on a marker that moves no end records nothing.
    const wxRect start = Model().GetPlaybackRange().GetStartPosition()->markerRect;
    Mouse(wxEVT_LEFT_DOWN, start.x + 4, start.y + 4);
    Mouse(wxEVT_LEFT_UP, start.x + 4, start.y + 4, false);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undoCount + 1);
}

// Zooming keeps the time under the pointer, panning moves everything alike; pixel and time convert back within a
// pixel whatever the zoom and scroll.
TEST_F(TimelineStripTest, ZoomAndScrollKeepThePixelTimeRoundTrip)
{
    const int steps[] = { 6, 6, -6, 1, -1, 20, -20, -12 };
    for (const int s : steps) {
        const int anchor = 300;
        const int msUnder = Model().PixelToTime(anchor);
        strip->Zoom(s, anchor);
        EXPECT_GE(Model().GetZoom(), 0.05);
        EXPECT_LE(Model().GetZoom(), 10.0);
        if (Model().GetScrollOffset() < Model().GetMaxScrollOffset())
            EXPECT_NEAR(Model().TimeToPixel(msUnder), anchor, 1.0) << s;
        // A right-button pan to the left.
        Mouse(wxEVT_RIGHT_DOWN, 400, 20, false, true);
        Mouse(wxEVT_MOTION, 340, 20, false, true);
        Mouse(wxEVT_RIGHT_UP, 340, 20, false, false);
        for (const int x : { 0, 37, 250, 799 })
            EXPECT_NEAR(Model().TimeToPixel(Model().PixelToTime(x)), x, 1.0) << s << " at " << x;
    }
    // The zoom stays between 0.05 and 10, also from the zoom buttons of the pane's bar.
    Model().SetZoom(9.9);
    strip->ZoomStep(6);
    EXPECT_DOUBLE_EQ(Model().GetZoom(), 10.0);
    Model().SetZoom(0.06);
    strip->ZoomStep(-6);
    EXPECT_DOUBLE_EQ(Model().GetZoom(), 0.05);
    auto* zoom = new ZoomButton(pane, wxID_ANY);
    Model().SetZoom(1.0);
    for (const auto& [type, expected] : { std::pair(wxEVT_LEFT_DOWN, 1.3), std::pair(wxEVT_RIGHT_DOWN, 1.3 * 0.7) }) {
        wxMouseEvent press(type);
        press.SetEventObject(zoom);
        zoom->GetEventHandler()->ProcessEvent(press);
        EXPECT_NEAR(Model().GetZoom(), expected, 1e-9);
    }
    zoom->Destroy();

    // Panning right stops at the largest scroll offset.
    Mouse(wxEVT_RIGHT_DOWN, 100, 20, false, true);
    Mouse(wxEVT_MOTION, 100 + 100000, 20, false, true);
    Mouse(wxEVT_RIGHT_UP, 100, 20, false, false);
    EXPECT_EQ(Model().GetScrollOffset(), Model().GetMaxScrollOffset());
}

// Three performers with a marching-technique event at set 2, count 3, and one tally row built for it.
class TimelineEventsTest : public TimelineStripTest {
protected:
    void SetUp() override
    {
        TimelineStripTest::SetUp();
        auto& performers = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i) {
            std::shared_ptr<Performer> performer = performers.AddPerformer(2.0f * i, 0.0f);
            ASSERT_NE(performer, nullptr);
            const std::unique_ptr<CountEvent> event = CountControl::CreateCountEvent("marchingTechnique");
            ASSERT_NE(event, nullptr);
            ASSERT_TRUE(performer->AddCountEvent(2, 3, *event));
        }
        performers.ClearSelection();
        UndoSingleton::GetInstance().Clear();
        Rebuild();
    }
    void Rebuild()
    {
        strip->SetRecalcPending(true);
        pane->RecalculateAllTallies();
        Paint();
    }
    PerformanceEventRect* Flag(int set, int count) const
    {
        PerformanceEventTally* tally = pane->GetTallies().FindTally(Sets().GetStartCountOfSet(set) + count);
        return tally ? tally->FindRect("marchingTechnique") : nullptr;
    }
    int EventsAt(int set, int count) const
    {
        PerformanceEventTally* tally = pane->GetTallies().FindTally(Sets().GetStartCountOfSet(set) + count);
        return tally ? tally->GetMemberCount("marchingTechnique") : 0;
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(TimelineEventsTest, FlagsStandInTheirRowAndTakeTheirTypesColourWithNothingSelected)
{
    PerformanceEventRect* flag = Flag(2, 3);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->rect.x, CountX(2, 3));
    EXPECT_EQ(flag->rect.y, 146);
    const wxImage image = Paint();
    if (const char* shot = std::getenv("CORVANTA_TIMELINE_SHOT"))
        image.SaveFile(wxString(shot) + ".events.png", wxBITMAP_TYPE_PNG);
    const wxColour colour = At(image, flag->rect.x + 6, flag->rect.y + 3);
    EXPECT_NE(colour, *wxWHITE);
    EXPECT_EQ(colour, TimelineDrawing::EventTypeColour(1706));
}

TEST_F(TimelineEventsTest, DraggingAnEventIsOneUndoStepThatRestoresExactly)
{
    PerformanceEventRect* flag = Flag(2, 3);
    ASSERT_NE(flag, nullptr);
    const std::string before = DrillRecord();
    const int y = flag->rect.y + 3;
    Drag(flag->rect.x + 2, y, CountX(2, 5) + 2);
    EXPECT_EQ(EventsAt(2, 3), 0);
    EXPECT_EQ(EventsAt(2, 5), 3);
    const std::string dropped = DrillRecord();
    ASSERT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(DrillRecord(), before);
    UndoSingleton::GetInstance().Redo();
    EXPECT_EQ(DrillRecord(), dropped);
}

TEST_F(TimelineEventsTest, ContextMenuSelectsMarkedPerformersAndDeletesEventsWithUndo)
{
    PerformanceEventRect* flag = Flag(2, 3);
    ASSERT_NE(flag, nullptr);
    Mouse(wxEVT_LEFT_DOWN, flag->rect.x + 2, flag->rect.y + 3);
    Mouse(wxEVT_LEFT_UP, flag->rect.x + 2, flag->rect.y + 3, false);
    ASSERT_TRUE(flag->IsSelected());
    Menu(1071);
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 3);

    const std::string before = DrillRecord();
    Menu(1075);
    EXPECT_EQ(EventsAt(2, 3), 0);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 1);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(DrillRecord(), before);
    Rebuild();
    EXPECT_EQ(EventsAt(2, 3), 3);

    // The Delete key does the same.
    flag = Flag(2, 3);
    ASSERT_NE(flag, nullptr);
    Mouse(wxEVT_LEFT_DOWN, flag->rect.x + 2, flag->rect.y + 3);
    Mouse(wxEVT_LEFT_UP, flag->rect.x + 2, flag->rect.y + 3, false);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    strip->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(EventsAt(2, 3), 0);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(DrillRecord(), before);
}

TEST_F(TimelineEventsTest, RubberBandSelectsTheFlagsItCovers)
{
    PerformanceEventRect* flag = Flag(2, 3);
    ASSERT_NE(flag, nullptr);
    const wxPoint from(flag->rect.x - 10, flag->rect.y - 4);
    Mouse(wxEVT_LEFT_DOWN, from.x, from.y);
    EXPECT_TRUE(strip->IsBandActive());
    Mouse(wxEVT_MOTION, flag->rect.x + 30, flag->rect.y + 12);
    EXPECT_TRUE(flag->IsSelected());
    Mouse(wxEVT_LEFT_UP, flag->rect.x + 30, flag->rect.y + 12, false);
    EXPECT_FALSE(strip->IsBandActive());
    ASSERT_EQ(pane->GetTallies().GetSelectedRects().size(), 1u);
    // Ctrl-click takes it out again.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = flag->rect.x + 2;
    press.m_y = flag->rect.y + 3;
    press.m_leftDown = true;
    press.SetControlDown(true);
    strip->GetEventHandler()->ProcessEvent(press);
    Mouse(wxEVT_LEFT_UP, press.m_x, press.m_y, false);
    EXPECT_FALSE(flag->IsSelected());
}

} // namespace

// Adding a set at count 0 of set 1 of a drill read from its file, with idle time as the event loop gives it: an idle
// event only when the queue has emptied, more only when asked for. Performer 3's events at set 2 move to set 3 and show
// there only, also when the rebuild was under way at the insert; a deleted set leaves no flags behind.
TEST_F(TimelineStripTest, AddingASetToAnOpenedDrillShowsTheMovedEventsOnce)
{
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
    ASSERT_TRUE(frame->Load(
        wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/rich-drill-scientific-numbers.drl", false));
    crv::misc::SetMissingFileAsker({});
    auto idle = [] {
        for (int i = 0; i < 1000 && wxTheApp->ProcessIdle(); ++i) { }
    };
    auto tallied = [this] {
        std::vector<std::pair<int, int>> at;
        for (const auto& t : pane->GetTallies().GetTallies()) {
            EXPECT_EQ(t->totalCounts, Sets().GetStartCountOfSet(t->set) + t->count);
            at.emplace_back(t->set, t->count);
        }
        std::sort(at.begin(), at.end());
        return at;
    };
    strip->SetRecalcPending(true);
    idle();
    const auto before = tallied();
    ASSERT_FALSE(before.empty());
    std::vector<std::pair<int, int>> moved;
    for (auto [set, count] : before)
        moved.emplace_back(set + 1, count);

    // One step of a rebuild has run when the set is added.
    strip->SetRecalcPending(true);
    wxTheApp->ProcessIdle();
    Sets().SetCurrentSetAndCount(1, 0);
    wxCommandEvent add(wxEVT_MENU, crv::code::CMD_ADD_SET);
    frame->ProcessWindowEvent(add);
    idle();
    EXPECT_FALSE(strip->IsRecalcPending());
    EXPECT_EQ(tallied(), moved);
    // The set keeps its first subset, forms and all: the line form of set 1 stays there, also once written.
    auto formsAt = [](int set) {
        const auto* forms = Sets().GetSubset(set, 0)->GetForms();
        return forms ? forms->GetCount() : 0;
    };
    EXPECT_EQ(std::vector<int>({ formsAt(1), formsAt(2) }), std::vector<int>({ 1, 0 }));

    UndoSingleton::GetInstance().Undo();
    idle();
    EXPECT_EQ(tallied(), before) << "the added set undone";

    UndoSingleton::GetInstance().Redo();
    const wxString path = wxFileName::CreateTempFileName("added-set");
    ASSERT_TRUE(DrillDocument::WriteFile(path, frame->GetShow()));
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
    ASSERT_TRUE(frame->Load(path, false));
    crv::misc::SetMissingFileAsker({});
    wxRemoveFile(path);
    EXPECT_EQ(std::vector<int>({ formsAt(1), formsAt(2) }), std::vector<int>({ 1, 0 })) << "read back";
    idle();
    EXPECT_EQ(tallied(), moved) << "read back";
}

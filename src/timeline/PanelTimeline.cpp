#include "timeline/PanelTimeline.h"

#include "foundation/CountRange.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTallies.h"
#include "model/PerformanceEventTally.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"
#include "timeline/DialogSyncMusic.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineModel.h"
#include "timeline/UAMoveTimelineRanges.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/SkinImageSingleton.h"

#include <wx/dc.h>
#include <wx/mousestate.h>
#include <wx/utils.h>

namespace {

PanelTimeline* g_current = nullptr;

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

} // namespace

PanelTimeline::PanelTimeline(DrillFrame* parent)
    : ToolPanel(parent, false)
    , m_tallies(std::make_unique<PerformanceEventTallies>())
{
    SetMinSize(wxSize(800, kPaneHeight));
    m_strip = new Timeline(this);
    prv_CreateLayout();
    Bind(wxEVT_IDLE, &PanelTimeline::prv_OnIdle, this);
    Bind(wxEVT_SIZE, &PanelTimeline::prv_OnSize, this);
    g_current = this;
    crv::TimelineModel& model = GetModel();
    model.SetView(this);
    model.CalculateSetAndCount();
}

PanelTimeline::~PanelTimeline()
{
    crv::TimelineModel& model = GetModel();
    if (model.GetView() == this)
        model.SetView(nullptr);
    // The flags' marks on performers go with the tallies; the performers may already be gone at close.
    m_tallies->ClearDraggedEvents();
    if (g_current == this)
        g_current = nullptr;
}

PanelTimeline* PanelTimeline::GetCurrent()
{
    return g_current;
}

void PanelTimeline::Register()
{
    DrillFrame::SetTimelinePaneFactory([](DrillFrame* frame) -> wxWindow* { return new PanelTimeline(frame); });
    crv::ports::Timeline().IsFocusShown
        = [](int index) { return crv::TimelineModel::GetInstance().IsFocusShown(index); };
}

crv::TimelineModel& PanelTimeline::GetModel() const
{
    return crv::TimelineModel::GetInstance();
}

void PanelTimeline::prv_OnSize(wxSizeEvent& event)
{
    // The sizer gives the strip what the control column leaves.
    Layout();
    event.Skip();
}

void PanelTimeline::prv_OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_strip || !DrillSetListSingleton::HasInstance())
        return;
    bool pending = m_strip->IsRecalcPending();
    if (!pending)
        return;
    const bool band = m_strip->IsBandActive();
    const bool stepped = m_tallies->IdleStep(pending, band);
    m_strip->SetRecalcPending(pending);
    if (!stepped)
        return;
    m_strip->Refresh(false);
    // The loop sends one idle event when its queue empties: the rest of the rebuild asks for more, so the strip
    // does not show flags of sets renumbered since until the pointer next moves. (A rubber band runs on by itself.)
    if (pending && !band)
        event.RequestMore();
}

// --- crv::TimelineView ---------------------------------------------------------------------------------------------

int PanelTimeline::GetStripWidth() const
{
    return m_strip ? m_strip->GetSize().x : 0;
}

int PanelTimeline::GetPaneWidth() const
{
    return GetSize().x;
}

bool PanelTimeline::IsPanning() const
{
    return m_strip && m_strip->HasCapture() && wxGetMouseState().RightIsDown();
}

void PanelTimeline::RefreshStrip(bool erase)
{
    if (m_strip)
        m_strip->Refresh(erase);
}

void PanelTimeline::RefreshTimeBand()
{
    if (m_strip)
        m_strip->RefreshRect(wxRect(0, 18, m_strip->GetClientSize().x, 18), false);
}

void PanelTimeline::RefreshPane(bool erase)
{
    Refresh(erase);
    RefreshStrip(erase);
}

void PanelTimeline::LayoutChanged()
{
    RefreshStrip(false);
}

void PanelTimeline::TalliesPending()
{
    if (!m_strip)
        return;
    // A rebuild under way started before this change: the sets it has done may have been renumbered since.
    PerformanceEventTallies::ResetIdleSet();
    m_strip->SetRecalcPending(true);
}

void PanelTimeline::ModelReset()
{
    if (m_strip)
        m_strip->ClearBandSelection();
    m_tallies->ClearTallies();
}

// --- Drags ---------------------------------------------------------------------------------------------------------

void PanelTimeline::BeginRangeDrag(int mode)
{
    crv::TimelineModel& model = GetModel();
    // A press that grabs a playback end and then a count-range end is one drag: the first snapshot holds.
    if (!m_rangeUndo)
        m_rangeUndo = std::make_unique<UAMoveTimelineRanges>(model);
    model.dragMode = mode;
}

void PanelTimeline::FinishDrag()
{
    crv::TimelineModel& model = GetModel();
    switch (model.dragMode) {
    case crv::TimelineModel::kDragPlaybackStart:
    case crv::TimelineModel::kDragPlaybackEnd:
        model.SnapPlaybackRange();
        break;
    case crv::TimelineModel::kDragCountRangeStart:
    case crv::TimelineModel::kDragCountRangeEnd:
        model.ApplyCountRange();
        break;
    case crv::TimelineModel::kDragCountEvents:
        prv_DropDraggedEvents();
        break;
    case crv::TimelineModel::kDragSetFlag:
    case crv::TimelineModel::kDragSubsetFlag:
        model.CalculateSetAndCount();
        break;
    default:
        break;
    }
    model.dragMode = crv::TimelineModel::kDragNone;
    if (m_rangeUndo) {
        auto* ranges = static_cast<UAMoveTimelineRanges*>(m_rangeUndo.get());
        // A press on a marker that moved nothing is no step of its own.
        if (ranges->Differs())
            UndoSingleton::GetInstance().AddUndo(std::move(m_rangeUndo));
        m_rangeUndo.reset();
    }
}

void PanelTimeline::ShowSyncMusicDialog()
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    if (!player || !player->IsLoaded())
        return;
    DialogSyncMusic dialog(this, wxID_ANY, _("Record Set Locations"), wxDefaultPosition, wxSize(1200, 250),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox");
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

void PanelTimeline::OpenSetProperties()
{
    ToolSingleton::GetInstance()->SetTool(kSetPropertiesTool);
}

// --- Drawing -------------------------------------------------------------------------------------------------------

void PanelTimeline::DrawLayers(wxDC& dc, const wxBitmap* fadeStrip)
{
    crv::TimelineModel& model = GetModel();
    if (!DrillSetListSingleton::HasInstance() || Sets().GetNumberOfSets() < 1)
        return;
    if (model.IsMusicLoaded())
        DrawMusicBar(dc, fadeStrip);
    DrawSets(dc);
    if (!model.IsTimelineUnlocked()) {
        DrawPlaybackRangeMarkers(dc);
        DrawCountRangeMarkers(dc);
    }
    DrawTimeRuler(dc);
    DrawCountTicks(dc);
    DrawPositionMarker(dc);
    if (!PerformerListSingleton::GetInstance().IsPlaying())
        DrawCountEvents(dc);
}

void PanelTimeline::DrawMusicBar(wxDC& dc, const wxBitmap* fadeStrip)
{
    crv::TimelineModel& model = GetModel();
    const long long start = model.GetMusicStartMs();
    model.musicBarRect = TimelineDrawing::DrawMusicBar(dc, model.TimeToPixel(static_cast<int>(start)),
        model.TimeToPixel(static_cast<int>(start + m_musicLengthMs)), fadeStrip);
}

namespace {

TimelineDrawing::Flag MakeFlag(int set, int subset, int x, bool greyed)
{
    const DrillSetListSingleton& sets = Sets();
    TimelineDrawing::Flag flag;
    flag.x = x;
    flag.isSet = subset == 0;
    flag.label = flag.isSet ? sets.GetSetLabel(set, 0) : sets.GetSubsetSuffix(set, subset, false);
    flag.colour = TimelineDrawing::FlagColour(flag.isSet, flag.isSet && sets.HasRehearsalMark(set, 0), greyed);
    return flag;
}

} // namespace

void PanelTimeline::DrawSets(wxDC& dc)
{
    const crv::TimelineModel& model = GetModel();
    const DrillSetListSingleton& sets = Sets();
    const std::vector<int>& positions = model.GetSubsetPositions();
    const int flagCount = static_cast<int>(positions.size());
    std::vector<TimelineDrawing::Flag> flags;
    flags.reserve(positions.size());
    int set = 1;
    int subset = 0;
    const int stripWidth = GetStripWidth();
    for (int i = 0; i < flagCount; ++i) {
        const int x = model.GetFlagX(set, subset, i);
        // Only the flags on the strip are drawn; the others need no labels.
        TimelineDrawing::Flag flag;
        flag.x = x;
        if (TimelineDrawing::IsXVisible(x, stripWidth))
            flag = MakeFlag(set, subset, x, false);
        flag.last = i == flagCount - 1;
        if (!flag.last && TimelineDrawing::IsXVisible(x, stripWidth)) {
            flag.nextX = positions[i + 1];
            flag.counts = sets.GetCountsForSubset(set, subset);
            if (const Subset* found = sets.GetSubset(set, subset)) {
                const PerformerFocus& focus = found->GetFocus();
                flag.focusLeft = focus.GetHighlightLeft();
                flag.focusRight = focus.GetHighlightRight();
                flag.focusNames[0] = wxString::FromUTF8(focus.GetPrimaryName());
                flag.focusNames[1] = wxString::FromUTF8(focus.GetSecondaryName());
            }
        }
        flags.push_back(flag);
        int nextSet = set;
        int nextSubset = subset;
        if (!sets.GetNextSubset(set, subset, nextSet, nextSubset))
            break;
        set = nextSet;
        subset = nextSubset;
    }
    const auto* skin = SkinImageSingleton::GetInstance();
    TimelineDrawing::DrawSets(dc, flags, model.GetZoom(), GetClientSize().y, stripWidth, skin->flowSelectorBitmaps[0]);
}

void PanelTimeline::DrawSetFlag(wxDC& dc, int set, int subset, int x, bool greyed)
{
    TimelineDrawing::DrawSetFlag(dc, MakeFlag(set, subset, x, greyed));
}

namespace {

void DrawRangeImages(wxDC& dc, CountRange& range, const std::array<wxBitmap, 2>& images)
{
    const wxRect& start = range.GetStartPosition()->markerRect;
    const wxRect& end = range.GetEndPosition()->markerRect;
    if (images[0].IsOk())
        dc.DrawBitmap(images[0], start.x, start.y, true);
    if (images[1].IsOk())
        dc.DrawBitmap(images[1], end.x, end.y, true);
}

} // namespace

void PanelTimeline::DrawPlaybackRangeMarkers(wxDC& dc)
{
    DrawRangeImages(dc, GetModel().GetPlaybackRange(), SkinImageSingleton::GetInstance()->playbackRangeBitmaps);
}

void PanelTimeline::DrawCountRangeMarkers(wxDC& dc)
{
    DrawRangeImages(dc, GetModel().GetCountRange(), SkinImageSingleton::GetInstance()->multiRangeBitmaps);
}

void PanelTimeline::DrawTimeRuler(wxDC& dc)
{
    const crv::TimelineModel& model = GetModel();
    TimelineDrawing::DrawTimeRuler(dc, model.GetZoom(), model.GetScrollOffset(), GetStripWidth());
}

void PanelTimeline::DrawCountTicks(wxDC& dc)
{
    const crv::TimelineModel& model = GetModel();
    TimelineDrawing::DrawCountTicks(dc, model.GetZoom(), model.GetCountPositions(), GetClientSize().y, GetStripWidth());
}

void PanelTimeline::DrawPositionMarker(wxDC& dc)
{
    TimelineDrawing::DrawPositionMarker(dc, GetModel().GetPositionMarker().x);
}

#include "timeline/DialogSyncMusic.h"

#include "model/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/SyncMusicList.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineModel.h"
#include "timeline/UAScrollTimeline.h"
#include "timeline/UASetTiming.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMultipleUndos.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/MyButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

namespace sm = crv::syncmusic;

namespace {

constexpr int kMoveId = 1;
constexpr int kPlayId = 104;
constexpr int kStopId = 106;
constexpr int kCloseId = 0;
constexpr int kHomeScroll = 25;

} // namespace

DialogSyncMusic::DialogSyncMusic(PanelTimeline* pane, wxWindowID id, const wxString& title, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxDialog(pane, id, title, pos, size, style | wxRESIZE_BORDER, name)
    , m_pane(pane)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(600, 250));
    SetMaxSize(wxSize(1500, 250));

    auto* grid = new wxFlexGridSizer(3, 0, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    for (const char* line : { "Move the first set to the beginning of", "the music. (Useful if you have",
             "sets before the beginning", "of the music)" })
        left->Add(new myStaticText(this, wxID_ANY, _(line)), 0, wxALL, 5);
    auto* move = new MyButton(this, kMoveId, _("Move"));
    left->Add(move, 0, wxALL, 5);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    for (const char* line : { "Press play to begin recording", "When recording, press space bar to add a set",
             "Click anywhere in the timeline to start playback from there",
             "Move the Timeline like you would the real Timeline, Zooming and Dragging" })
        middle->Add(new myStaticText(this, wxID_ANY, _(line)), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new MyButton(this, kPlayId, _("Play")), 0, wxALL, 5);
    buttons->Add(new MyButton(this, kStopId, _("Stop")), 0, wxALL, 5);
    buttons->Add(new MyButton(this, kCloseId, _("Close")), 0, wxALL, 5);
    middle->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    m_lockSetsBox = new mySkinCheckBox(this, wxID_ANY, _("Lock Sets"));
    m_alignFollowingBox = new mySkinCheckBox(this, wxID_ANY, _("Align Following"));
    boxes->Add(m_lockSetsBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    boxes->Add(m_alignFollowingBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_lockSetsBox->SetValue(false);
    m_alignFollowingBox->SetValue(false);
    middle->Add(boxes, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    grid->Add(left, 1, wxALL, 5);
    grid->Add(middle, 6, wxALL, 5);
    grid->Add(new wxBoxSizer(wxVERTICAL), 1, wxALL, 5);
    // The columns share the width 1 : 6 : 1.
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 6);
    grid->AddGrowableCol(2, 1);
    SetSizer(grid);

    crv::TimelineModel& model = prv_Model();
    // Captured before the first-opening set time below, so the drill's step takes that back too.
    m_sessionUndo = std::make_unique<UASetTiming>(model);
    m_recordStart = prv_MusicPos();
    if (model.GetSetTimes().empty()) {
        model.GetSetTimes().push_back(0);
        model.SetScrollOffset(kHomeScroll);
        model.SetMusicLoaded(true);
        model.ApplyMusicSetTimes();
    }
    const wxSize client = GetClientSize();
    m_stripRect = wxRect(0, client.y - 140, client.x, 140);
    if (Timeline* strip = pane->GetStrip()) {
        const int width = GetSize().x;
        m_stripBackground = strip->MakeBackground(width, kStripHeight);
        m_fadeStrip = strip->MakeFadeStrip(width);
    }
    prv_Recompute();

    Bind(wxEVT_CLOSE_WINDOW, &DialogSyncMusic::OnClose, this);
    Bind(wxEVT_IDLE, &DialogSyncMusic::OnIdle, this);
    Bind(wxEVT_KEY_DOWN, &DialogSyncMusic::OnKeyDown, this);
    Bind(wxEVT_BUTTON, &DialogSyncMusic::OnPlay, this, kPlayId);
    Bind(wxEVT_BUTTON, &DialogSyncMusic::OnStop, this, kStopId);
    Bind(wxEVT_BUTTON, &DialogSyncMusic::OnCloseButton, this, kCloseId);
    Bind(wxEVT_BUTTON, &DialogSyncMusic::OnMoveFirstSet, this, kMoveId);
    Bind(wxEVT_PAINT, &DialogSyncMusic::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &DialogSyncMusic::LeftMouseDown, this);
    Bind(wxEVT_LEFT_UP, &DialogSyncMusic::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &DialogSyncMusic::RightMouseDown, this);
    Bind(wxEVT_RIGHT_UP, &DialogSyncMusic::OnRelease, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DialogSyncMusic::OnCaptureLost, this);
    Bind(wxEVT_KILL_FOCUS, &DialogSyncMusic::OnKillFocus, this);
    Bind(wxEVT_MOUSEWHEEL, &DialogSyncMusic::OnMouseWheel, this);
    Bind(wxEVT_MOTION, &DialogSyncMusic::OnMouseMotion, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_SIZE, &DialogSyncMusic::OnSize, this);
    // Keys pressed while a check box has the focus still reach the dialog.
    for (mySkinCheckBox* box : { m_lockSetsBox, m_alignFollowingBox })
        box->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    m_lockSetsBox->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnLockSets), nullptr, this);
    m_alignFollowingBox->Connect(
        wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnAlignFollowing), nullptr, this);
}

DialogSyncMusic::~DialogSyncMusic()
{
    for (mySkinCheckBox* box : { m_lockSetsBox, m_alignFollowingBox })
        box->Disconnect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    m_lockSetsBox->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnLockSets), nullptr, this);
    m_alignFollowingBox->Disconnect(
        wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnAlignFollowing), nullptr, this);
    prv_ReleaseMouse();
    FinishSession();
}

crv::TimelineModel& DialogSyncMusic::prv_Model() const
{
    return m_pane->GetModel();
}

int DialogSyncMusic::prv_MusicPos() const
{
    DrillMediaCtrl* player = DrillMediaCtrl::GetInstance();
    // The backend loses a seek made while stopped, so the dialog keeps the resting position itself.
    if (!player || player->GetState() != wxMEDIASTATE_PLAYING)
        return m_restMs;
    return static_cast<int>(player->Tell());
}

void DialogSyncMusic::prv_SeekTo(int ms)
{
    m_restMs = ms;
    DrillMediaCtrl* player = DrillMediaCtrl::GetInstance();
    if (player && player->GetState() == wxMEDIASTATE_PLAYING)
        player->Seek(ms);
}

void DialogSyncMusic::FinishSession()
{
    if (m_sessionUndo && m_sessionUndo->Changed())
        UndoSingleton::GetInstance().AddUndo(std::move(m_sessionUndo));
    m_sessionUndo.reset();
}

void DialogSyncMusic::prv_Recompute()
{
    const crv::TimelineModel& model = prv_Model();
    m_setPositions.clear();
    for (int t : model.GetSetTimes())
        m_setPositions.push_back(model.IsMusicLoaded() ? sm::PixelOfTime(t, m_zoom, m_scrollOffset) : m_scrollOffset);
}

void DialogSyncMusic::prv_RedrawStrip()
{
    RefreshRect(m_stripRect, false);
    Update();
}

int DialogSyncMusic::prv_TimeAt(int x, int scroll) const
{
    return sm::TimeAtPixel(x, m_zoom, scroll);
}

void DialogSyncMusic::prv_ErasePassed()
{
    sm::ErasePassedTimes(prv_Model().GetSetTimes(), m_recordStart, prv_MusicPos(), m_lockSets);
}

void DialogSyncMusic::SetLockSets(bool on)
{
    m_lockSets = on;
    m_lockSetsBox->SetValue(on);
    prv_RedrawStrip();
}

void DialogSyncMusic::SetAlignFollowing(bool on)
{
    m_alignFollowing = on;
    m_alignFollowingBox->SetValue(on);
    prv_RedrawStrip();
}

// ---- Buttons -----------------------------------------------------------------------------------------------------

void DialogSyncMusic::OnPlay(wxCommandEvent&)
{
    prv_Model().SetRecordingArmed(true);
    m_recordStart = prv_MusicPos();
    m_restMs = m_recordStart;
    if (DrillMediaCtrl* player = DrillMediaCtrl::GetInstance())
        player->PlayFrom(m_recordStart);
}

void DialogSyncMusic::OnStop(wxCommandEvent&)
{
    m_recordStart = prv_MusicPos();
    m_restMs = m_recordStart;
    if (DrillMediaCtrl* player = DrillMediaCtrl::GetInstance())
        player->StopMusic();
    if (prv_Model().IsRecordingArmed())
        prv_Model().ApplyMusicSetTimes();
    prv_Recompute();
    prv_RedrawStrip();
}

void DialogSyncMusic::OnCloseButton(wxCommandEvent&)
{
    Close(false);
}

void DialogSyncMusic::OnClose(wxCloseEvent& event)
{
    wxCommandEvent none;
    OnStop(none);
    wxLogStatus("MyDlgRecordSets::OnClose closing.");
    FinishSession();
    event.Skip();
}

void DialogSyncMusic::OnMoveFirstSet(wxCommandEvent&)
{
    std::vector<int>& times = prv_Model().GetSetTimes();
    const bool wasEmpty = times.empty();
    sm::MoveFirstSet(times);
    if (wasEmpty)
        return;
    prv_Recompute();
    prv_RedrawStrip();
}

void DialogSyncMusic::OnAlignFollowing(wxCommandEvent& event)
{
    m_alignFollowing = m_alignFollowingBox->GetValue();
    event.Skip(false);
    prv_RedrawStrip();
}

void DialogSyncMusic::OnLockSets(wxCommandEvent& event)
{
    m_lockSets = m_lockSetsBox->GetValue();
    event.Skip(false);
    prv_RedrawStrip();
}

// ---- Keys and idle -----------------------------------------------------------------------------------------------

void DialogSyncMusic::OnKeyDown(wxKeyEvent& event)
{
    crv::TimelineModel& model = prv_Model();
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE && !m_lockSets && model.IsRecordingArmed()) {
        std::vector<int>& times = model.GetSetTimes();
        m_recordStart = sm::RecordSetTime(times, m_recordStart, prv_MusicPos());
        if (times.size() == 1) {
            m_scrollOffset = kHomeScroll;
            model.SetScrollOffset(kHomeScroll);
            model.SetMusicLoaded(true);
        }
        prv_Recompute();
        prv_RedrawStrip();
        return;
    }
    if (key == 'Z' || key == 'Y') {
        if (event.GetModifiers() == wxMOD_CONTROL) {
            if (key == 'Z')
                m_undo.Undo();
            else
                m_undo.Redo();
            prv_Recompute();
            prv_RedrawStrip();
        }
        return;
    }
    event.Skip();
}

void DialogSyncMusic::OnIdle(wxIdleEvent& event)
{
    DrillMediaCtrl* player = DrillMediaCtrl::GetInstance();
    if (!player || player->GetState() != wxMEDIASTATE_PLAYING)
        return;
    prv_ErasePassed();
    event.RequestMore();
    prv_AutoScroll();
    prv_Recompute();
    prv_RedrawStrip();
}

void DialogSyncMusic::prv_AutoScroll()
{
    if (HasCapture() && wxGetMouseState().RightIsDown())
        return;
    const int w = GetClientSize().x;
    if (w <= 0)
        return;
    const int m = m_markerRect.x;
    if (static_cast<double>(m) / w > 0.8)
        m_scrollOffset -= m - static_cast<int>(w * 0.8);
    else if (m < 0)
        m_scrollOffset = std::min(kHomeScroll, m_scrollOffset + static_cast<int>(w * 0.2) - m);
}

// ---- Mouse -------------------------------------------------------------------------------------------------------

void DialogSyncMusic::prv_ReleaseMouse()
{
    if (HasCapture())
        ReleaseMouse();
}

void DialogSyncMusic::prv_Press(wxMouseEvent& event, const char* log)
{
    wxLogStatus("%s", log);
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_pressPoint = event.GetPosition();
}

void DialogSyncMusic::prv_Grab(int set, int flagX)
{
    crv::TimelineModel& model = prv_Model();
    m_grabScroll = m_scrollOffset;
    m_grabOffset = m_pressPoint.x - flagX;
    m_grabbedSetTime = model.GetSetTimes()[static_cast<size_t>(set - 1)];
    model.dragMode = crv::TimelineModel::kDragSetFlag;
    m_grabbedSet = set;
    prv_RecordFlagUndo();
}

void DialogSyncMusic::LeftMouseDown(wxMouseEvent& event)
{
    prv_Press(event, "MyDlgRecordSets::LeftMouseDown SetFocus()");
    const int stripTop = GetClientSize().y - kStripHeight;
    if (m_pressPoint.y < stripTop)
        return;
    crv::TimelineModel& model = prv_Model();
    for (size_t i = 0; i < m_setPositions.size(); ++i) {
        const wxRect flag = crv::TimelineModel::GetFlagRect(true, m_setPositions[i], stripTop);
        if (flag.Contains(m_pressPoint)) {
            prv_Grab(static_cast<int>(i) + 1, flag.x);
            break;
        }
        model.dragMode = crv::TimelineModel::kDragPosition;
    }
    prv_RedrawStrip();
}

void DialogSyncMusic::OnLeftUp(wxMouseEvent&)
{
    prv_ReleaseMouse();
    prv_Model().dragMode = crv::TimelineModel::kDragNone;
    prv_RedrawStrip();
}

void DialogSyncMusic::RightMouseDown(wxMouseEvent& event)
{
    prv_Press(event, "MyDlgRecordSets::RightMouseDown SetFocus()");
}

void DialogSyncMusic::OnRelease(wxMouseEvent&)
{
    prv_ReleaseMouse();
}

void DialogSyncMusic::OnCaptureLost(wxMouseCaptureLostEvent&) { }

void DialogSyncMusic::OnKillFocus(wxFocusEvent& event)
{
    prv_ReleaseMouse();
    event.Skip();
}

void DialogSyncMusic::OnMouseWheel(wxMouseEvent& event)
{
    const int k = event.GetModifiers() == wxMOD_CONTROL ? 2 : 1;
    const double factor
        = 1.0 + (static_cast<double>(event.GetWheelRotation()) / std::max(1, event.GetWheelDelta())) * 0.05 * k;
    const int x = event.GetX();
    const int anchor = m_zoom != 0.0 ? static_cast<int>((x - m_scrollOffset) / m_zoom) : 0;
    m_zoom = std::clamp(m_zoom * factor, 0.05, 10.0);
    m_scrollOffset = std::min(kHomeScroll, x - static_cast<int>(anchor * m_zoom));
    prv_Recompute();
    prv_RedrawStrip();
}

void DialogSyncMusic::OnMouseMotion(wxMouseEvent& event)
{
    m_mousePoint = event.GetPosition();
    const int x = m_mousePoint.x;
    if (event.RightIsDown()) {
        m_scrollOffset = std::min(kHomeScroll, x + m_scrollOffset - m_pressPoint.x);
        m_pressPoint = m_mousePoint;
        prv_Recompute();
        prv_RedrawStrip();
        return;
    }
    if (!event.LeftIsDown())
        return;
    crv::TimelineModel& model = prv_Model();
    if (model.dragMode == crv::TimelineModel::kDragPosition) {
        const int t = prv_TimeAt(x, m_scrollOffset);
        m_pressPoint = m_mousePoint;
        m_markerRect.x = x;
        m_recordStart = t;
        prv_SeekTo(t);
    } else if (model.dragMode == crv::TimelineModel::kDragSetFlag) {
        prv_MoveGrabbed(x, m_mousePoint.y);
    }
    prv_RedrawStrip();
}

void DialogSyncMusic::DragSetFlag(int set, int x)
{
    crv::TimelineModel& model = prv_Model();
    if (set < 1 || set > static_cast<int>(m_setPositions.size()))
        return;
    m_pressPoint = wxPoint(m_setPositions[static_cast<size_t>(set - 1)], 0);
    prv_Grab(set, m_pressPoint.x);
    prv_MoveGrabbed(x, 0);
    model.dragMode = crv::TimelineModel::kDragNone;
}

void DialogSyncMusic::prv_RecordFlagUndo()
{
    crv::TimelineModel& model = prv_Model();
    // The drag changes the tempo and counts of the set before the flag and of its own set (sets 1 and 2 for the
    // first flag, whose drag also scrolls the timeline).
    auto* flag = new UAMoveSetFlag(&model, std::max(m_grabbedSet - 1, 1));
    if (m_grabbedSet != 1) {
        m_undo.AddUndo(flag);
        return;
    }
    auto* both = new UAMultipleUndos(flag);
    both->AddUndo(new UAScrollTimeline(model));
    m_undo.AddUndo(both);
}

void DialogSyncMusic::prv_MoveGrabbed(int x, int y)
{
    crv::TimelineModel& model = prv_Model();
    std::vector<int>& times = model.GetSetTimes();
    const int p = m_grabbedSet;
    if (p < 1 || p > static_cast<int>(times.size()))
        return;
    const int flagX = x - m_grabOffset;
    const int moved = flagX - m_pressPoint.x;
    m_pressPoint = wxPoint(flagX, y);
    int t = 0;
    if (p > 1) {
        t = sm::ClampDraggedTime(times, p, prv_TimeAt(flagX, m_scrollOffset), m_alignFollowing);
    } else {
        t = sm::ClampDraggedTime(times, 1, prv_TimeAt(flagX, m_grabScroll), m_alignFollowing);
        // Set 1 carries the strip with the pointer.
        m_scrollOffset -= moved;
        model.SetScrollOffset(model.GetScrollOffset() - moved);
    }
    model.SetSetTime(p, t);
    if (m_alignFollowing)
        model.ShiftFollowingSetTimes(p, m_grabbedSetTime - t, true);
    model.CalculateTempoForSet(std::max(1, p - 1));
    if (!m_alignFollowing)
        model.CalculateTempoForSet(p == 1 ? 2 : p);
    m_grabbedSetTime = t;
    prv_Recompute();
}

// ---- Drawing -----------------------------------------------------------------------------------------------------

void DialogSyncMusic::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    m_stripRect = wxRect(0, client.y - 140, client.x, 140);
    Refresh(true);
    Update();
    event.Skip();
}

void DialogSyncMusic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    wxBitmap strip(std::max(client.x, 1), kStripHeight, 24);
    {
        wxMemoryDC mem(strip);
        prv_Paint(mem);
    }
    dc.DrawBitmap(strip, 0, client.y - kStripHeight);
}

void DialogSyncMusic::prv_Paint(wxDC& dc)
{
    const int w = GetClientSize().x;
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_stripBackground && m_stripBackground->IsOk())
        for (int x = 0; x < w; x += std::max(1, m_stripBackground->GetWidth()))
            dc.DrawBitmap(*m_stripBackground, x, 0);
    static const wxFont font(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);

    // The fade shows exactly the extent of the music.
    if (DrillMediaCtrl* player = DrillMediaCtrl::GetInstance())
        TimelineDrawing::DrawMusicBar(dc, m_scrollOffset,
            sm::PixelOfTime(static_cast<int>(player->Length()), m_zoom, m_scrollOffset), m_fadeStrip.get());
    TimelineDrawing::DrawTimeRuler(dc, m_zoom, m_scrollOffset, w);

    const auto& sets = DrillSetListSingleton::GetInstance();
    for (size_t i = 0; i < m_setPositions.size(); ++i) {
        const int x = m_setPositions[i];
        if (!TimelineDrawing::IsXVisible(x, w))
            continue;
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(x, 16, x, kStripHeight);
        m_pane->DrawSetFlag(dc, static_cast<int>(i) + 1, 0, x, m_lockSets);
        const int set = static_cast<int>(i) + 1;
        if (set <= sets.GetNumberOfSets() && i + 1 < m_setPositions.size()) {
            const int mid = (x + m_setPositions[i + 1]) / 2 - (m_zoom >= 0.2 ? 3 : 2);
            dc.DrawText(wxString::Format("%d", sets.GetTotalCountsForSet(set)), mid, 36);
        }
    }

    const int x0 = sm::PixelOfTime(prv_MusicPos(), m_zoom, m_scrollOffset);
    m_markerRect.x = x0 - 5;
    const wxPoint corners[] = { { x0 - 5, 33 }, { x0, 25 }, { x0 + 5, 33 } };
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, corners);
}

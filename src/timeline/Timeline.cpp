#include "timeline/Timeline.h"

#include "foundation/CountRange.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/TimelineDrawing.h"
#include "timeline/TimelineModel.h"
#include "timeline/UAScrollTimeline.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMoveSubset.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cmath>

namespace {

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

bool IsPlaying()
{
    return PerformerListSingleton::GetInstance().IsPlaying();
}

void RefreshFrameViews()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

wxBitmap LoadBitmap(const char* path)
{
    wxLogNull quiet;
    wxImage image;
    if (image.LoadFile(path, wxBITMAP_TYPE_GIF))
        return wxBitmap(image);
    return wxBitmap();
}

constexpr int kSelectPerformers = 1071;
constexpr int kOpenTool = 1074;
constexpr int kDeleteEvents = 1075;

} // namespace

Timeline::Timeline(PanelTimeline* pane)
    : wxPanel(pane, wxID_ANY, wxDefaultPosition, wxSize(400, 76),
        wxBORDER_SUNKEN | wxCLIP_CHILDREN | wxTAB_TRAVERSAL | wxWANTS_CHARS, "PanelTimeline")
    , m_pane(pane)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(400, 76));
    m_lightRow = LoadBitmap("bitmaps/Timeline/LightRow.gif");
    m_darkRow = LoadBitmap("bitmaps/Timeline/DarkRow.gif");
    m_timeRow = LoadBitmap("bitmaps/Timeline/TimeRow.gif");
    m_fadeImage = LoadBitmap("bitmaps/Timeline/MediaFade.gif");

    m_contextMenu = std::make_unique<wxMenu>();
    m_contextMenu->Append(kSelectPerformers, wxGetTranslation("Select Performers\tCtrl-z"),
        wxGetTranslation("Select the Performers Affected by this event"));
    m_contextMenu->Append(
        kOpenTool, wxGetTranslation("Open Tool\tCtrl-y"), wxGetTranslation("Open this Tool at this Count"));
    m_contextMenu->Append(
        kDeleteEvents, wxGetTranslation("Delete Events\tCtrl-d"), wxGetTranslation("Delete selected events."));

    Bind(wxEVT_ERASE_BACKGROUND, &Timeline::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DOWN, &Timeline::LeftMouseDown, this);
    Bind(wxEVT_LEFT_DCLICK, &Timeline::OnLeftDoubleClick, this);
    Bind(wxEVT_LEFT_UP, &Timeline::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &Timeline::RightMouseDown, this);
    Bind(wxEVT_RIGHT_UP, &Timeline::OnReleaseButton, this);
    Bind(wxEVT_MIDDLE_DOWN, &Timeline::MiddleMouseDown, this);
    Bind(wxEVT_MIDDLE_UP, &Timeline::OnReleaseButton, this);
    Bind(wxEVT_MOTION, &Timeline::OnMouseMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &Timeline::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &Timeline::OnMouseWheel, this);
    Bind(wxEVT_PAINT, &Timeline::OnPaint, this);
    Bind(wxEVT_KILL_FOCUS, &Timeline::OnKillFocus, this);
    Bind(wxEVT_SIZE, &Timeline::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &Timeline::OnKeyDown, this);
    Bind(wxEVT_TIMER, &Timeline::OnPopupTimer, this, kPopupTimerId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SelectPerformersOfEvents(); }, kSelectPerformers);
    Bind(
        wxEVT_MENU, [](wxCommandEvent&) {}, kOpenTool);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelectedEvents(); }, kDeleteEvents);
}

Timeline::~Timeline()
{
    if (m_popupTimer)
        m_popupTimer->Stop();
    ClearBandSelection();
    prv_ReleaseMouse();
}

bool Timeline::IsPopupShown() const
{
    return m_popup && m_popup->IsShown();
}

void Timeline::prv_ReleaseMouse()
{
    if (HasCapture())
        ReleaseMouse();
}

crv::TimelineModel& Timeline::M() const
{
    return m_pane->GetModel();
}

bool Timeline::prv_ClosestCount(int x, int& set, int& subset, int& count) const
{
    // Without positions the model logs and gives no count: the drill stays where it is.
    const bool hasPositions = !M().GetCountPositions().empty() && !M().GetSubsetPositions().empty();
    M().FindClosestCountPos(x, set, subset, count);
    return hasPositions;
}

int Timeline::prv_SubsetX(int index) const
{
    const std::vector<int>& flags = M().GetSubsetPositions();
    return index >= 0 && index < static_cast<int>(flags.size()) ? flags[index] : 0;
}

// --- Pre-drawn bitmaps and paint ---------------------------------------------------------------------------------

// The strips are made again when the strip is next painted: the passing sizes of a window being laid out and
// maximised at start-up are never painted.
void Timeline::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void Timeline::prv_MakeStripsFor(const wxSize& size)
{
    if (m_background && m_fadeStrip && m_stripsSize == size)
        return;
    m_background = MakeBackground(size.x, size.y);
    m_fadeStrip = MakeFadeStrip(size.x);
    m_stripsSize = size;
}

namespace {

// Copies the first period columns of the bitmap across the rest of it. The strip's rows are images one or two
// pixels wide repeated along the width: drawn once and copied, instead of once per column (thousands of toolkit
// drawing calls each time the strip is sized).
void RepeatColumns(wxBitmap& bitmap, int period)
{
    wxImage image = bitmap.ConvertToImage();
    const int width = image.GetWidth();
    if (width <= period)
        return;
    unsigned char* data = image.GetData();
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < image.GetHeight(); ++y) {
        unsigned char* row = data + stride * static_cast<size_t>(y);
        for (size_t x = static_cast<size_t>(period) * 3; x < stride; ++x)
            row[x] = row[x - static_cast<size_t>(period) * 3];
    }
    bitmap = wxBitmap(image, 24);
}

} // namespace

std::unique_ptr<wxBitmap> Timeline::MakeBackground(int width, int height) const
{
    auto background = std::make_unique<wxBitmap>(std::max(width, 1), std::max(height, 1), 24);
    {
        wxMemoryDC dc(*background);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Every row is 16 pixels of a one-pixel-wide image and two separator lines; dark rows from y 18, light
        // rows from y 36. The first column is drawn and repeated across.
        if (width > 0 && m_timeRow.IsOk())
            dc.DrawBitmap(m_timeRow, 0, 0);
        for (int y = 18; width > 0 && y < height; y += 36) {
            if (m_darkRow.IsOk())
                dc.DrawBitmap(m_darkRow, 0, y);
            if (m_lightRow.IsOk())
                dc.DrawBitmap(m_lightRow, 0, y + 18);
        }
        dc.SelectObject(wxNullBitmap);
    }
    RepeatColumns(*background, 1);
    wxMemoryDC dc(*background);
    dc.SetPen(*wxMEDIUM_GREY_PEN);
    dc.DrawLine(0, 16, width, 16);
    dc.SetPen(*wxGREY_PEN);
    dc.DrawLine(0, 17, width, 17);
    for (int y = 18; y < height; y += 36) {
        dc.SetPen(*wxMEDIUM_GREY_PEN);
        dc.DrawLine(0, y + 16, width, y + 16);
        dc.DrawLine(0, y + 34, width, y + 34);
        dc.SetPen(*wxGREY_PEN);
        dc.DrawLine(0, y + 17, width, y + 17);
        dc.DrawLine(0, y + 35, width, y + 35);
    }
    dc.SelectObject(wxNullBitmap);
    return background;
}

std::unique_ptr<wxBitmap> Timeline::MakeFadeStrip(int width) const
{
    auto fade = std::make_unique<wxBitmap>(std::max(width, 1), 8, 24);
    {
        wxMemoryDC dc(*fade);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The fade image is two pixels wide, repeated every two.
        if (width > 0 && m_fadeImage.IsOk())
            dc.DrawBitmap(m_fadeImage, 0, 0);
        dc.SelectObject(wxNullBitmap);
    }
    if (m_fadeImage.IsOk())
        RepeatColumns(*fade, 2);
    return fade;
}

void Timeline::PaintTo(wxBitmap& buffer)
{
    // One font for the life of the program.
    static const wxFont font(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold());
    // The content width also brings the timeline's length up to date. Only the client area is ever shown, so the
    // buffer is no wider: one as wide as the whole drill would cost far more than it shows.
    M().GetContentWidth();
    const wxSize client = GetClientSize();
    prv_MakeStripsFor(client);
    const int width = std::max(client.x, 1);
    buffer = wxBitmap(width, std::max(client.y, 1), 24);
    wxMemoryDC dc(buffer);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(font);
    if (m_background)
        dc.DrawBitmap(*m_background, 0, 0);
    m_pane->DrawLayers(dc, m_fadeStrip.get());
    if (!IsPlaying() && m_bandActive)
        prv_DrawSelectionBand(dc);
}

void Timeline::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxBitmap buffer;
    PaintTo(buffer);
    wxMemoryDC source(buffer);
    const wxSize client = GetClientSize();
    dc.Blit(0, 0, client.x, client.y, &source, 0, 0);
}

void Timeline::prv_DrawSelectionBand(wxDC& dc) const
{
    wxPen pen(wxColour("Orange"), 2, wxPENSTYLE_SHORT_DASH);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(m_bandRect);
}

// --- Zoom and the pop-up ------------------------------------------------------------------------------------------

void Timeline::Zoom(int steps, int anchorX)
{
    const bool ctrlAlone = wxGetMouseState().GetModifiers() == wxMOD_CONTROL;
    const double factor = 1.0 + steps * 0.05 * (ctrlAlone ? 2.0 : 1.0);
    const int anchorUnits = M().PixelToTimeUnits(anchorX);
    const int maxOffset = M().GetMaxScrollOffset();
    M().SetZoom(std::clamp(M().GetZoom() * factor, 0.05, 10.0));
    if (M().GetScrollOffset() < maxOffset) {
        M().ScrollToKeepTime(anchorUnits, anchorX);
    } else if (M().IsMusicLoaded()) {
        M().CalculateSetAndCount();
        M().SetScrollOffset(M().GetMaxScrollOffset());
    }
    M().CalculateSetAndCount();
    Refresh(false);
    Update();
}

void Timeline::ZoomStep(int steps)
{
    Zoom(steps, M().GetHalfClientWidth());
}

void Timeline::ShowPositionPopup()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const wxString text = wxString::Format("Set: %d, Count: %d", set, Sets().GetCurrentCount());
    if (!m_popup) {
        // A plain pop-up, not a transient one: a transient pop-up grabs the pointer, which would take the motion
        // of the very drag that shows it. The timer and the loss of focus hide it.
        m_popup = new wxPopupWindow(this, wxBORDER_NONE);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        m_popupText = new wxStaticText(m_popup, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        wxFont bold = m_popupText->GetFont().Bold();
        bold.SetPixelSize(wxSize(0, 16));
        m_popupText->SetFont(bold);
        sizer->Add(m_popupText, 1, wxALL | wxEXPAND, 5);
        m_popup->SetSizer(sizer);
        m_popupTimer = std::make_unique<wxTimer>(this, kPopupTimerId);
    }
    // Placed with the size before the new text: a press shows the pop-up twice so the second placing fits.
    const wxSize size = m_popup->GetSize();
    m_popupText->SetLabel(text);
    const wxPoint origin = ClientToScreen(wxPoint(0, 0));
    m_popup->Position(wxPoint(origin.x + M().GetPositionMarker().x - size.x / 2, origin.y - size.y), wxSize(0, 0));
    m_popup->GetSizer()->Fit(m_popup);
    m_popup->Show();
    m_popupTimer->StartOnce(kPopupMs);
}

void Timeline::OnPopupTimer(wxTimerEvent&)
{
    if (m_popup)
        m_popup->Hide();
}

void Timeline::OnKillFocus(wxFocusEvent& event)
{
    prv_ReleaseMouse();
    if (m_popup)
        m_popup->Hide();
    event.Skip();
}

// The toolkit has already taken the capture away; handling the event keeps it from asserting.
void Timeline::OnCaptureLost(wxMouseCaptureLostEvent&) { }

void Timeline::OnReleaseButton(wxMouseEvent& event)
{
    prv_ReleaseMouse();
    event.Skip();
}

void Timeline::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelDelta() != 0)
        Zoom(event.GetWheelRotation() / event.GetWheelDelta(), event.GetX());
}

void Timeline::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_DELETE:
    case WXK_BACK:
        DeleteSelectedEvents();
        break;
    case WXK_SPACE: {
        auto& performers = PerformerListSingleton::GetInstance();
        if (performers.IsPlaying())
            performers.StopPlayback();
        else
            performers.StartPlayback();
        break;
    }
    default:
        event.Skip();
    }
}

// --- Presses ------------------------------------------------------------------------------------------------------

void Timeline::LeftMouseDown(wxMouseEvent& event)
{
    if (IsPlaying())
        return;
    wxLogStatus("Timeline::LeftMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    const wxPoint point = event.GetPosition();
    M().pressPoint = point;
    m_bandRect = wxRect(point, wxSize(1, 1));
    if (point.y < kSubsetRowTop) {
        prv_PressTimeRow(point);
    } else if (point.y < kEventRowsTop) {
        prv_PressSubsetRow(point);
        return;
    } else {
        prv_PressEventRows(event);
    }
    RefreshFrameViews();
}

int Timeline::prv_FlagAt(const wxPoint& point, bool setFlagsAtSetPositions) const
{
    const int flags = Sets().GetTotalSubsetCount();
    for (int i = 0; i < flags; ++i) {
        int set = 1;
        int subset = 0;
        Sets().GetSetAndSubsetFromIndex(i, set, subset);
        const int x = setFlagsAtSetPositions ? M().GetFlagX(set, subset, i) : prv_SubsetX(i);
        if (TimelineDrawing::GetFlagRect(subset == 0, x, 0).Contains(point))
            return i;
    }
    return -1;
}

bool Timeline::prv_GrabFlag(const wxPoint& point)
{
    const int index = prv_FlagAt(point, true);
    if (index < 0)
        return false;
    int set = 1;
    int subset = 0;
    Sets().GetSetAndSubsetFromIndex(index, set, subset);
    const int x = M().GetFlagX(set, subset, index);
    M().grabOffset = point.x - x;
    // The undo action is made before anything moves, so one undo takes back the whole drag.
    if (subset == 0) {
        M().grabScrollOffset = M().GetScrollOffset();
        if (M().IsMusicLoaded())
            M().grabSetTime = M().GetTimeAtSetAndCount(set, 1);
        M().dragMode = crv::TimelineModel::kDragSetFlag;
        m_grabbedSet = set;
        // The drag changes the tempo and counts of the set before the flag and of its own set (of sets 1 and 2
        // for the first flag, whose drag through the music also scrolls the strip).
        auto* flag = new UAMoveSetFlag(&M(), std::max(set - 1, 1));
        if (set == 1) {
            auto* both = new UAMultipleUndos(flag);
            both->AddUndo(new UAScrollTimeline(M()));
            UndoSingleton::GetInstance().AddUndo(both);
        } else {
            UndoSingleton::GetInstance().AddUndo(flag);
        }
    } else {
        M().dragMode = crv::TimelineModel::kDragSubsetFlag;
        m_grabbedSet = set;
        m_grabbedSubset = subset;
        Sets().SetCurrentSubsetAndCount(set, subset, 0);
        UndoSingleton::GetInstance().AddUndo(
            new UAMoveSubset(&M(), set, subset, Sets().GetSetCountFromSubsetCount(set, subset, 0)));
    }
    return true;
}

bool Timeline::prv_GrabRangeMarker(const wxPoint& point)
{
    bool grabbed = false;
    CountRange& playback = M().GetPlaybackRange();
    if (playback.GetStartPosition()->markerRect.Contains(point)) {
        playback.SelectEnd(CountRange::kStart);
        m_pane->BeginRangeDrag(crv::TimelineModel::kDragPlaybackStart);
        M().LockPlaybackRange(0, true);
        grabbed = true;
    } else if (playback.GetEndPosition()->markerRect.Contains(point)) {
        playback.SelectEnd(CountRange::kEnd);
        m_pane->BeginRangeDrag(crv::TimelineModel::kDragPlaybackEnd);
        M().LockPlaybackRange(1, true);
        grabbed = true;
    }
    CountRange& tools = M().GetCountRange();
    if (!tools.IsStartLocked() && tools.GetStartPosition()->markerRect.Contains(point)) {
        tools.SelectEnd(CountRange::kStart);
        m_pane->BeginRangeDrag(crv::TimelineModel::kDragCountRangeStart);
        grabbed = true;
    } else if (!tools.IsEndLocked() && tools.GetEndPosition()->markerRect.Contains(point)) {
        tools.SelectEnd(CountRange::kEnd);
        m_pane->BeginRangeDrag(crv::TimelineModel::kDragCountRangeEnd);
        grabbed = true;
    }
    return grabbed;
}

void Timeline::prv_PressTimeRow(const wxPoint& point)
{
    bool grabbed = false;
    if (M().IsTimelineUnlocked())
        grabbed = prv_GrabFlag(point);
    else
        grabbed = prv_GrabRangeMarker(point);
    if (!grabbed) {
        M().dragMode = crv::TimelineModel::kDragPosition;
        prv_MoveToClosestCount(point.x);
        ShowPositionPopup();
    }
    Refresh(false);
}

void Timeline::prv_MoveToClosestCount(int x)
{
    int set = 1;
    int subset = 0;
    int count = 0;
    if (!prv_ClosestCount(x, set, subset, count))
        return;
    Sets().SetCurrentSubsetAndCount(set, subset, count);
}

void Timeline::prv_PressSubsetRow(const wxPoint& point)
{
    const int flags = static_cast<int>(M().GetSubsetPositions().size());
    int set = 1;
    int subset = 0;
    for (int i = 0; i + 1 < flags; ++i) {
        const int left = prv_SubsetX(i);
        const int right = prv_SubsetX(i + 1);
        if (M().IsXVisible(left) && left < point.x && point.x < right) {
            Subset* found = Sets().GetSubset(set, subset);
            if (found) {
                const int id
                    = point.y < kSecondaryFocusTop ? PerformerFocus::kPrimaryButton : PerformerFocus::kSecondaryButton;
                auto* command = new wxCommandEvent(wxEVT_BUTTON, id);
                command->SetClientData(&found->GetFocus());
                m_pane->GetEventHandler()->QueueEvent(command);
            }
            break;
        }
        int nextSet = set;
        int nextSubset = subset;
        if (!Sets().GetNextSubset(set, subset, nextSet, nextSubset))
            break;
        set = nextSet;
        subset = nextSubset;
    }
    prv_ReleaseMouse();
}

void Timeline::prv_PressEventRows(const wxMouseEvent& event)
{
    PerformanceEventRect* rect = nullptr;
    if (prv_FindEventRectAt(event.GetX(), event.GetY(), rect)) {
        if (event.ControlDown())
            m_pane->ToggleEventSelection(rect);
        else {
            if (!m_pane->IsEventSelected(rect)) {
                m_pane->ClearSelectedEvents();
                m_pane->SelectEvent(rect);
            }
            m_pane->StartEventDrag(event.GetX());
        }
    } else {
        m_bandActive = true;
        m_recalcPending = false;
        if (!event.ControlDown())
            m_pane->ClearSelectedEvents();
    }
    Refresh(false);
}

bool Timeline::prv_FindEventRectAt(int x, int y, PerformanceEventRect*& rect) const
{
    rect = m_pane->FindEventRectAt(wxPoint(x, y));
    return rect != nullptr;
}

void Timeline::OnLeftDoubleClick(wxMouseEvent& event)
{
    if (IsPlaying())
        return;
    const wxPoint point = event.GetPosition();
    M().pressPoint = point;
    if (point.y >= kSubsetRowTop)
        return;
    CountRange& playback = M().GetPlaybackRange();
    for (int end = 0; end < 2; ++end) {
        CountPosition* position = end == 0 ? playback.GetStartPosition() : playback.GetEndPosition();
        if (position->markerRect.Contains(point)) {
            playback.SelectEnd(end);
            M().dragMode = end == 0 ? crv::TimelineModel::kDragPlaybackStart : crv::TimelineModel::kDragPlaybackEnd;
            M().LockPlaybackRange(end, !M().GetPlaybackRangeLock(end));
            Refresh(false);
            return;
        }
    }
    const int index = prv_FlagAt(point, M().IsTimelineUnlocked());
    if (index >= 0) {
        int set = 1;
        int subset = 0;
        Sets().GetSetAndSubsetFromIndex(index, set, subset);
        Sets().SetCurrentSubsetAndCount(set, subset, 0);
        m_pane->OpenSetProperties();
        RefreshFrameViews();
        return;
    }
    M().dragMode = crv::TimelineModel::kDragPosition;
    int set = 1;
    int subset = 0;
    int count = 0;
    if (prv_ClosestCount(point.x, set, subset, count)) {
        Sets().SetCurrentSubsetAndCount(set, subset, count);
        // The playback range starts at the found subset; an end before it moves to the next set.
        playback.GetStartPosition()->Set(set, Sets().GetSetCountFromSubsetCount(set, subset, 0), subset);
        if (playback.GetEnd() < playback.GetStart())
            playback.GetEndPosition()->Set(set + 1, 0, 0);
        M().SnapPlaybackRange();
    }
    ShowPositionPopup();
    Refresh(false);
}

void Timeline::OnLeftUp(wxMouseEvent&)
{
    if (IsPlaying())
        return;
    prv_ReleaseMouse();
    m_pane->FinishDrag();
    if (m_bandActive) {
        m_bandActive = false;
        for (PerformanceEventRect* rect : m_bandSelection)
            m_pane->AdoptSelectedEvent(rect);
        m_bandSelection.clear();
    }
    Refresh(false);
}

// The right and middle presses: the strip takes the focus and the mouse (the start of a right-button pan), then
// hands the focus on to the pane.
void Timeline::prv_PressOtherButton(const wxMouseEvent& event, const char* handler)
{
    wxLogStatus("Timeline::%s SetFocus()", handler);
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    M().pressPoint = event.GetPosition();
    wxLogStatus("Timeline::%s 2 SetFocus()", handler);
    m_pane->SetFocus();
}

void Timeline::RightMouseDown(wxMouseEvent& event)
{
    prv_PressOtherButton(event, "RightMouseDown");
    PerformanceEventRect* rect = nullptr;
    if (prv_FindEventRectAt(event.GetX(), event.GetY(), rect) && m_pane->IsEventSelected(rect)) {
        prv_ReleaseMouse();
        PopupMenu(m_contextMenu.get());
    }
}

void Timeline::MiddleMouseDown(wxMouseEvent& event)
{
    prv_PressOtherButton(event, "MiddleMouseDown");
}

// --- Drags --------------------------------------------------------------------------------------------------------

void Timeline::OnMouseMotion(wxMouseEvent& event)
{
    M().mousePoint = event.GetPosition();
    if (event.RightIsDown()) {
        const int dx = M().mousePoint.x - M().pressPoint.x;
        M().SetScrollOffset(std::min(M().GetScrollOffset() + dx, M().GetMaxScrollOffset()));
        M().pressPoint = M().mousePoint;
        M().CalculateSetAndCount();
        Refresh(false);
        Update();
        return;
    }
    if (!event.LeftIsDown() || IsPlaying())
        return;
    if (m_bandActive) {
        prv_DragBand();
        return;
    }
    switch (M().dragMode) {
    case crv::TimelineModel::kDragPosition:
        M().pressPoint = M().mousePoint;
        prv_MoveToClosestCount(M().mousePoint.x);
        ShowPositionPopup();
        if (DrillFrame* frame = GetDrillFrame(); frame && frame->GetPanelMain())
            frame->GetPanelMain()->RefreshView();
        break;
    case crv::TimelineModel::kDragSetFlag:
        prv_MoveSetFlag(M().mousePoint);
        break;
    case crv::TimelineModel::kDragSubsetFlag:
        prv_DragSubset(M().mousePoint.x);
        break;
    case crv::TimelineModel::kDragCountEvents:
        M().pressPoint = M().mousePoint;
        m_pane->MoveDraggedEvents(M().mousePoint.x);
        break;
    case crv::TimelineModel::kDragPlaybackStart:
    case crv::TimelineModel::kDragPlaybackEnd:
    case crv::TimelineModel::kDragCountRangeStart:
    case crv::TimelineModel::kDragCountRangeEnd:
        prv_DragRangeEnd(M().mousePoint.x);
        break;
    default:
        break;
    }
    Refresh(false);
    Update();
}

void Timeline::prv_DragBand()
{
    m_bandRect = wxRect(std::min(M().pressPoint.x, M().mousePoint.x), std::min(M().pressPoint.y, M().mousePoint.y),
        std::abs(M().mousePoint.x - M().pressPoint.x), std::abs(M().mousePoint.y - M().pressPoint.y));
    ClearBandSelection();
    m_bandSelection = m_pane->SelectEventsInBand(m_bandRect);
    Refresh(false);
    Update();
    RefreshFrameViews();
}

void Timeline::ClearBandSelection()
{
    for (PerformanceEventRect* rect : m_bandSelection)
        m_pane->DeselectEvent(rect);
    m_bandSelection.clear();
}

void Timeline::prv_DragRangeEnd(int x)
{
    int set = 1;
    int subset = 0;
    int count = 0;
    if (!prv_ClosestCount(x, set, subset, count))
        return;
    const int mode = M().dragMode;
    const bool playback
        = mode == crv::TimelineModel::kDragPlaybackStart || mode == crv::TimelineModel::kDragPlaybackEnd;
    CountRange& range = playback ? M().GetPlaybackRange() : M().GetCountRange();
    range.SetActiveEnd(set, Sets().GetSetCountFromSubsetCount(set, subset, count), subset);
    M().UpdateRangeMarkers(range);
}

void Timeline::prv_DragSubset(int mouseX)
{
    auto& sets = Sets();
    const int set = m_grabbedSet;
    const int subset = m_grabbedSubset;
    if (subset <= 0 || !sets.IsValidSubset(set, subset))
        return;
    const int start = sets.GetSetCountFromSubsetCount(set, subset, 0);
    int targetSet = 1;
    int targetSubset = 0;
    int inSubset = 0;
    if (!prv_ClosestCount(mouseX - M().grabOffset, targetSet, targetSubset, inSubset))
        return;
    const int target = sets.GetSetCountFromSubsetCount(targetSet, targetSubset, inSubset);
    if (targetSet == set && target == start)
        return;
    // The subset's start stays strictly between the previous subset's start and the next one's (or the set's end).
    const int lower = subset - 1 == 0 ? 0 : sets.GetSetCountFromSubsetCount(set, subset - 1, 0);
    int nextSet = set;
    int nextSubset = subset;
    const bool hasNext = sets.GetNextSubset(set, subset, nextSet, nextSubset);
    const int upper = !hasNext || nextSet != set ? sets.GetTotalCountsForSet(set)
                                                 : sets.GetSetCountFromSubsetCount(set, nextSubset, 0);
    int clamped = target;
    if (targetSet < set || (targetSet == set && target <= lower))
        clamped = lower + 1;
    else if (targetSet > set || (targetSet == set && target >= upper))
        clamped = upper - 1;
    if (clamped == start || clamped <= lower || clamped >= upper)
        return;
    sets.MoveSubsetStart(clamped, set, subset);
    // The drill stays on the dragged subset's first count, as the press put it.
    sets.SetCurrentSubsetAndCount(set, subset, 0);
    M().CalculateSetAndCount();
}

void Timeline::prv_MoveSetFlag(const wxPoint& point)
{
    const int x = point.x - M().grabOffset;
    const int dx = x - M().pressPoint.x;
    M().pressPoint = wxPoint(x, point.y);
    const bool withTimes = M().IsMusicLoaded() && !M().GetSetTimes().empty();
    if (m_grabbedSet <= 1 && !withTimes) {
        wxLogStatus("Timeline::prv_MoveSetFlag attempting to move first set flag when no music is loaded");
        return;
    }
    if (withTimes)
        prv_MoveSetFlagWithMusic(x, dx);
    else if (M().GetSnapToCount())
        prv_MoveSetFlagByCounts(x);
    else
        prv_MoveSetFlagByTempo(x, dx);
}

void Timeline::prv_MoveSetFlagWithMusic(int x, int dx)
{
    const int set = m_grabbedSet;
    const bool align = m_pane->IsAdjustFollowing();
    const bool snap = M().GetSnapToCount();
    const std::vector<int>& times = M().GetSetTimes();
    const int timed = static_cast<int>(times.size());
    if (set > timed)
        return;
    if (set == 1) {
        if (snap)
            return;
        // The view scrolls with the drag: the music moves under a flag that stays under the pointer.
        const double zoom = M().GetZoom();
        int t = zoom == 0.0 ? 0 : static_cast<int>((x - M().grabScrollOffset) / zoom * 25.0);
        M().SetScrollOffset(M().GetScrollOffset() - dx);
        const int next = timed > 1 ? times[1] : t + 501;
        if (!align)
            t = std::min(t, next - 500);
        M().SetSetTime(1, t);
        M().ShiftFollowingSetTimes(1, M().grabSetTime - t, align);
        M().CalculateTempoForSet(1);
        if (!align)
            M().CalculateTempoForSet(2);
        M().grabSetTime = t;
        return;
    }
    const int t0 = times[set - 2];
    if (snap) {
        // Snapping moves the flag in whole counts of the previous set's own tempo; it needs the following sets
        // to move along.
        if (!align)
            return;
        const int counts = Sets().GetTotalCountsForSet(set - 1);
        const double msPerCount = counts == 0 ? 0.0 : (times[set - 1] - t0) / static_cast<double>(counts);
        int n = msPerCount == 0.0 ? 1 : static_cast<int>((M().PixelToTime(x) - t0) / msPerCount);
        n = std::max(n, 1);
        if (n == counts)
            return;
        const int t = static_cast<int>(t0 + n * msPerCount);
        M().SetSetTime(set, t);
        M().ShiftFollowingSetTimes(set, M().grabSetTime - t, true);
        Sets().SetCountsForSet(set - 1, n);
        M().CalculateTempoForSet(set - 1);
        M().grabSetTime = t;
        return;
    }
    int t = M().PixelToTime(x);
    const int next = timed > set ? times[set] : t + 501;
    if (!align)
        t = std::min(t, next - 500);
    t = std::max(t, t0 + 500);
    M().SetSetTime(set, t);
    M().ShiftFollowingSetTimes(set, M().grabSetTime - t, align);
    M().CalculateTempoForSet(set - 1);
    if (!align)
        M().CalculateTempoForSet(set);
    M().grabSetTime = t;
}

void Timeline::prv_MoveSetFlagByCounts(int x)
{
    auto& sets = Sets();
    const int set = m_grabbedSet;
    const std::vector<int>& counts = M().GetCountPositions();
    const std::vector<int>& setXs = M().GetSetPositions();
    const int size = static_cast<int>(counts.size());
    if (set == sets.GetNumberOfSets() && set - 1 < static_cast<int>(setXs.size()) && x > setXs[set - 1]) {
        if (size < 2)
            return;
        const int w = counts[size - 1] - counts[size - 2];
        const int n = w == 0 ? 0 : (x - (counts[size - 1] + w)) / w;
        if (n > 0)
            sets.SetCountsForSet(set - 1, sets.GetTotalCountsForSet(set - 1) + n);
        return;
    }
    int foundSet = 1;
    int foundSubset = 0;
    int inSubset = 0;
    if (!prv_ClosestCount(x, foundSet, foundSubset, inSubset))
        return;
    int c = 0;
    if (inSubset > 0) {
        c = inSubset - 1;
    } else {
        int previousSet = foundSet;
        int previousSubset = foundSubset;
        if (!sets.GetPreviousSubset(foundSet, foundSubset, previousSet, previousSubset))
            return;
        foundSet = previousSet;
        foundSubset = previousSubset;
        c = sets.GetTotalCountsForSet(foundSet) - 1;
    }
    if ((foundSet != set && foundSet != set - 1) || c <= 0)
        return;
    int total = 0;
    if (foundSet == set) {
        total = sets.GetTotalCountsForSet(set - 1) + c;
    } else {
        const DrillSet* found = sets.FindDrillSet(foundSet);
        const bool lastSubset = found && foundSubset == found->GetNumberOfSubsets() - 1;
        total = lastSubset ? c : 1;
    }
    sets.SetCountsForSet(set - 1, total);
}

void Timeline::prv_MoveSetFlagByTempo(int x, int dx)
{
    auto& sets = Sets();
    const int set = m_grabbedSet;
    const std::vector<int>& setXs = M().GetSetPositions();
    const int flags = static_cast<int>(setXs.size());
    if (set < 2 || set > flags)
        return;
    const int previousX = setXs[set - 2];
    const bool hasNext = set < flags;
    if (x <= previousX || (hasNext && x >= setXs[set]))
        return;
    const bool align = m_pane->IsAdjustFollowing();
    // The intermediate layout of the two tempo changes is not drawn.
    wxWindowUpdateLocker freeze(this);
    const double zoom = M().GetZoom();
    const double duration = std::max(zoom == 0.0 ? 0.0 : (x - previousX) / zoom * 25.0, 500.0);
    const int counts = sets.GetTotalCountsForSet(set - 1);
    const float previousTempo
        = counts == 0 || duration == 0.0 ? 1.0f : static_cast<float>(60.0 * 1000.0 / (duration / counts));
    float tempo = sets.GetTempo(set);
    if (!align && hasNext) {
        // The flag after this one stays in place: this set's tempo takes up the distance the drag moved.
        const int m = setXs[set] - setXs[set - 1];
        tempo = m == dx ? 0.0f : static_cast<float>(tempo * static_cast<double>(m) / (m - dx));
    }
    sets.SetTempo(tempo, set);
    sets.SetTempo(previousTempo, set - 1);
    M().pressPoint = wxPoint(x, M().pressPoint.y);
}

// --- Count-event commands -----------------------------------------------------------------------------------------

void Timeline::SelectPerformersOfEvents()
{
    m_pane->SelectMarkedPerformers();
    Refresh(false);
    RefreshFrameViews();
}

void Timeline::DeleteSelectedEvents()
{
    ClearBandSelection();
    m_pane->DeleteSelectedEvents();
    Refresh(false);
}

#include "widgets/ToolPanel.h"

#include "foundation/DebugBuffer.h"
#include "platform/skin/wxSkinButton.h"
#include "platform/skin/wxSkinSlider.h"
#include "widgets/SkinImageSingleton.h"

#include <wx/aui/framemanager.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <functional>

namespace {
// Shared by every panel for the life of the process.
wxBitmap& FadedBackground()
{
    static wxBitmap bitmap;
    return bitmap;
}
wxBitmap& DropShadow()
{
    static wxBitmap bitmap;
    return bitmap;
}
wxFont& HeaderFont()
{
    static wxFont font;
    return font;
}

void BuildSharedBitmaps()
{
    if (!FadedBackground().IsOk()) {
        wxImage fade;
        {
            wxLogNull quiet;
            fade.LoadFile("bitmaps/Interface/BGFade.gif", wxBITMAP_TYPE_GIF);
        }
        if (fade.IsOk()) {
            int height = 0;
            for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
                height = std::max(height, wxDisplay(i).GetGeometry().GetHeight());
            height = std::max(height, 1);
            // A one-row fade repeated down the whole height: scaling its first row gives the same picture.
            const wxImage row = fade.GetSubImage(wxRect(0, 0, std::min(fade.GetWidth(), ToolPanel::kPanelWidth), 1));
            wxImage full(ToolPanel::kPanelWidth, height);
            full.Paste(row.Scale(row.GetWidth(), height), 0, 0);
            FadedBackground() = wxBitmap(full, -1, 1.0);
        }
    }
    if (!DropShadow().IsOk()) {
        wxLogNull quiet;
        wxImage shadow("bitmaps/Interface/BgDropshadow.gif", wxBITMAP_TYPE_GIF);
        if (shadow.IsOk())
            DropShadow() = wxBitmap(shadow);
    }
}
} // namespace

ToolPanel::ToolPanel(wxWindow* parent, bool withScrollSlider)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
    InheritAttributes();
    // The panels' background fade is dark, so the labels their controls take from them are drawn light.
    SetForegroundColour(wxColour(214, 222, 232));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_topSizer = new wxBoxSizer(wxHORIZONTAL);
    BuildSharedBitmaps();
    m_topSizer->Add(m_mainSizer, 1, wxEXPAND);
    if (withScrollSlider) {
        m_topSizer->AddSpacer(kSliderWidth);
        m_slider = new wxSkinSlider(this, wxID_ANY, 0, 0, 100, wxPoint(kSliderX, 0),
            wxSize(kSliderWidth, std::max(GetSize().y, 1)), wxBORDER_NONE | wxSL_VERTICAL, "wxSkinSlider");
        const auto& images = SkinImageSingleton::GetInstance()->verticalSliderImages;
        m_slider->SetNormalImage(images[0]);
        m_slider->SetPressedImage(images[1]);
        m_slider->SetOverImage(images[2]);
    }
    SetSizer(m_topSizer);

    Bind(wxEVT_CLOSE_WINDOW, &ToolPanel::prv_OnClose, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { OnPaint(event); });
    Bind(wxEVT_BUTTON, &ToolPanel::prv_OnHeader, this, 0, 3);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { prv_ReleaseCapture(); }, 5034);
    Bind(wxEVT_LEFT_DOWN, &ToolPanel::prv_OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &ToolPanel::prv_OnMouseDown, this);
    Bind(wxEVT_LEFT_UP, &ToolPanel::prv_OnMouseUp, this);
    Bind(wxEVT_RIGHT_UP, &ToolPanel::prv_OnMouseUp, this);
    Bind(wxEVT_MOTION, &ToolPanel::prv_OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &ToolPanel::prv_OnWheel, this);
    Bind(wxEVT_SET_FOCUS, &ToolPanel::prv_OnKillFocus, this);
    Bind(wxEVT_KILL_FOCUS, &ToolPanel::prv_OnKillFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { prv_ReleaseCapture(); });
    Bind(wxEVT_SLIDER, &ToolPanel::prv_OnSlider, this);
    for (auto type : { wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
             wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
             wxEVT_SCROLLWIN_THUMBRELEASE })
        Bind(type, &ToolPanel::prv_OnScroll, this);
}

ToolPanel::~ToolPanel()
{
    wxLogStatus("ToolPanel::~ToolPanel");
    prv_ReleaseCapture();
    wxLogStatus("ToolPanel::~ToolPanel End");
}

wxSkinButton* ToolPanel::GetSectionHeader(int index) const
{
    return index >= 0 && index < 4 ? m_headers[index] : nullptr;
}

bool ToolPanel::IsSectionShown(int index) const
{
    if (index < 0 || index > 3 || !m_sections[index])
        return false;
    wxSizerItem* item = m_mainSizer->GetItem(m_sections[index]);
    return item && item->IsShown();
}

wxBoxSizer* ToolPanel::prv_Section(int index, const wxString& caption)
{
    if (m_headers[index])
        return m_sections[index];
    auto* header
        = new wxSkinButton(this, index, caption, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxSkinButton");
    m_headers[index] = header;
    prv_SetHeaderLook(index, true);
    header->SetMinSize(wxSize(142, 18));
    header->SetShape(SkinImageSingleton::GetInstance()->headerMImages[0]);
    if (!HeaderFont().IsOk())
        HeaderFont() = GetFont();
    HeaderFont().SetPixelSize(wxSize(0, 12));
    header->SetFont(HeaderFont());
    m_sections[index] = new wxBoxSizer(wxVERTICAL);
    return m_sections[index];
}

void ToolPanel::prv_SetHeaderLook(int index, bool expanded)
{
    const auto& images = expanded ? SkinImageSingleton::GetInstance()->headerMImages
                                  : SkinImageSingleton::GetInstance()->headerPImages;
    m_headers[index]->SetNormalImage(images[0]);
    m_headers[index]->SetPressedImage(images[1]);
    m_headers[index]->SetOverImage(images[2]);
}

void ToolPanel::LayoutSections()
{
    for (int i = 0; i < 4; ++i) {
        if (!m_headers[i])
            continue;
        m_mainSizer->Add(m_headers[i], 0, 0, 0);
        m_mainSizer->Add(m_sections[i], 0, wxEXPAND, 0);
    }
    SetVirtualSize(150, 5000);
    Layout();
}

void ToolPanel::EnableSection(int index, bool enable)
{
    if (index < 0 || index > 3 || !m_sections[index])
        return;
    std::function<void(wxSizer*)> walk = [&](wxSizer* sizer) {
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsSizer())
                walk(item->GetSizer());
            else if (item->IsWindow())
                item->GetWindow()->Enable(enable);
        }
    };
    walk(m_sections[index]);
}

void ToolPanel::prv_Collapse(int index, bool hideHeader)
{
    if (!m_sections[index])
        return;
    wxWindowUpdateLocker freeze(this);
    m_mainSizer->Hide(m_sections[index], true);
    if (hideHeader) {
        m_mainSizer->Hide(m_headers[index]);
        m_headerHidden[index] = true;
    } else {
        prv_SetHeaderLook(index, false);
    }
    m_mainSizer->Layout();
    Refresh(false);
    Update();
}

void ToolPanel::prv_Expand(int index)
{
    if (!m_sections[index])
        return;
    wxWindowUpdateLocker freeze(this);
    m_mainSizer->Show(m_headers[index]);
    m_mainSizer->Show(m_sections[index], true, true);
    prv_SetHeaderLook(index, true);
    m_headerHidden[index] = false;
    m_mainSizer->Layout();
    Refresh(false);
    Update();
}

void ToolPanel::prv_OnHeader(wxCommandEvent& event)
{
    const int index = event.GetId();
    if (index < 0 || index > 3 || !m_sections[index] || event.GetEventObject() != m_headers[index]) {
        event.Skip();
        return;
    }
    wxWindowUpdateLocker freeze(this);
    if (IsSectionShown(index)) {
        m_mainSizer->Hide(m_sections[index], true);
        prv_SetHeaderLook(index, false);
        // Collapsing the second section keeps the reader's place; the others return to the top.
        if (index != 1)
            m_scrollOffset = 0;
    } else {
        m_mainSizer->Show(m_sections[index], true, true);
        prv_SetHeaderLook(index, true);
    }
    const int oldOffset = m_scrollOffset;
    m_scrollOffset = 0;
    m_mainSizer->Layout();
    ScrollContent(oldOffset);
    Refresh(false);
    Update();
}

int ToolPanel::prv_ScrollRange() const
{
    return m_mainSizer->GetMinSize().y - GetClientSize().y;
}

void ToolPanel::ScrollContent(int delta)
{
    const int range = prv_ScrollRange();
    const int wanted = m_scrollOffset + delta;
    if (wanted > 0)
        m_scrollOffset = 0;
    else if (wanted < -range) {
        if (range > 0)
            m_scrollOffset = -range;
    } else
        m_scrollOffset = wanted;
    prv_PlaceContent();
    if (m_slider) {
        const float step = static_cast<float>(range) / 100.0f;
        m_slider->SetValue(step == 0.0f ? 0 : static_cast<int>(-m_scrollOffset / step));
        m_slider->Move(kSliderX, 0);
    }
    Update();
}

// The content is laid out again at the scroll offset rather than scrolled by the toolkit: its scroll copies the
// panel's pixels, and the labels and single-line fields, which have no window of their own and draw on the
// panel, stayed unpainted after it until something else painted the panel again.
void ToolPanel::prv_PlaceContent()
{
    const wxSize client = GetClientSize();
    const int height = std::max(client.y, m_mainSizer->GetMinSize().y);
    m_topSizer->SetDimension(wxPoint(0, m_scrollOffset), wxSize(client.x, height));
    Refresh(false);
}

void ToolPanel::PaintBackground(wxDC& dc)
{
    if (FadedBackground().IsOk())
        dc.DrawBitmap(FadedBackground(), 0, 0, false);
    else {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (!DropShadow().IsOk())
        return;
    bool drawn = false;
    for (int i = 0; i < 4; ++i) {
        if (!m_headers[i] || m_headerHidden[i])
            continue;
        dc.DrawBitmap(DropShadow(), 0, m_headers[i]->GetPosition().y + 18, true);
        drawn = true;
    }
    if (!drawn)
        dc.DrawBitmap(DropShadow(), 0, 0, true);
}

void ToolPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    if (m_slider)
        m_slider->SetSize(kSliderWidth, std::max(GetSize().y, 1));
    PaintBackground(dc);
}

void ToolPanel::SetFocus()
{
    wxLogStatus("ToolPanel::SetFocus SetFocus()");
    wxPanel::SetFocus();
}

bool ToolPanel::Layout()
{
    const bool result = wxPanel::Layout();
    m_scrollOffset = 0;
    if (m_slider)
        m_slider->SetValue(0);
    return result;
}

void ToolPanel::prv_ReleaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

void ToolPanel::prv_OnClose(wxCloseEvent&)
{
    prv_ReleaseCapture();
    // The pane must leave the dock manager before its window goes.
    if (wxAuiManager* manager = wxAuiManager::GetManager(this))
        manager->DetachPane(this);
    Destroy();
}

void ToolPanel::prv_OnMouseDown(wxMouseEvent& event)
{
    wxLogStatus("ToolPanel::OnMouseRightDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_dragStartY = event.GetPosition().y;
    m_dragging = true;
}

void ToolPanel::prv_OnMouseUp(wxMouseEvent&)
{
    prv_ReleaseCapture();
    m_dragging = false;
}

void ToolPanel::prv_OnMotion(wxMouseEvent& event)
{
    if (!m_dragging || !(event.LeftIsDown() || event.RightIsDown()))
        return;
    const int y = event.GetPosition().y;
    ScrollContent(y - m_dragStartY);
    m_dragStartY = y;
}

void ToolPanel::prv_OnWheel(wxMouseEvent& event)
{
    ScrollContent(event.GetWheelRotation() / 4);
}

void ToolPanel::prv_OnKillFocus(wxFocusEvent& event)
{
    GetDebugBuffer().Append("ToolPanel::OnKillFocus\n");
    prv_ReleaseCapture();
    m_dragging = false;
    event.Skip();
}

void ToolPanel::prv_OnSlider(wxCommandEvent& event)
{
    const float step = static_cast<float>(prv_ScrollRange()) / 100.0f;
    const float target = -(event.GetInt() * step);
    ScrollContent(static_cast<int>(target - m_scrollOffset));
}

void ToolPanel::prv_OnScroll(wxScrollWinEvent&)
{
    GetDebugBuffer().Append("ToolPanel::OnScroll\n");
}

#include "frame/FieldFitHold.h"

#include "frame/PanelMain.h"
#include "platform/WindowManager.h"

#include <wx/display.h>
#include <wx/toplevel.h>

FieldFitHold::FieldFitHold(wxTopLevelWindow& window, int fallbackMs)
    : m_window(window)
    , m_fallbackMs(fallbackMs)
{
    m_window.Bind(wxEVT_SIZE, &FieldFitHold::prv_OnSize, this);
    m_fallback.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { prv_Release(); });
}

FieldFitHold::~FieldFitHold()
{
    m_window.Unbind(wxEVT_SIZE, &FieldFitHold::prv_OnSize, this);
}

void FieldFitHold::Hold(PanelMainFieldView* view)
{
    if (!view || m_view)
        return;
    m_view = view;
    m_view->HoldFieldFit();
}

void FieldFitHold::Ready()
{
    if (m_ready || !m_view)
        return;
    m_ready = true;
    prv_ReleaseIfSettled();
    if (m_view)
        m_fallback.StartOnce(m_fallbackMs);
}

bool FieldFitHold::prv_Settled() const
{
    if (!m_maximising || !crv::platform::WindowManagerMaximises())
        return true;
    // A maximised window fills its display's work area, but for a margin some managers keep.
    const int index = wxDisplay::GetFromWindow(&m_window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size = m_window.GetSize();
    return size.x * 10 >= area.width * 9 && size.y * 10 >= area.height * 9;
}

void FieldFitHold::prv_OnSize(wxSizeEvent& event)
{
    event.Skip();
    // After the handlers that lay the panes out, once the view has its own new size.
    if (m_ready && m_view)
        m_window.CallAfter([this] { prv_ReleaseIfSettled(); });
}

void FieldFitHold::prv_ReleaseIfSettled()
{
    if (m_view && prv_Settled())
        prv_Release();
}

void FieldFitHold::prv_Release()
{
    m_fallback.Stop();
    PanelMainFieldView* view = m_view;
    m_view = nullptr;
    if (view)
        view->ReleaseFieldFit();
}

#include "field/wxDrawUpdateThread.h"

#include <wx/log.h>
#include <wx/window.h>

wxDrawUpdateThread::wxDrawUpdateThread(wxWindow* view, int delayMs, std::function<void()> repaint)
    : _view(view)
    , _delayMs(delayMs)
    , _repaint(std::move(repaint))
{
    wxLogDebug("wxDrawUpdateThread::wxDrawUpdateThread");
}

wxDrawUpdateThread::~wxDrawUpdateThread()
{
    Stop();
}

void wxDrawUpdateThread::DelayedDraw()
{
    if (_running) {
        Extend();
        return;
    }
    wxLogDebug("wxDrawUpdateThread::Entry");
    _extend = false;
    _running = true;
    if (!StartOnce(_delayMs)) {
        _running = false;
        wxLogError("Can't start drillPanel thread!");
    }
}

void wxDrawUpdateThread::Extend()
{
    wxLogDebug("wxDrawUpdateThread::Extend");
    if (_running)
        _extend = true;
}

void wxDrawUpdateThread::Cancel()
{
    Stop();
    _extend = false;
    _running = false;
}

void wxDrawUpdateThread::Notify()
{
    if (_extend) {
        _extend = false;
        StartOnce(kExtendDelayMs);
        return;
    }
    _redrawPending = true;
    _running = false;
    wxLogDebug("wxDrawUpdateThread::OnExit");
    if (_repaint)
        _repaint();
    else if (_view)
        _view->Refresh(true);
}

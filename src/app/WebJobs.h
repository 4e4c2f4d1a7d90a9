#pragma once
// Runs web fetches of the online services on background threads and hands each reply back on the GUI thread,
// so a slow or dead server never holds the interface up; the shut-down joins every fetch still running.

#include <wx/string.h>

#include <functional>

namespace crv {

class WebJobs {
public:
    // ok: the fetch succeeded and body holds the reply; otherwise error says why.
    using Done = std::function<void(bool ok, const wxString& body, const wxString& error)>;

    // Starts the fetch; done runs once on the GUI thread (from the event loop), unless JoinAll comes first.
    static void Fetch(const wxString& address, Done done);
    // Waits for every running fetch; replies not yet delivered are dropped. Later fetches work again.
    static void JoinAll();
    // Fetches started and not yet delivered or dropped.
    static int GetPendingCount();
};

} // namespace crv

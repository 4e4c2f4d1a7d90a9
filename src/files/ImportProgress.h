#pragma once
// The progress of an import that unpacks files into the documents folder: counted per entry, shown in a window
// with Cancel once the import has taken more than a moment by the steady clock (which tests drive), and redrawn
// a few times a second at most, so a large import is not held up by its own window.

#include "files/FileDialogs.h"
#include "foundation/SteadyClock.h"

#include <wx/string.h>

#include <chrono>
#include <memory>

namespace crv {

class ImportProgress {
public:
    // How long an import runs before its window shows, and how often the window is redrawn.
    static constexpr std::chrono::milliseconds kMoment { 400 };
    static constexpr std::chrono::milliseconds kRedraw { 50 };

    explicit ImportProgress(const wxString& title);
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // A new stage of the work: what the user reads, and how many entries it has (0: not known).
    void Stage(const wxString& message, size_t total);
    // One more entry of the stage done; false once the user pressed Cancel.
    bool Step();
    bool IsCancelled() const { return m_cancelled; }
    bool IsShown() const { return m_window != nullptr; }

private:
    wxString m_title;
    wxString m_message;
    size_t m_total = 0;
    size_t m_done = 0;
    bool m_cancelled = false;
    bool m_redrawDue = true;
    SteadyClock::TimePoint m_start;
    SteadyClock::TimePoint m_drawn;
    std::unique_ptr<FileDialogs::Progress> m_window;
};

} // namespace crv

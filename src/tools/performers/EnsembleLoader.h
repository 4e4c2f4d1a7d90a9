#pragma once
// Turning an ensemble file into performers of the loaded drill: every "musician" and "guard" entry becomes a
// performer with the entry's roster data, each instrument a new bull-pen row (musicians first, instruments in
// text order, entries in file order). The show manager and the new-performers panel share it; the show manager
// refuses while the drill has performers. A load is one undo step.
//
// The file dialog is the main frame's (DrillFrame::LoadEnsemble, through crv::FileDialogs, which tests answer).

#include <wx/string.h>

#include <memory>
#include <vector>

class Performer;
class PerformerMetadataList;
struct PerformerMetadata;
class wxWindow;

class EnsembleLoader {
public:
    // Every log line of a load begins with the prefix ("ToolNPPanel::OnButtonEnsembleLoad: ").
    explicit EnsembleLoader(const wxString& logPrefix);

    // The show manager's rule: with performers in the drill, logs, tells the user (OK box on the parent) and
    // returns true; the caller then does not load.
    bool RefuseWhilePerformersExist(wxWindow* parent) const;

    // The whole load: asks for and reads the file, makes its performers (one undo step), moves the drill to set
    // 1 count 0, focuses the camera on the last row, switches to performer mode and redraws. Returns the number of
    // performers made, or -1 when no file was read (cancelled or unreadable), and then nothing changed.
    int Load();

    // Makes the roster's performers in their order, as bull-pen rows, focusing the camera (when a field view is
    // there) on each row's last performer. No undo step, no move of the drill.
    std::vector<std::shared_ptr<Performer>> CreatePerformers(const PerformerMetadataList& roster) const;

    // The roster entry as a performer may take it: a marker that is not a plain file name of the marker folders
    // (a path, "..", control characters) is logged and dropped.
    PerformerMetadata Sanitised(const PerformerMetadata& entry) const;

    // The text the show manager shows when it refuses.
    static wxString RefusalText();

private:
    wxString m_prefix;
};

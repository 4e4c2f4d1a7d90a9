#pragma once
// What the wizard's selections build the new drill into: the main frame's document operations. The frame
// provides them through FrameDrillTarget; tests give a recording stand-in.

#include <wx/string.h>

#include <memory>

class PerformerMetadataList;
class ProductionInfo;
class wxWindow;

class NewDrillTarget {
public:
    virtual ~NewDrillTarget() = default;
    // Replaces the document by a new empty drill (one set, no performers, an empty show).
    virtual void NewDrill() = 0;
    // The document's show information.
    virtual ProductionInfo& GetShow() = 0;
    // Lets the user choose and read an ensemble file; null when cancelled or unreadable.
    virtual std::shared_ptr<PerformerMetadataList> LoadEnsemble() = 0;
    // Hands the first production's music to the player; a file that does not load is not reported.
    virtual void LoadMusic(const wxString& path) = 0;
    virtual void RefreshViews() = 0;
    // The parent of messages the canvas file reader shows; may be null.
    virtual wxWindow* GetWindow() = 0;
};

#pragma once
// The main frame as the place the wizard builds its new drill in.

#include "wizard/NewDrillTarget.h"

class DrillFrame;

class FrameDrillTarget : public NewDrillTarget {
public:
    explicit FrameDrillTarget(DrillFrame& frame)
        : m_frame(frame)
    {
    }
    void NewDrill() override;
    ProductionInfo& GetShow() override;
    std::shared_ptr<PerformerMetadataList> LoadEnsemble() override;
    void LoadMusic(const wxString& path) override;
    void RefreshViews() override;
    wxWindow* GetWindow() override;

private:
    DrillFrame& m_frame;
};

#include "wizard/FrameDrillTarget.h"

#include "frame/DrillFrame.h"
#include "model/PerformerMetadataList.h"
#include "widgets/DrillMediaCtrl.h"

void FrameDrillTarget::NewDrill()
{
    m_frame.NewDrill();
}

ProductionInfo& FrameDrillTarget::GetShow()
{
    return m_frame.GetShow();
}

std::shared_ptr<PerformerMetadataList> FrameDrillTarget::LoadEnsemble()
{
    return m_frame.LoadEnsemble();
}

void FrameDrillTarget::LoadMusic(const wxString& path)
{
    if (DrillMediaCtrl* player = DrillMediaCtrl::GetInstance())
        player->Load(path);
}

void FrameDrillTarget::RefreshViews()
{
    m_frame.RefreshViews();
}

wxWindow* FrameDrillTarget::GetWindow()
{
    return &m_frame;
}

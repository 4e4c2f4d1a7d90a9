#include "undo/UASubsetChange.h"

#include "forms/Form.h"
#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "model/TimelinePort.h"
#include "model/UndoTimeline.h"
#include "model/ViewsPort.h"

#include <wx/log.h>

UASubsetChange::UASubsetChange(const Subset& subset, int set, int subsetIndex)
    : UndoAction("UndoAction")
    , m_copy(std::make_unique<Subset>(subset))
    , m_set(set)
    , m_subset(subsetIndex)
{
}

UASubsetChange::~UASubsetChange() = default;

void UASubsetChange::HandleUndo()
{
    Subset* live = DrillSetListSingleton::GetInstance().GetSubset(m_set, m_subset);
    if (!live) {
        // Replayed out of order: keep the copy for a later call rather than lose it.
        wxLogError("UASubsetChange::HandleUndo subset does not exist: set=%i, subset=%i", m_set, m_subset);
        return;
    }
    Subset previous(*live);
    *live = *m_copy;
    *m_copy = previous;
    // Copies of forms are not live, and replacing the old forms let their performers go: the restored forms become
    // live ones and name themselves to their performers again.
    if (crv::SubsetFormsBase* forms = live->GetForms())
        for (int i = 0; i < forms->GetCount(); ++i)
            if (auto form = std::dynamic_pointer_cast<Form>(forms->GetAt(i))) {
                form->SetCanPopPerformers(true);
                form->SetName(form->GetName());
            }
    crv::ports::Views().RedrawPage();
    crv::ports::Views().PositionTextBoxes();
    wxLogStatus("UASubsetChange::HandleUndo SetFocus()");
    crv::ports::Views().FocusPageView();
    if (crv::UndoTimeline* timeline = crv::ports::Timeline().GetTimeline()) {
        timeline->CalculateSetAndCount();
        timeline->UpdateToCurrentPosition();
    }
}

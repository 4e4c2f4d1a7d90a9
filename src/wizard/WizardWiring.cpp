#include "wizard/WizardWiring.h"

#include "equipment/EquipmentCatalogue.h"
#include "equipment/EquipmentTexture.h"
#include "frame/DrillFrame.h"
#include "model/ViewsPort.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "wizard/Wizard.h"

#include <wx/log.h>

namespace crv {

namespace {

WizardRunner& Runner()
{
    static WizardRunner runner = RunWizardModally;
    return runner;
}

void SetModelEquipment(const wxString& modelSet, int index, int equipmentId)
{
    ModelGroup* group = ModelControl::GetInstance().GetModelGroup(modelSet);
    if (!group || index < 0 || index >= group->GetModelSetCount())
        return;
    const EquipmentTexture* item = EquipmentCatalogue::GetInstance().GetEquipmentTextureById(equipmentId);
    if (!item) {
        wxLogDebug("Gui::SetModelEquipment: no equipment of id %d", equipmentId);
        return;
    }
    // The group dresses its current instance; the current one is put back afterwards.
    const int current = group->GetCurrentModelSetIndex();
    group->SetCurrentModelSet(index);
    group->SetEquipment(item->_name);
    group->SetCurrentModelSet(current);
}

} // namespace

bool RunWizardModally(Wizard& wizard)
{
    return wizard.RunWizard(wizard.GetFirstPage());
}

void SetWizardRunner(WizardRunner runner)
{
    Runner() = runner ? std::move(runner) : WizardRunner(RunWizardModally);
}

void WireWizard()
{
    DrillFrame::SetWizardHooks({ [](DrillFrame& frame) -> wxDialog* { return new Wizard(&frame, true); },
        [](wxDialog& dialog) { return Runner()(static_cast<Wizard&>(dialog)); } });
    ports::Views().SetModelEquipment = SetModelEquipment;
}

} // namespace crv

#include "wizard/NewDrillWizardSelections.h"

#include "equipment/EquipmentTexture.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "model/Groups.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadataList.h"
#include "tools/performers/EnsembleLoader.h"
#include "tools/performers/NewPerformerRules.h"
#include "view/FieldViewRegistration.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "wizard/NewDrillTarget.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>

NewDrillWizardSelections::NewDrillWizardSelections(NewDrillTarget* target)
    : m_target(target)
{
    SetCanvasKind(0);
}

NewDrillWizardSelections::~NewDrillWizardSelections() = default;

PerfGroup* NewDrillWizardSelections::AddPerfGroup()
{
    m_groups.push_back(std::make_unique<PerfGroup>());
    return m_groups.back().get();
}

void NewDrillWizardSelections::RemovePerfGroup(int index)
{
    if (index >= 0 && index < GetPerfGroupCount())
        m_groups.erase(m_groups.begin() + index);
}

PerfGroup* NewDrillWizardSelections::GetPerfGroup(int index) const
{
    return index >= 0 && index < GetPerfGroupCount() ? m_groups[index].get() : nullptr;
}

const PerformerMetadataList* NewDrillWizardSelections::LoadEnsemble()
{
    m_roster = m_target ? m_target->LoadEnsemble() : nullptr;
    return m_roster.get();
}

void NewDrillWizardSelections::SetGridDivisions(int width, int depth)
{
    m_divisionsWidth = width;
    m_divisionsDepth = depth;
}

void NewDrillWizardSelections::SetCanvasKind(int kind)
{
    m_canvasKind = kind;
    m_fieldType = kind == 1 ? 418 : kind == 3 ? 419 : 417;
    if (kind == 3)
        m_canvasSize = VECTOR2(90.0f, 60.0f);
}

void NewDrillWizardSelections::Apply()
{
    if (!m_target)
        return;
    wxBusyCursor busy;
    m_target->NewDrill();
    prv_ApplyCanvas();
    prv_CreatePerformers();
    if (const ProductionSegment* first = m_show.GetSegment(0); first && !first->GetMusicPath().empty())
        m_target->LoadMusic(first->GetMusicPath());
    if (m_show.GetSegmentCount() > 1) {
        const wxString writer = m_show.GetSegment(0)->GetWriter();
        for (int i = 1; i < m_show.GetSegmentCount(); ++i)
            m_show.GetSegment(i)->SetWriter(writer);
    }
    m_target->GetShow() = m_show;
    m_target->RefreshViews();
}

void NewDrillWizardSelections::prv_ApplyCanvas()
{
    Gui* gui = Gui::GetInstance();
    if (m_useCanvasFile) {
        gui->LoadField(m_canvasFile, m_target->GetWindow());
        return;
    }
    gui->SetFieldType(m_fieldType, true);
    if (m_fieldType >= 419) {
        gui->SetFieldSize(m_canvasSize.x, m_canvasSize.y);
        gui->SetGridDistanceBetweenMajorLines(m_gridDistance.x, GRID_AXIS_WIDTH);
        gui->SetGridDistanceBetweenMajorLines(m_gridDistance.y, GRID_AXIS_DEPTH);
        gui->SerGridDivisionsBetweenMajorLines(m_divisionsWidth, GRID_AXIS_WIDTH);
        gui->SerGridDivisionsBetweenMajorLines(m_divisionsDepth, GRID_AXIS_DEPTH);
    }
    if (m_useFloorImage && gui->LoadFloorTexture(m_floorImage))
        gui->SetUseFloorImage(true);
    // The record starts without a colour; the canvas page always gives one.
    if (m_canvasColour.IsOk())
        gui->SetColour(COLOUR_GROUND, m_canvasColour);
}

const std::vector<PerformerMetadata>* NewDrillWizardSelections::prv_RosterEntries(
    const PerfGroup& group, std::vector<const void*>& used)
{
    if (!m_roster || !group.equipment)
        return nullptr;
    const bool guard = group.modelSet == "Sally";
    const PerformerMetadataList::Grouping* order[] = { guard ? &m_roster->GetGuards() : &m_roster->GetMusicians(),
        guard ? &m_roster->GetMusicians() : &m_roster->GetGuards() };
    for (const PerformerMetadataList::Grouping* grouping : order) {
        const auto found = grouping->find(group.equipment->_name);
        if (found == grouping->end() || found->second.empty())
            continue;
        if (std::find(used.begin(), used.end(), &found->second) != used.end())
            continue;
        used.push_back(&found->second);
        return &found->second;
    }
    return nullptr;
}

void NewDrillWizardSelections::prv_CreatePerformers()
{
    auto& list = PerformerListSingleton::GetInstance();
    ModelControl& models = ModelControl::GetInstance();
    const EnsembleLoader sanitiser("NDWS::prv_CreatePerformers: ");
    std::vector<const void*> usedRoster;
    for (const auto& group : m_groups) {
        if (!group->equipment)
            continue;
        const wxString instrument = group->equipment->_name;
        const int existing = list.GetInstrumentGroups()->GetGroupMemberCount(std::string(instrument.utf8_str()));
        ModelGroup* model = models.GetModelGroup(group->modelSet);
        if (!model) {
            wxLogError("NDWS::prv_CreatePerformers: no model group '%s'; the section is left out", group->modelSet);
            continue;
        }
        if (!model->IsUniformLoaded(group->uniformName))
            if (auto uniform = model->LoadUniform(wxFileName(group->uniformFolder, group->uniformFile)))
                model->AddUniform(std::move(uniform));
        int n = group->count;
        wxLogDebug("NDWS::prv_CreatePerformers: perfGroup equipment=%s, size=%d", instrument, n);
        const std::vector<PerformerMetadata>* entries = prv_RosterEntries(*group, usedRoster);
        if (entries) {
            n = static_cast<int>(entries->size());
            wxLogDebug("NDWS::prv_CreatePerformers: metadata instrument=%s, size=%d", entries->front().instrument, n);
        }
        const wxString letter = PerformerListSingleton::GetInstrumentMarkerLetter(group->equipment->id);
        const std::string modelName(group->modelSet.utf8_str());
        PerformerGroup section("section");
        for (int j = 0; j < n; ++j) {
            auto performer = list.AddPerformer(0.0f, 0.0f, modelName);
            if (!performer)
                continue;
            section.Insert(performer);
            // The set the figure is drawn with: one a performer of the drill replaced left is used again.
            const int index = crv::ClaimPerformerModelSet(*model, *performer);
            performer->SetModelSetIndex(index);
            model->SetUniformByName(index, group->uniformName);
            performer->SetUniform(group->uniformName);
            if (entries) {
                const PerformerMetadata safe = sanitiser.Sanitised((*entries)[j]);
                performer->SetMetadata(safe);
                if (safe.marker.empty())
                    performer->SetMarker(wxString());
            } else {
                performer->SetInstrument(instrument);
                performer->SetTag(std::string(crv::misc::NewPerformerTag(letter, existing, j).utf8_str()));
                performer->SetDefaultEventValue(1706);
                performer->SetDefaultEventValue(1701);
            }
            // Rostered performers carry the section's equipment too.
            Gui::GetInstance()->SetModelEquipment(group->modelSet, index, group->equipment->id);
        }
        if (!section.IsEmpty())
            Gui::GetInstance()->GetBullPen().InsertGroup(&section);
    }
}

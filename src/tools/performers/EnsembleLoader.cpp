#include "tools/performers/EnsembleLoader.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadata.h"
#include "model/PerformerMetadataList.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/performers/NewPerformerRules.h"
#include "tools/performers/UAAddPerformers.h"
#include "undo/UndoSingleton.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

bool IsPlainFileName(const wxString& name)
{
    if (name == "." || name == "..")
        return false;
    for (wxUniChar c : name)
        if (c == '/' || c == '\\' || c == ':' || c.GetValue() < 0x20 || c.GetValue() == 0x7f)
            return false;
    return true;
}

} // namespace

EnsembleLoader::EnsembleLoader(const wxString& logPrefix)
    : m_prefix(logPrefix)
{
}

wxString EnsembleLoader::RefusalText()
{
    return wxString(_("Ensemble cannot be loaded if any Performers already exist.")) + "\n"
        + _("Please start a new show or delete the existing performers first.");
}

bool EnsembleLoader::RefuseWhilePerformersExist(wxWindow* parent) const
{
    if (PerformerListSingleton::GetInstance().GetPerformerCount() < 1)
        return false;
    wxLogInfo("%s", m_prefix + "Can't load ensemble because performers already exist");
    crv::FileDialogs& dialogs = crv::FileDialogs::Get();
    wxWindow* before = dialogs.GetParent();
    if (parent)
        dialogs.SetParent(parent);
    dialogs.ShowMessage(RefusalText(), _("Corvanta"));
    dialogs.SetParent(before);
    return true;
}

PerformerMetadata EnsembleLoader::Sanitised(const PerformerMetadata& entry) const
{
    PerformerMetadata safe = entry;
    if (!IsPlainFileName(entry.marker)) {
        wxLogWarning("%s",
            m_prefix + "marker '" + entry.marker + "' of performer '" + entry.id + "' is not a marker name; left out");
        safe.marker.clear();
    }
    return safe;
}

std::vector<std::shared_ptr<Performer>> EnsembleLoader::CreatePerformers(const PerformerMetadataList& roster) const
{
    auto& list = PerformerListSingleton::GetInstance();
    std::vector<std::shared_ptr<Performer>> created;
    for (const PerformerMetadataList::Grouping* pass : { &roster.GetMusicians(), &roster.GetGuards() }) {
        for (const auto& [instrument, entries] : *pass) {
            if (entries.empty()) {
                wxLogWarning("%s", m_prefix + "Ensemble group " + instrument + " has no members; skipping");
                continue;
            }
            const std::string model = entries.front().type == "guard" ? "Sally" : "James";
            PerformerGroup section("section");
            for (const PerformerMetadata& entry : entries) {
                auto performer = list.AddPerformer(0.0f, 0.0f, model);
                if (!performer)
                    continue;
                section.Insert(performer);
                const PerformerMetadata safe = Sanitised(entry);
                performer->SetMetadata(safe);
                // An entry without a marker keeps none, rather than a bare extension.
                if (safe.marker.empty())
                    performer->SetMarker(wxString());
                created.push_back(performer);
            }
            if (section.IsEmpty())
                continue;
            Gui::GetInstance()->GetBullPen().InsertGroup(&section);
            if (auto last = section.GetLastPerformer())
                crv::misc::FocusFieldView(last->GetCurrentPosition());
        }
    }
    return created;
}

int EnsembleLoader::Load()
{
    wxLogDebug("%s", m_prefix);
    DrillFrame* frame = GetDrillFrame();
    std::shared_ptr<PerformerMetadataList> roster = frame ? frame->LoadEnsemble() : nullptr;
    if (!roster) {
        wxLogError("%s", m_prefix + "Unable to load ensemble file.");
        return -1;
    }
    wxBusyCursor busy;
    auto undo = std::make_unique<UAAddPerformers>();
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(1, 0);
    const std::vector<std::shared_ptr<Performer>> created = CreatePerformers(*roster);
    if (!created.empty()) {
        undo->Finish(created);
        UndoSingleton::GetInstance().AddUndo(std::move(undo));
    }
    PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
    sets.SetCurrentSetAndCount(1, 0);
    ToolSingleton::Instance()->SetToolMode(crv::code::MODE_PERFORMER);
    frame->RefreshViews();
    wxLogStatus("%s", m_prefix + "Successfully Created Performers");
    return static_cast<int>(created.size());
}

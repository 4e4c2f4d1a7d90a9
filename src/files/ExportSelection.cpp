#include "files/ExportSelection.h"

#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "equipment/ModelsPort.h"
#include "field/Gui.h"
#include "files/ShowFile.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

wxString ExportSelection::DescriptionFor(int kind)
{
    switch (kind) {
    case ExportItem::Production:
        return _("This is the current drill file.\nSelect this if you want to share your drill.");
    case ExportItem::Canvas:
        return _("This is the current Canvas. \nSharing this will allow others to use the custom\ncanvas you have "
                 "created.\nThis will include the background image (if any),\ncustom colors and custom grid "
                 "dimentions.");
    case ExportItem::Prop:
        return _("Exporting a prop will include all custom dimensions,\ncolors and images.");
    case ExportItem::FlagProfile:
        return _("This is a Flag used by the Colorguard.\nCustom flags help bring your show to life.\nExport this "
                 "flag if you want others to see\nthis in your show or if you simply want to\nlet others use your "
                 "design.\n");
    case ExportItem::DrumSetProfile:
        return _("This is a Drum Set Color used by the Drumline.\nCustom Drums help bring your show to life\nusing "
                 "custom designs and logos.\nExport this Drum Set if you want others to see\nthis in your show or if "
                 "you simply want to\nlet others use your design.\n");
    case ExportItem::Music:
        return _("Selecting this will share the music file.\nYou will need this if you want others to listen to "
                 "\nthe music while they watch your drill.");
    default:
        return _("Including Uniforms will allow users to see the drill\nwith any custom colors or Uniforms you have "
                 "created.\nYou can also include Uniforms without the drill if you\nwant to share your Uniform "
                 "creations.");
    }
}

std::vector<ExportItem> ExportSelection::BuildItems(const ProductionInfo& show)
{
    std::vector<ExportItem> items;
    auto add = [&items](int kind, const wxString& name, const wxString& label, int index = 0) {
        items.push_back(ExportItem { kind, name, label, DescriptionFor(kind), index });
    };
    const ProductionSegment* current = show.GetCurrentSegment();
    const wxString title = current && !current->GetTitle().empty() ? current->GetTitle() : wxString(_("No Title"));
    const int index = show.GetCurrentSegmentIndex();
    add(ExportItem::Production, title, wxString::Format("%s%d: %s", _("Production "), index + 1, title), index);
    wxLogDebug("DialogExport::PopulateCheckList: Production Path1=%s", current ? current->GetFullPath() : wxString());

    const wxString image = Gui::GetInstance()->GetFloorImageName();
    if (!image.empty() && wxFileName::FileExists(image))
        add(ExportItem::Canvas, wxFileName(image).GetFullPath(), _("Canvas: ") + wxFileName(image).GetFullName());

    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    if (const auto props = performers.GetPropGroup())
        for (int i = 0; i < props->GetCount(); ++i)
            if (const auto p = props->GetPerformerAt(i))
                add(ExportItem::Prop, p->GetName(), _("Prop: ") + wxString::FromUTF8(p->GetTag()));
    for (const std::string& name : performers.GetUsedFlags()) {
        Flag* flag = FlagSingleton::GetInstance()->GetFlagByName(wxString::FromUTF8(name));
        if (flag && flag->IsLoaded())
            add(ExportItem::FlagProfile, flag->GetName(), _("Flag: ") + flag->GetName());
    }
    for (const std::string& name : performers.GetUsedDrumSets()) {
        DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSetByName(wxString::FromUTF8(name));
        if (!drumSet)
            wxLogWarning("DialogExport::PopulateCheckList: drumSetProfile(%s) doesn't exist", name);
        else if (drumSet->IsLoaded())
            add(ExportItem::DrumSetProfile, drumSet->GetName(), _("Drum Set: ") + drumSet->GetName());
    }
    const wxString music = crv::ports::Timeline().GetMusicFileName();
    if (!music.empty() && wxFileName::FileExists(music))
        add(ExportItem::Music, music, _("Music: ") + wxFileName(music).GetFullName());
    for (const auto& [kind, model] : { std::pair<int, const char*>(ExportItem::UniformJames, "James"),
             std::pair<int, const char*>(ExportItem::UniformSally, "Sally") })
        for (const std::string& uniform : crv::ports::Models().GetLoadedUniforms(model))
            add(kind, wxString::FromUTF8(uniform), wxString(model) + _(" Uniform: ") + wxString::FromUTF8(uniform));
    return items;
}

bool ExportSelection::Export(const wxString& chosen, const std::vector<ExportItem>& items,
    const std::vector<bool>& checked, ProductionInfo& show, const ShowArchive::DrillOpener& open,
    std::vector<wxString>* entries)
{
    const wxString archivePath = ShowArchive::WithArchiveExtension(chosen);
    auto isChecked = [&checked](size_t i) { return i < checked.size() && checked[i]; };
    const bool exportDrill = !items.empty() && items[0].kind == ExportItem::Production && isChecked(0);
    const wxString showFileName = wxFileName(show.GetProductionPath()).GetFullName();
    const ProductionSegment* current = show.GetCurrentSegment();
    const wxString drillPath = current ? current->GetFullPath() : wxString();
    if (exportDrill)
        show.SetProductionPath(ShowArchive::EntryName("Drills", showFileName));

    ShowArchiveWriter zip(archivePath);
    ExportTempFolder temp;
    PropArchiveEntries props;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!isChecked(i))
            continue;
        const ExportItem& item = items[i];
        const std::string name(item.name.utf8_str());
        switch (item.kind) {
        case ExportItem::Canvas:
            ShowArchive::AddCanvasEntries(zip, temp.GetPath(), exportDrill);
            break;
        case ExportItem::Prop:
            if (const auto performer = PerformerListSingleton::GetInstance().GetPerformerByName(name))
                props.Add(zip, *performer);
            break;
        case ExportItem::FlagProfile:
            ShowArchive::AddFlagEntries(zip, { name }, false);
            break;
        case ExportItem::DrumSetProfile:
            ShowArchive::AddDrumSetEntries(zip, { name }, false);
            break;
        case ExportItem::Music:
            ShowArchive::AddMusicEntry(zip, show, exportDrill);
            break;
        case ExportItem::UniformJames:
            ShowArchive::AddUniformEntry(zip, "James", name, true);
            break;
        case ExportItem::UniformSally:
            ShowArchive::AddUniformEntry(zip, "Sally", name, true);
            break;
        default:
            // The production goes last.
            break;
        }
    }
    bool ok = zip.IsOk();
    if (exportDrill) {
        ok = ShowArchive::AddDrillEntry(zip, show) && ok;
        for (int i = show.GetSegmentCount() - 1; i >= 0; --i)
            if (i != show.GetCurrentSegmentIndex())
                show.RemoveSegment(i);
        if (!showFileName.empty())
            ok = zip.AddBytesOnce(ShowFile::WriteToString(show), ShowArchive::EntryName("Drills", showFileName)) && ok;
    }
    if (entries)
        *entries = zip.GetEntries();
    props.Restore();
    ok = zip.Finish() && ok;
    if (exportDrill && !drillPath.empty() && wxFileName::FileExists(drillPath))
        open(drillPath);
    return ok;
}

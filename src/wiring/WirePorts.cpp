#include "wiring/WirePorts.h"

#include "app/GlobalSettings.h"
#include "app/SettingsWiring.h"
#include "equipment/EquipmentWiring.h"
#include "equipment/ModelsPort.h"
#include "field/FieldWiring.h"
#include "field/Gui.h"
#include "files/DrillDocument.h"
#include "files/FilesWiring.h"
#include "files/FormFile.h"
#include "files/PropFile.h"
#include "files/ShowFile.h"
#include "forms/FormsRegistration.h"
#include "foundation/CountPort.h"
#include "frame/FrameWiring.h"
#include "model/DrillModelWiring.h"
#include "model/FieldPort.h"
#include "model/FilesPort.h"
#include "model/FramePort.h"
#include "model/MessagesPort.h"
#include "model/SettingsPort.h"
#include "model/TimelinePort.h"
#include "model/ToolsPort.h"
#include "model/UndoPort.h"
#include "model/ViewsPort.h"
#include "motion/EquipmentPort.h"
#include "motion/MotionRegistration.h"
#include "print/PageViewRegistration.h"
#include "print/PrintTools.h"
#include "print/PrintToolsWiring.h"
#include "timeline/PanelTimeline.h"
#include "timeline/TimelineWiring.h"
#include "tools/equipment/EquipmentTools.h"
#include "tools/equipment/PropToolsWiring.h"
#include "tools/forms/FormTools.h"
#include "tools/forms/FormToolsWiring.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/motion/MotionTools.h"
#include "tools/motion/SetPathToolsWiring.h"
#include "tools/performers/PerformerTools.h"
#include "tools/view/ViewTools.h"
#include "undo/UndoWiring.h"
#include "view/FieldViewRegistration.h"
#include "view/ModelEquipmentBridge.h"
#include "wiring/AwaitedSlots.h"
#include "wizard/WizardWiring.h"

#include <wx/log.h>

namespace crv {

namespace {

// Every port is made here, so that the check lists all slots, also those of a port nothing wires yet.
void MakeEveryPort()
{
    ports::Count();
    ports::Tools();
    ports::Settings();
    ports::Views();
    ports::Field();
    ports::Timeline();
    ports::Messages();
    ports::Frame();
    ports::Files();
    ports::Undo();
    ports::Equipment();
    ports::Models();
}

// One table per tool folder; the framework's own tools come with the tool framework.
void RegisterToolTables()
{
    RegisterFormTools();
    RegisterMotionTools();
    RegisterPerformerTools();
    RegisterViewTools();
    RegisterEquipmentTools();
    RegisterPrintTools();
}

} // namespace

void RegisterReadingJobs()
{
    DrillDocument::RegisterReadingJobs();
    ShowFile::RegisterReadingJob();
    crv::FormFile::RegisterReadingJob();
    crv::PropFile::RegisterReadingJob();
    GlobalSettings::RegisterReadingJob();
    Gui::RegisterReadingJob();
}

void WirePorts()
{
    MakeEveryPort();
    RegisterReadingJobs();
    RegisterFormsExtensions();
    RegisterMotionExtensions();
    WireDrillModel();
    WireFieldModel();
    WireEquipment();
    WireUndo();
    WireFiles();
    WireSettings();
    RegisterToolFramework();
    WireFrame();
    RegisterToolTables();
    WireFormTools();
    WirePropTools();
    WireSetPathTools();
    WireWizard();
    WireTimeline();
    RegisterFieldView();
    RegisterPageView();
    WirePrintTools();
    PanelTimeline::Register();
    ModelEquipmentBridge::Wire();
}

std::vector<UnwiredSlot> ListUnwiredSlots()
{
    std::vector<UnwiredSlot> list;
    const auto& awaited = AwaitedSlots();
    for (const std::string& name : ports::UnwiredSlots()) {
        const auto found = awaited.find(name);
        list.push_back({ name, found == awaited.end() ? std::string() : found->second });
    }
    return list;
}

void LogUnwiredSlots()
{
    wxString text;
    for (const UnwiredSlot& slot : ListUnwiredSlots())
        text << (text.empty() ? "" : ", ") << slot.name << (slot.reason.empty() ? " (not wired)" : "");
    wxLogDebug("Ports on their defaults: %s", text.empty() ? wxString("none") : text);
}

void LogPortWiring()
{
    // The arrow is not ASCII: it is converted from UTF-8 here, never as part of a format string, which the
    // toolkit would read in the C locale the program starts in.
    wxString text = wxString::FromUTF8("Ports wired (slot \u2192 provider):");
    for (const std::string& line : ports::WiringTable())
        text << "\n    " << wxString::FromUTF8(line);
    wxLogDebug("%s", text);
    LogUnwiredSlots();
}

} // namespace crv

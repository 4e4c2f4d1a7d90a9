#include "files/DrillJson.h"

#include "equipment/EquipmentCatalogue.h"
#include "equipment/PackageZip.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "foundation/HeapWarmUp.h"
#include "foundation/ParallelJobs.h"
#include "foundation/SafeSave.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerBlocks.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadataList.h"
#include "model/SettingsPort.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"
#include "undo/UndoSingleton.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <vector>

#include <malloc.h>

namespace {

// A file's bytes, in a buffer that is not zero-filled first (a drill's JSON is hundreds of megabytes).
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    std::string_view View() const { return { data.get(), size }; }
};

// Why a file was not read: told to the user as it is.
wxString ReadBytes(const wxString& path, FileBytes& bytes, unsigned long long maxBytes)
{
    if (!wxFileName::FileExists(path))
        return wxString::Format(_("The file '%s' cannot be found."), path);
    wxFFile file(path, "rb");
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    if (length < 0)
        return wxString::Format(_("The file '%s' cannot be read."), path);
    if (static_cast<unsigned long long>(length) > maxBytes)
        return wxString::Format(_("The file '%s' holds %.0f MB of JSON, more than the free memory of this computer "
                                  "can read now (about %.0f MB)."),
            path, static_cast<double>(length) / 1e6, static_cast<double>(maxBytes) / 1e6);
    bytes.size = static_cast<size_t>(length);
    bytes.data.reset(new (std::nothrow) char[std::max<size_t>(bytes.size, 1)]);
    if (!bytes.data)
        return wxString::Format(_("The file '%s' is too large for the free memory of this computer."), path);
    if (bytes.size != 0 && file.Read(bytes.data.get(), bytes.size) != bytes.size)
        return wxString::Format(_("The file '%s' cannot be read."), path);
    return wxString();
}

// The memory the system can give this process now without swapping, in bytes; 0 when it does not say.
unsigned long long AvailableMemoryBytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit)
        if (key == "MemAvailable:")
            return kib * 1024ull;
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) * pageSize : 0;
}

// An absent member is allowed; a present one must be an object.
bool IsObjectOrAbsent(const wxJSONValue& v)
{
    return v.IsNull() || v.IsObject();
}

// Instruments that no catalogue item answers to cannot be put in the 3D performers' hands: the user hears of
// them once. Nothing is said while the catalogue cannot be read.
void ReportUnknownInstruments(const std::vector<wxString>& instruments)
{
    EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
    catalogue.CreateEquipmentTextures();
    if (catalogue.IsEmpty())
        return;
    std::set<wxString> unknown;
    for (const wxString& name : instruments)
        if (!name.empty() && name.CmpNoCase("None") != 0 && !catalogue.FindWrittenName(name))
            unknown.insert(name);
    if (unknown.empty())
        return;
    wxString list;
    for (const wxString& name : unknown)
        list += (list.empty() ? "" : ", ") + name;
    wxLogWarning("DrillJson: instruments not in the equipment catalogue: %s", list);
    crv::FileDialogs::Get().ShowMessage(
        _("These instruments are not in the equipment catalogue, so no performer carries them in 3D:") + "\n" + list,
        _("Message"));
}

} // namespace

wxString DrillJson::CheckDrill(const wxJSONValue& root)
{
    if (!root.IsObject())
        return "the document is not a JSON object";
    if (!IsObjectOrAbsent(root["productionData"]))
        return "\"productionData\" is not an object";
    if (!root["canvas"].IsNull()) {
        const std::string canvas = Gui::GetInstance()->CheckJson(root["canvas"]);
        if (!canvas.empty())
            return "\"canvas\": " + wxString::FromUTF8(canvas.c_str());
    }
    if (!IsObjectOrAbsent(root["gridNames"]))
        return "\"gridNames\" is not an object";
    if (!root["setData"].IsNull()) {
        const wxString sets = DrillSetListSingleton::CheckJson(root["setData"]);
        if (!sets.empty())
            return sets;
    }
    return PerformerListSingleton::CheckJson(root);
}

wxString DrillJson::WithJsonExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "json" ? path : path + ".json";
}

bool DrillJson::WriteJsonFile(const wxString& path, const wxJSONValue& root)
{
    // Streamed into the temporary file: a drill's JSON is tens of megabytes.
    const bool ok
        = crv::misc::WriteStdFileSafely(path, [&root](std::ostream& os) { return wxJSONWriter().Write(root, os); });
    if (!ok)
        wxLogError("DrillJson::WriteJsonFile cannot write '%s'", path);
    return ok;
}

namespace {

// Everything before the performers, which come last.
wxJSONValue BuildDrillHead(const ProductionInfo& show)
{
    wxJSONValue root(wxJSONTYPE_OBJECT);
    show.EmitJson(root);
    Gui::GetInstance()->EmitJson(root);
    crv::ports::Settings().WriteGridNamesJson(root);
    DrillSetListSingleton::GetInstance().EmitJson(root);
    return root;
}

constexpr const char* kPositionData = "positionData";

} // namespace

wxJSONValue DrillJson::BuildDrill(const ProductionInfo& show)
{
    wxJSONValue root = BuildDrillHead(show);
    PerformerListSingleton::GetInstance().EmitJson(root);
    return root;
}

bool DrillJson::ExportDrill(const wxString& path, const ProductionInfo& show)
{
    // The performers' position records are most of a drill: each is made as it is written and dropped after, so
    // the tree of the whole drill is never held (the bytes are those of writing BuildDrill's tree).
    const PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    const auto& list = performers.GetPerformerList();
    wxJSONValue root = BuildDrillHead(show);
    if (!list.empty()) {
        performers.EmitEnsembleJson(root);
        root[kPositionData] = wxJSONValue(wxJSONTYPE_ARRAY);
    }
    // Each performer's record is made and written as a job while the writer writes the ones before it; a few
    // threads' worth are made ahead, so only those are held. (Making records reads the model only.)
    const wxJSONWriter writer;
    std::vector<std::string> texts(list.size());
    crv::misc::ParallelJobs jobs(crv::PerformerBlocks::JobThreadsFor(list));
    const size_t ahead = 2 * (crv::misc::ParallelJobs::DefaultThreads() + 1);
    size_t added = 0;
    wxJSONWriter::StreamedArray positions;
    positions.name = kPositionData;
    positions.count = list.size();
    positions.written = [&](size_t i, unsigned indent) {
        for (; added < list.size() && added <= i + ahead; ++added)
            jobs.Add([&list, &texts, &writer, indent, k = added] {
                wxJSONValue record(wxJSONTYPE_OBJECT);
                list[k]->EmitPositionJson(record);
                texts[k] = writer.WriteUtf8(record, indent);
            });
        jobs.Wait(i);
        return std::move(texts[i]);
    };
    const wxString target = WithJsonExtension(path);
    const bool ok
        = crv::misc::WriteStdFileSafely(target, [&](std::ostream& os) { return writer.Write(root, os, positions); });
    if (!ok)
        wxLogError("DrillJson::WriteJsonFile cannot write '%s'", target);
    return ok;
}

unsigned long long DrillJson::ReadLimit(unsigned long long availableBytes)
{
    // Without a figure from the system nothing is refused: the allocation itself is checked.
    if (availableBytes == 0)
        return ~0ull;
    return availableBytes / kReadMemoryPerFileByte;
}

bool DrillJson::ParseFile(const wxString& path, wxJSONValue& root, wxString& message)
{
    return ParseFile(path, root, message, ReadLimit(AvailableMemoryBytes()));
}

bool DrillJson::ParseFile(const wxString& path, wxJSONValue& root, wxString& message, unsigned long long maxBytes)
{
    FileBytes bytes;
    const wxString problem = ReadBytes(path, bytes, maxBytes);
    if (!problem.empty()) {
        message = _("An Error occurred while trying to load this file") + "\n" + problem;
        wxLogError("DrillJson::ParseFile %s", problem);
        return false;
    }
    wxJSONReader reader;
    wxJSONValue parsed;
    if (reader.ParseUtf8(bytes.View(), &parsed) > 0 || !parsed.IsObject()) {
        wxLogError("ERROR: the JSON document is not well-formed");
        for (const wxString& e : reader.GetErrors())
            wxLogError("%s", e);
        if (reader.GetErrorCount() == 0)
            wxLogError("DrillJson::ParseFile the document is not a JSON object");
        message = _("An Error occurred while trying to load this file") + "\n";
        return false;
    }
    for (const wxString& w : reader.GetWarnings())
        wxLogWarning("%s", w);
    root = std::move(parsed);
    return true;
}

void DrillJson::ApplyDrill(const wxJSONValue& root, ProductionInfo& show)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    show.Clear();
    sets.SetCurrentSetAndCount(1, 0);
    UndoSingleton::GetInstance().Clear();
    performers.ClearSelection();

    const wxJSONValue& data = root["productionData"];
    ProductionSegment segment;
    segment.ConvertJson(data);
    show.ConvertJson(data);
    show.MergeSegment(segment);

    if (root["canvas"].IsObject())
        Gui::GetInstance()->ConvertJson(root["canvas"]);
    // The grid names are the user's settings: only an object of names replaces them.
    if (root["gridNames"].IsObject())
        crv::ports::Settings().ReadGridNamesJson(root["gridNames"]);
    sets.ClearFormSelection();
    sets.ClearSets();
    if (root["setData"].IsArray())
        sets.ConvertJson(root["setData"]);
    // The imported drill replaces the performers too, also when it has none.
    performers.Reset();
    performers.ConvertJson(root);
    if (sets.GetNumberOfSets() == 0)
        sets.AddNewSet(8, -1, true, true);
    sets.SetCurrentSetAndCount(1, 0);
}

bool DrillJson::ImportDrill(const wxString& path, ProductionInfo& show, wxString& message)
{
    wxJSONValue root;
    if (!ParseFile(path, root, message))
        return false;
    const wxString problem = CheckDrill(root);
    if (!problem.empty()) {
        wxLogError("DrillJson::ImportDrill '%s' refused: %s", path, problem);
        message = _("An Error occurred while trying to load this file") + "\n" + _("The drill cannot be used:") + " "
            + problem;
        return false;
    }
    ApplyDrill(root, show);
    // The model keeps copies of what it read. The tree is freed here, as part of the import: freed on a thread
    // of its own, it went on competing with the user's next save long after the import was said to be done.
    root = wxJSONValue();
    // The tree's millions of small blocks lie freed but unmerged in the allocator, and the next large
    // allocation (the user's next save) would merge them: merged here, that work is the import's. A trim gives
    // pages back: the start-up's warm-up must be done with them.
    crv::misc::HeapWarmUp::End();
    malloc_trim(0);
    std::vector<wxString> instruments;
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
        instruments.push_back(p->GetInstrument());
    ReportUnknownInstruments(instruments);
    return true;
}

wxJSONValue DrillJson::BuildEnsemble()
{
    wxJSONValue root(wxJSONTYPE_OBJECT);
    root["type"] = "CorvantaEnsemble";
    PerformerListSingleton::GetInstance().EmitEnsembleJson(root);
    return root;
}

bool DrillJson::SaveEnsemble(const wxString& path)
{
    wxLogStatus("DrillFrame::SaveEnsemble");
    return WriteJsonFile(WithJsonExtension(path), BuildEnsemble());
}

std::shared_ptr<PerformerMetadataList> DrillJson::LoadEnsemble(const wxString& path)
{
    FileBytes bytes;
    const wxString problem = ReadBytes(path, bytes, ReadLimit(AvailableMemoryBytes()));
    if (!problem.empty()) {
        crv::FileDialogs::Get().ShowMessage(problem, _("Message"));
        return nullptr;
    }
    wxJSONReader reader;
    wxJSONValue root;
    if (reader.ParseUtf8(bytes.View(), &root) > 0) {
        wxLogError("ERROR: the JSON document is not well-formed");
        for (const wxString& e : reader.GetErrors())
            wxLogError("%s", e);
        return nullptr;
    }
    auto list = std::make_shared<PerformerMetadataList>();
    PerformerMetadataList::Parse(*list, root);
    std::vector<wxString> instruments;
    for (const PerformerMetadata& entry : list->GetAll())
        instruments.push_back(entry.instrument);
    ReportUnknownInstruments(instruments);
    return list;
}

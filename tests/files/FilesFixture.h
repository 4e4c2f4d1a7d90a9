#pragma once
// A fresh model, canvas and undo stack for every drill-file test, with scripted answers to the user's questions,
// a recording stand-in for what the files ask above them (settings, music, uniforms), a log recorder and a private
// folder for the files a test writes.

#include "equipment/ModelsPort.h"
#include "field/Gui.h"
#include "files/DrillJson.h"
#include "files/FileDialogs.h"
#include "files/ProductionInfo.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/TimelinePort.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEUniformChange.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "undo/UndoSingleton.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace filestest {

class RecordingPorts {
public:
    // Wires the stand-in until the overrides end; the timeline's record stays on its default.
    void WireInto(crvtest::PortOverrides& ports);

    void WriteGridNamesJson(wxJSONValue& root);
    void ReadGridNamesJson(const wxJSONValue& names);
    std::set<std::string> GetLoadedUniforms(const std::string& model)
    {
        return model == "James" ? std::set<std::string> { "Blue Coat" } : std::set<std::string> {};
    }
    wxString ExportUniformPackage(const std::string& model, const std::string& uniform, bool)
    {
        packages.push_back(model + "/" + uniform);
        return packageFile;
    }

    std::vector<wxString> recent;
    int settingsSaved = 0;
    wxString music;
    int unloads = 0;
    int reloads = 0;
    std::vector<std::string> packages;
    wxString packageFile;
    std::vector<wxString> gridNamesRead;
    bool writeGridNames = true;
};

// The entry names of a zip archive, in their order, with "/" separators.
inline std::vector<wxString> ZipEntryNames(const wxString& archive)
{
    std::vector<wxString> names;
    wxFFileInputStream file(archive);
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> e(zip.GetNextEntry()); e; e.reset(zip.GetNextEntry()))
        names.push_back(e->GetName(wxPATH_UNIX));
    return names;
}

class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    static PerformerListSingleton& Performers() { return PerformerListSingleton::GetInstance(); }
    static std::shared_ptr<Performer> P(int n) { return Performers().FindPerformer(std::to_string(n)); }

    // A drill of 3 sets (set 2 split into two subsets) and 4 performers, a line form in set 1, a rotate path, count
    // events, a permanent group and a custom canvas; the show has two productions, the second current.
    void BuildRichDrill();
    // A plain drill of the given size, for the benchmark-sized cases.
    static void BuildDrill(int performers, int sets);
    // The performer and set records: equal texts mean equal models.
    static std::string Snapshot();
    // The model's JSON, without the moment it was taken; without the show's own data (a drill file holds only
    // its segment) when asked.
    static std::string Json(const ProductionInfo& read, bool withShow = true)
    {
        wxJSONValue root = DrillJson::BuildDrill(read);
        root["productionData"].Remove("saveDate");
        if (!withShow)
            root.Remove("productionData");
        return wxJSONWriter().WriteUtf8(root);
    }
    // A path inside this test's own folder.
    wxString Path(const wxString& name) const { return m_folder + "/" + name; }
    static std::string ReadBytes(const wxString& path);
    static void WriteBytes(const wxString& path, const std::string& bytes);

    ProductionInfo show;
    crvtest::ScriptedDialogs dialogs;
    RecordingPorts hooks;
    crvtest::PortOverrides ports;
    crvtest::LogRecorder log;
    wxString m_folder;
};

inline void RecordingPorts::WireInto(crvtest::PortOverrides& ports)
{
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    ports.Wire(settings.WriteGridNamesJson, [this](wxJSONValue& root) { WriteGridNamesJson(root); });
    ports.Wire(settings.ReadGridNamesJson, [this](const wxJSONValue& names) { ReadGridNamesJson(names); });
    ports.Wire(settings.SetLastOpenedDrill, [this](const wxString& path) { recent.push_back(path); });
    ports.Wire(settings.SaveSettings, [this] { ++settingsSaved; });
    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    ports.Wire(timeline.GetMusicFileName, [this] { return music; });
    ports.Wire(timeline.UnloadMusic, [this] { ++unloads; });
    crv::ports::ModelsPort& models = crv::ports::Models();
    ports.Wire(models.GetLoadedUniforms, [this](const std::string& model) { return GetLoadedUniforms(model); });
    ports.Wire(
        models.ExportUniformPackage, [this](const std::string& model, const std::string& uniform, bool absolute) {
            return ExportUniformPackage(model, uniform, absolute);
        });
    ports.Wire(models.ReloadUniformProfiles, [this] { ++reloads; });
}

inline void RecordingPorts::WriteGridNamesJson(wxJSONValue& root)
{
    if (writeGridNames)
        root["gridNames"]["frontSideline"] = "Front Sideline";
}

inline void RecordingPorts::ReadGridNamesJson(const wxJSONValue& names)
{
    gridNamesRead.push_back(names["frontSideline"].AsString());
}

inline void FilesFixture::SetUp()
{
    crv::FileDialogs::Register(&dialogs);
    hooks.WireInto(ports);
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    UndoSingleton::DestroyInstance();
    Gui::DestroyInstance();
    Gui::GetInstance()->InitCanvas();
    // What a test before left in the timeline would reach this test's drills.
    crv::ports::Timeline().ResetTimeline();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = wxString::FromUTF8(crvtest::TempHome()) + "/files/" + info->test_suite_name() + "." + info->name();
    wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(m_folder, 0777, wxPATH_MKDIR_FULL);
    wxFileName::Rmdir(crv::misc::GetCrvDocumentsDir(false), wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(crv::misc::GetDrillsDir(false), 0777, wxPATH_MKDIR_FULL);
}

inline void FilesFixture::TearDown()
{
    crv::FileDialogs::Register(nullptr);
    ports.Restore();
    crv::misc::SetMissingFileAsker(nullptr);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    UndoSingleton::DestroyInstance();
    Gui::DestroyInstance();
}

inline void FilesFixture::BuildDrill(int performers, int sets)
{
    for (int s = 0; s < sets; ++s)
        Sets().AddNewSet(8, -1, false, true);
    for (int i = 1; i <= performers; ++i) {
        auto p = Performers().AddPerformer(static_cast<float>(i % 40), static_cast<float>(i / 40));
        for (int s = 2; s <= sets; ++s)
            p->SetPosition(VECTOR3(static_cast<float>(i % 40) + s * 0.5f, static_cast<float>(i / 40), 0.0f), s, 0);
    }
    Sets().SetCurrentSetAndCount(1, 0);
}

inline void FilesFixture::BuildRichDrill()
{
    BuildDrill(4, 3);
    ASSERT_EQ(Sets().SplitSubsetAtCount(2, 4), 1);
    P(1)->SetPersonName("Ada Ängström");
    // A form of every kind the pod keeps would need the form tools; a line carries the pod's record.
    auto* pod = dynamic_cast<FormPod*>(Sets().GetSubset(1, 0)->GetForms());
    ASSERT_NE(pod, nullptr);
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint({ 0, 0 }, 0);
    line->SetPoint({ 3, 0 }, 1);
    line->SetComplete(true);
    line->SetNumberOfDots(4);
    pod->AddForm(line);
    auto* motion = dynamic_cast<MotionControl*>(P(2)->GetSetData(1)->GetMotionControl());
    ASSERT_NE(motion, nullptr);
    motion->SetMOForSubset(std::make_shared<MORotate>(), 0);
    auto* events = dynamic_cast<PerformerCountEvents*>(P(3)->GetSetData(2)->GetCountEvents());
    ASSERT_NE(events, nullptr);
    events->GetCountControl().SetEventAt(2, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::side2, 1.0f));
    events->GetCountControl().SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
    Performers().GetGroups().AddToPerformerGroup("Trumpets", P(1));
    Performers().GetGroups().AddToPerformerGroup("Trumpets", P(4));
    Gui::GetInstance()->SetFieldType(419, false);
    Gui::GetInstance()->SetFieldSize(200.0f, 120.0f);
    // The positions follow the paths just changed, as they would after any move in the program.
    Sets().SetCurrentSetAndCount(2, 0);
    Sets().SetCurrentSetAndCount(1, 0);

    show.SetName("Night Show");
    show.SetEnsemble("City Band");
    show.SetNotes("line 1\nline 2");
    show.SetSegmentCount(2);
    show.GetSegment(0)->SetTitle("Opener");
    show.GetSegment(1)->SetTitle("Ballad");
    show.GetSegment(1)->SetWriter("J. Writer");
    show.GetSegment(1)->SetStartingSet(5);
    show.GetSegment(1)->SetStartingRehearsalMarkLetter('C');
    show.SetCurrentSegment(1);
}

inline std::string FilesFixture::Snapshot()
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        Sets().SaveToArchive(ar);
        Performers().SaveToArchive(ar);
    }
    return out.str();
}

// Equal record texts, or the place where they first differ.
inline ::testing::AssertionResult SameRecords(const std::string& a, const std::string& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t from = i > 120 ? i - 120 : 0;
    return ::testing::AssertionFailure() << "records differ at byte " << i << ":\n  " << a.substr(from, 200) << "\n  "
                                         << b.substr(from, 200);
}

// Where the reading child's reply refers to the file's bytes for a performer's block ("@offset length sets", a
// text of the reply), and the reply with each such text replaced by the block it names.
struct ReferredBlock {
    size_t offset;
    size_t length;
    int sets;
};
inline std::vector<ReferredBlock> ReferredBlocks(const std::string& reply)
{
    std::vector<ReferredBlock> found;
    for (size_t p = reply.find(" @"); p != std::string::npos; p = reply.find(" @", p + 1)) {
        std::istringstream in(reply.substr(p + 2, 64));
        ReferredBlock b {};
        if (in >> b.offset >> b.length >> b.sets)
            found.push_back(b);
    }
    return found;
}
inline std::string WithReferredBlocks(const std::string& reply, const std::string& file)
{
    std::string out;
    size_t from = 0;
    for (size_t p = reply.find(" @"); p != std::string::npos; p = reply.find(" @", p + 1)) {
        size_t lengthStart = p;
        while (lengthStart > 0 && std::isdigit(static_cast<unsigned char>(reply[lengthStart - 1])))
            --lengthStart;
        const size_t textLength = std::stoul(reply.substr(lengthStart, p - lengthStart));
        std::istringstream in(reply.substr(p + 2, textLength - 1));
        size_t offset = 0, length = 0;
        in >> offset >> length;
        out += reply.substr(from, lengthStart - from) + std::to_string(length) + " " + file.substr(offset, length);
        from = p + 1 + textLength;
    }
    return out + reply.substr(from);
}

inline std::string FilesFixture::ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty())
        file.Read(&bytes[0], bytes.size());
    return bytes;
}

inline void FilesFixture::WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

} // namespace filestest

// The files that broke the readers in this process (tests/fixtures/hostile/<reader>/), and the readers when no
// reading child can be started: each file is refused with a message, read here or not read at all.

#include "FilesFixture.h"

#include "app/GlobalSettings.h"
#include "files/DrillDocument.h"
#include "files/FormFile.h"
#include "files/IsolatedReader.h"
#include "files/PropFile.h"
#include "files/ShowFile.h"
#include "files/WrittenDrills.h"
#include "forms/FormPod.h"
#include "foundation/IsolatedWork.h"
#include "model/MessagesPort.h"

#include <wx/dir.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <functional>

using namespace filestest;

namespace {

void Write(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct Outcome {
    bool read = false;
    wxString message;
};

Outcome ReadDrill(const std::string& bytes, const wxString&)
{
    ProductionInfo show;
    const DrillReadResult result = DrillDocument::ReadString(bytes, show);
    return { result.IsOk(), result.message + "\n" + result.errorText };
}

Outcome ReadForms(const std::string& bytes, const wxString&)
{
    FormPod forms;
    Outcome outcome;
    outcome.read = crv::FormFile::ReadString(bytes, forms, &outcome.message);
    return outcome;
}

Outcome ReadShow(const std::string& bytes, const wxString&)
{
    ProductionInfo show;
    Outcome outcome;
    outcome.read = ShowFile::ReadString(bytes, show, &outcome.message);
    return outcome;
}

Outcome ReadProp(const std::string& bytes, const wxString&)
{
    const crv::PropFile::ReadResult result = crv::PropFile::ReadString(bytes);
    return { result.ok, result.message };
}

// The canvas reader takes a path and tells the user itself (the fixture's messages are recorded).
Outcome ReadCanvas(const std::string& bytes, const wxString& scratch, std::vector<wxString>& shown)
{
    const wxString path = scratch + "/read.cnv";
    Write(path, bytes);
    shown.clear();
    Outcome outcome;
    outcome.read = Gui::GetInstance()->LoadField(path, nullptr);
    outcome.message = shown.empty() ? wxString() : shown.back();
    return outcome;
}

// The settings are read once, from their one place; an unreadable file is kept beside it as ".bad".
Outcome ReadSettings(const std::string& bytes, const wxString&, const crvtest::LogRecorder& log)
{
    const wxString path = GlobalSettings::GetSettingsFilePath();
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxRemoveFile(path + ".bad");
    Write(path, bytes);
    GlobalSettings::Destroy();
    const size_t before = log.lines.size();
    GlobalSettings::GetInstance();
    GlobalSettings::Destroy();
    Outcome outcome;
    outcome.read = !wxFileName::FileExists(path + ".bad");
    for (size_t i = before; i < log.lines.size(); ++i)
        if (log.lines[i].level == wxLOG_Error)
            outcome.message += wxString::FromUTF8(log.lines[i].text.c_str());
    wxRemoveFile(path);
    wxRemoveFile(path + ".bad");
    return outcome;
}

const char* const kReaders[] = { "drill", "form", "show", "canvas", "settings", "prop" };

wxString FixtureFolder(const wxString& reader)
{
    return wxString::FromUTF8(crvtest::SourceDir().c_str()) + "/tests/fixtures/hostile/" + reader;
}

// Every fixture as "reader/file name", so each runs as a case of its own.
std::vector<std::string> AllFixtures()
{
    std::vector<std::string> all;
    for (const char* reader : kReaders) {
        wxArrayString names;
        wxDir::GetAllFiles(FixtureFolder(reader), &names, wxEmptyString, wxDIR_FILES);
        names.Sort();
        for (const wxString& name : names)
            all.push_back(std::string(reader) + "/" + std::string(wxFileName(name).GetFullName().utf8_str()));
    }
    return all;
}

int FailingFork()
{
    errno = EAGAIN;
    return -1;
}

class HostileInputs : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        ports.Wire(crv::ports::Messages().ShowError,
            [this](const wxString& message, const wxString&, wxWindow*) { shown.push_back(message); });
        limit = crv::IsolatedReader::GetTimeLimit();
        crv::IsolatedReader::SetTimeLimit(5);
    }
    void TearDown() override
    {
        crv::IsolatedReader::SetForkForTesting(nullptr);
        crv::IsolatedReader::SetEnabled(true);
        crv::IsolatedReader::SetTimeLimit(limit);
        FilesFixture::TearDown();
    }
    Outcome Read(const wxString& folder, const std::string& bytes)
    {
        if (folder == "drill")
            return ReadDrill(bytes, m_folder);
        if (folder == "form")
            return ReadForms(bytes, m_folder);
        if (folder == "show")
            return ReadShow(bytes, m_folder);
        if (folder == "canvas")
            return ReadCanvas(bytes, m_folder, shown);
        if (folder == "prop")
            return ReadProp(bytes, m_folder);
        return ReadSettings(bytes, m_folder, log);
    }
    // The fixture through its reader: refused, with a message.
    void ExpectRefused(const wxString& folder, const wxString& file)
    {
        const Outcome outcome = Read(folder, ReadBytes(file));
        EXPECT_FALSE(outcome.read);
        EXPECT_FALSE(outcome.message.Strip(wxString::both).empty());
    }

    std::vector<wxString> shown;
    int limit = 0;
};

} // namespace

TEST_F(HostileInputs, EveryFileIsRefusedWhenNoReadingChildCanBeStarted)
{
    crv::IsolatedReader::SetForkForTesting(&FailingFork);
    for (const std::string& fixture : AllFixtures()) {
        SCOPED_TRACE(fixture);
        const wxString reader = wxString::FromUTF8(fixture.substr(0, fixture.find('/')).c_str());
        ExpectRefused(reader, FixtureFolder("") + wxString::FromUTF8(fixture.c_str()));
    }
}

// The readers themselves, with no child to shield them: the sanitizer build sees any fault they still have.
class HostileInputInProcess : public HostileInputs, public ::testing::WithParamInterface<std::string> { };

TEST_P(HostileInputInProcess, IsRefusedByItsReader)
{
    crv::IsolatedReader::SetEnabled(false);
    const std::string& fixture = GetParam();
    const wxString reader = wxString::FromUTF8(fixture.substr(0, fixture.find('/')).c_str());
    ExpectRefused(reader, FixtureFolder("") + wxString::FromUTF8(fixture.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HostileInputInProcess, ::testing::ValuesIn(AllFixtures()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param.substr(0, info.param.find('-') + 9);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A sound file of each kind is refused too, saying why, rather than read outside the child; a drill this program
// wrote and finds unchanged is read as before.
TEST_F(HostileInputs, WithoutAReadingChildSoundFilesAreRefusedSayingWhyButTheProgramsOwnDrillIsRead)
{
    BuildRichDrill();
    const wxString drill = Path("own.drl");
    ASSERT_TRUE(DrillDocument::WriteFile(drill, show));
    std::string forms;
    {
        FormPod pod;
        forms = crv::FormFile::WriteToString(pod);
    }
    const wxString canvas = Path("own.cnv");
    ASSERT_TRUE(Gui::GetInstance()->SaveCanvas(canvas.ToStdString()));
    const std::string prop = crv::PropFile::WriteToString(nullptr);
    const std::string drillBytes = ReadBytes(drill);

    crv::IsolatedReader::SetForkForTesting(&FailingFork);
    const wxString why = crv::IsolatedReader::CannotStartText();
    const std::vector<std::pair<const char*, Outcome>> outcomes {
        { "drill", ReadDrill(drillBytes, m_folder) },
        { "form", ReadForms(forms, m_folder) },
        { "show", ReadShow(ShowFile::WriteToString(show), m_folder) },
        { "prop", ReadProp(prop, m_folder) },
        { "canvas", ReadCanvas(ReadBytes(canvas), m_folder, shown) },
    };
    for (const auto& [name, outcome] : outcomes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(outcome.read);
        EXPECT_NE(outcome.message.Find(why), wxNOT_FOUND) << outcome.message;
    }
    ProductionSegment segment;
    EXPECT_FALSE(DrillDocument::ReadSegment(drill, segment));
    EXPECT_GE(log.Count(crv::IsolatedReader::CannotStartText()), 1);

    ProductionInfo read;
    EXPECT_TRUE(DrillDocument::ReadFile(drill, read).IsOk());
    EXPECT_EQ(Json(read, false), Json(show, false));
    // Changed by one byte, it is an outside file again.
    std::string changed = drillBytes;
    changed[changed.size() / 2] ^= 1;
    WriteBytes(drill, changed);
    const DrillReadResult refused = DrillDocument::ReadFile(drill, read);
    EXPECT_FALSE(refused.IsOk());
    EXPECT_NE(refused.errorText.Find(why), wxNOT_FOUND) << refused.errorText;
}

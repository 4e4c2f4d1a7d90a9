// Form files: the selected forms written to a *.frm file and loaded into the current subset of a drill, and the
// files that must be refused without changing anything.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/FilesWiring.h"
#include "files/FormFile.h"
#include "forms/FormCircle.h"
#include "model/FilesPort.h"
#include "model/MessagesPort.h"
#include "support/DiskFaults.h"

#include <wx/dir.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace filestest;

namespace {

// What a form looks like on the field, names and performers aside.
struct Shape {
    int type = 0;
    std::vector<std::pair<float, float>> dots;
    bool operator==(const Shape& o) const { return type == o.type && dots == o.dots; }
};

class FormFileTest : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        crv::WireFiles();
        BuildDrill(4, 2);
        // Set 1: a line carrying performer 1 and a circle; set 2 already holds a form of its own.
        auto line = std::make_shared<FormLine>();
        line->SetName("Form 1 Set 1 Subset 0");
        line->SetPoint({ 0, 0 }, 0);
        line->SetPoint({ 3, 0 }, 1);
        line->SetComplete(true);
        line->SetNumberOfDots(4);
        ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
        auto circle = std::make_shared<FormCircle>();
        circle->SetName("Form 2 Set 1 Subset 0");
        circle->SetPoint({ 5, 5 }, FormCircle::CENTER);
        circle->SetPoint({ 6, 5 }, FormCircle::RADIUS);
        circle->SetComplete(true);
        circle->SetNumberOfDots(6);
        ASSERT_TRUE(Pod(1)->AddForm(line));
        ASSERT_TRUE(Pod(1)->AddForm(circle));
        auto other = std::make_shared<FormLine>();
        other->SetName("Form 1 Set 2 Subset 0");
        other->SetPoint({ 10, 0 }, 0);
        other->SetPoint({ 10, 4 }, 1);
        other->SetComplete(true);
        ASSERT_TRUE(Pod(2)->AddForm(other));
        // Finished forms are selected; the drill starts with none selected.
        for (const auto& form :
            { std::shared_ptr<Form>(line), std::shared_ptr<Form>(circle), std::shared_ptr<Form>(other) })
            form->SetInactiveState();
    }

    static FormPod* Pod(int set) { return dynamic_cast<FormPod*>(Sets().GetSubset(set, 0)->GetForms()); }

    static Shape ShapeOf(const std::shared_ptr<Form>& form)
    {
        Shape s;
        s.type = form->GetType();
        for (int i = 0; i < form->GetDotCount(); ++i)
            s.dots.emplace_back(form->GetDotPosition(i).x, form->GetDotPosition(i).y);
        return s;
    }

    // The pod's record: equal texts mean the subset's forms were left as they were.
    static std::string Record(int set)
    {
        std::ostringstream out;
        {
            boost::archive::text_oarchive ar(out);
            Pod(set)->Save(ar);
        }
        return out.str();
    }

    // Selects every form of set 1 and saves them to the answered path.
    bool SaveSetOne(const wxString& path)
    {
        Sets().SetCurrentSetAndCount(1, 0);
        Sets().SelectAllFormsOfSubset(1, 0);
        dialogs.savePaths = { path };
        return Sets().SaveSelectedForms();
    }

    std::vector<wxString> FolderFiles() const
    {
        std::vector<wxString> names;
        wxDir dir(m_folder);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.push_back(name);
        return names;
    }

    bool MessageSaid(const std::string& part) const
    {
        for (const auto& m : dialogs.shown)
            if (std::string(m.utf8_str()).find(part) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST_F(FormFileTest, SavedFormsLoadIntoAnotherSubsetAsNewFreeFormsWithoutPerformers)
{
    const Shape line = ShapeOf(Pod(1)->GetFormAt(0));
    const Shape circle = ShapeOf(Pod(1)->GetFormAt(1));
    ASSERT_EQ(line.dots.size(), 4u);
    ASSERT_EQ(circle.dots.size(), 6u);

    ASSERT_TRUE(SaveSetOne(Path("shapes")));
    EXPECT_EQ(FolderFiles(), std::vector<wxString> { "shapes.frm" }) << "the extension is added";
    EXPECT_EQ(ReadBytes(Path("shapes.frm")).rfind("CorvantaForms 1\n", 0), 0u);
    EXPECT_EQ(Pod(1)->GetFormAt(0)->GetPerformerNames(), std::vector<std::string> { "1" })
        << "saving leaves the drill's performers on their forms";

    for (const bool isolated : { true, false }) {
        SCOPED_TRACE(isolated ? "read in a child process" : "read directly");
        DrillDocument::SetTrialReadEnabled(isolated);
        Sets().SetCurrentSetAndCount(2, 0);
        const int before = Pod(2)->GetNumberOfForms();
        dialogs.openPaths = { Path("shapes.frm") };
        ASSERT_EQ(Sets().LoadForms(), 2);
        ASSERT_EQ(Pod(2)->GetNumberOfForms(), before + 2);
        const auto a = Pod(2)->GetFormAt(before);
        const auto b = Pod(2)->GetFormAt(before + 1);
        EXPECT_EQ(a->GetName(), "Form " + std::to_string(before + 1) + " Set 2 Subset 0");
        EXPECT_EQ(b->GetName(), "Form " + std::to_string(before + 2) + " Set 2 Subset 0");
        EXPECT_EQ(ShapeOf(a), line);
        EXPECT_EQ(ShapeOf(b), circle);
        EXPECT_TRUE(a->GetPerformerNames().empty());
        EXPECT_FALSE(a->IsSelected());
    }
    DrillDocument::SetTrialReadEnabled(true);

    // Back into the subset they came from: every name there is taken, so they get the next free ones.
    Sets().SetCurrentSetAndCount(1, 0);
    dialogs.openPaths = { Path("shapes.frm") };
    ASSERT_EQ(Sets().LoadForms(), 2);
    ASSERT_EQ(Pod(1)->GetNumberOfForms(), 4);
    EXPECT_EQ(Pod(1)->GetFormAt(2)->GetName(), "Form 3 Set 1 Subset 0");
    EXPECT_EQ(Pod(1)->GetFormAt(3)->GetName(), "Form 4 Set 1 Subset 0");
    EXPECT_EQ(Pod(1)->GetFormAt(0)->GetPerformerNames(), std::vector<std::string> { "1" });
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FormFileTest, NothingSelectedOrCancelledQuestionsChangeNothing)
{
    Sets().SetCurrentSetAndCount(1, 0);
    const std::string record = Record(1);

    // Nothing selected: no question, no file, and the user is told why.
    dialogs.savePaths = { Path("none.frm") };
    EXPECT_FALSE(Sets().SaveSelectedForms());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(MessageSaid("No forms are selected."));

    // Cancelled questions.
    Sets().SelectAllFormsOfSubset(1, 0);
    dialogs.savePaths = { std::nullopt };
    EXPECT_FALSE(Sets().SaveSelectedForms());
    dialogs.openPaths = { std::nullopt };
    EXPECT_EQ(Sets().LoadForms(), 0);
    EXPECT_TRUE(FolderFiles().empty());
    EXPECT_EQ(Record(1), record);

    // Without the files subsystem every question counts as cancelled.
    crv::ports::FilesPort& files = crv::ports::Files();
    ports.Default(files.AskLoadPath);
    ports.Default(files.AskSavePath);
    ports.Default(files.ReadForms);
    ports.Default(files.WriteForms);
    ports.Default(crv::ports::Messages().ShowMessage);
    dialogs.openPaths = { Path("none.frm") };
    EXPECT_EQ(Sets().LoadForms(), 0);
    EXPECT_FALSE(Sets().SaveSelectedForms());
    EXPECT_EQ(Record(1), record);
}

TEST_F(FormFileTest, CompletedNameOverAnExistingFileIsAskedAbout)
{
    ASSERT_TRUE(SaveSetOne(Path("keep.frm")));
    const std::string kept = ReadBytes(Path("keep.frm"));
    Sets().SelectAllFormsOfSubset(1, 0);
    Pod(1)->MoveBy(VECTOR3(1, 0, 0));
    dialogs.answers = { crv::FileDialogs::Answer::No };
    dialogs.savePaths = { Path("keep") };
    EXPECT_FALSE(Sets().SaveSelectedForms());
    EXPECT_EQ(ReadBytes(Path("keep.frm")), kept);
    dialogs.answers = { crv::FileDialogs::Answer::Yes };
    dialogs.savePaths = { Path("keep") };
    EXPECT_TRUE(Sets().SaveSelectedForms());
    EXPECT_NE(ReadBytes(Path("keep.frm")), kept);
}

TEST_F(FormFileTest, EmptyForeignTruncatedOrNewerFilesAreRefusedLeavingTheSubset)
{
    ASSERT_TRUE(SaveSetOne(Path("good.frm")));
    const std::string good = ReadBytes(Path("good.frm"));
    const size_t header = good.find('\n') + 1;
    const std::string archive = good.substr(header);
    const std::string endLine = std::string(crv::FormFile::kEndMark) + "\n";
    ASSERT_EQ(good.substr(good.size() - endLine.size()), endLine);
    const std::string withoutEnd = good.substr(0, good.size() - endLine.size());
    // The archive's own preamble (length, signature, library version, the pod's tracking and class version).
    std::string preamble;
    {
        std::istringstream in(archive);
        for (int i = 0; i < 5; ++i) {
            std::string token;
            in >> token;
            preamble += token + " ";
        }
    }

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        { "empty", "", "This file is not a Corvanta form file." },
        { "a drill file", DrillDocument::WriteToString(show), "This file is not a Corvanta form file." },
        { "plain text", "CorvantaForms are nice\n", "This file is not a Corvanta form file." },
        { "header only", "CorvantaForms 1\n", "damaged" },
        { "cut in half", good.substr(0, header + archive.size() / 2), "damaged" },
        { "end line lost", withoutEnd, "damaged" },
        { "cut inside the last form", withoutEnd.substr(0, withoutEnd.size() - 6), "damaged" },
        { "more after the end", good + "1 2 3\n", "damaged" },
        { "claims many forms", "CorvantaForms 1\n" + preamble + "99999 501 0 0\n", "damaged" },
        { "newer", "CorvantaForms 2\n" + archive, "from a newer version of Corvanta" },
    };

    Sets().SetCurrentSetAndCount(2, 0);
    const std::string record = Record(2);
    for (const bool isolated : { true, false }) {
        DrillDocument::SetTrialReadEnabled(isolated);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (isolated ? " (child process)" : " (direct)"));
            WriteBytes(Path("bad.frm"), c.bytes);
            dialogs.shown.clear();
            dialogs.openPaths = { Path("bad.frm") };
            EXPECT_EQ(Sets().LoadForms(), 0);
            EXPECT_EQ(Record(2), record);
            EXPECT_EQ(dialogs.shown.size(), 1u);
            if (dialogs.shown.size() != 1u)
                continue;
            EXPECT_TRUE(dialogs.shown[0].StartsWith("Load Forms: ")) << dialogs.shown[0];
            EXPECT_TRUE(MessageSaid(c.message)) << dialogs.shown[0];
        }
    }
    DrillDocument::SetTrialReadEnabled(true);

    dialogs.shown.clear();
    dialogs.openPaths = { Path("missing.frm") };
    EXPECT_EQ(Sets().LoadForms(), 0);
    EXPECT_TRUE(MessageSaid("could not be opened"));
    EXPECT_EQ(Record(2), record);
}

TEST_F(FormFileTest, SavingOverAFileLeavesNoTemporaryFilesAndAFailedSaveKeepsTheOldOne)
{
    ASSERT_TRUE(SaveSetOne(Path("set.frm")));
    const std::string first = ReadBytes(Path("set.frm"));
    Pod(1)->MoveBy(VECTOR3(2, 0, 0));
    ASSERT_TRUE(SaveSetOne(Path("set.frm")));
    const std::string second = ReadBytes(Path("set.frm"));
    EXPECT_NE(second, first);
    EXPECT_EQ(FolderFiles(), std::vector<wxString> { "set.frm" });

    Pod(1)->MoveBy(VECTOR3(2, 0, 0));
    // A full disk: writes past a few bytes fail, for root as well.
    {
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = old;
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
        const bool saved = SaveSetOne(Path("set.frm"));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
    }
    EXPECT_TRUE(MessageSaid("could not be written"));
    EXPECT_EQ(ReadBytes(Path("set.frm")), second);
    EXPECT_EQ(FolderFiles(), std::vector<wxString> { "set.frm" });

    // A folder the user may not write to (root may write anywhere).
    if (geteuid() != 0) {
        dialogs.shown.clear();
        ASSERT_TRUE(wxFileName::Mkdir(Path("locked"), 0777));
        ASSERT_TRUE(SaveSetOne(Path("locked/set.frm")));
        const std::string locked = ReadBytes(Path("locked/set.frm"));
        Pod(1)->MoveBy(VECTOR3(2, 0, 0));
        chmod(Path("locked").fn_str(), 0555);
        EXPECT_FALSE(SaveSetOne(Path("locked/set.frm")));
        chmod(Path("locked").fn_str(), 0777);
        EXPECT_TRUE(MessageSaid("could not be written"));
        EXPECT_EQ(ReadBytes(Path("locked/set.frm")), locked);
    }
}

// A failed save is told once: by the forms' own message, not again by the safe save's notice. A writer that
// asks for no error text leaves the telling to the notice.
TEST_F(FormFileTest, FailedSaveIsToldOnce)
{
    int told = 0;
    crv::misc::SafeSave::SetFailureListener([&told](const wxString&, const wxString&) { ++told; });
    {
        crvtest::SaveFaults full(crvtest::SaveFaults::FullDiskAfter(8));
        EXPECT_FALSE(SaveSetOne(Path("full.frm")));
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(MessageSaid("could not be written"));
        EXPECT_EQ(told, 0);
        EXPECT_FALSE(crv::FormFile::Write(Path("quiet.frm"), *Pod(1)));
        EXPECT_EQ(told, 1);
    }
    crv::misc::SafeSave::SetFailureListener({});
    EXPECT_TRUE(FolderFiles().empty());
}

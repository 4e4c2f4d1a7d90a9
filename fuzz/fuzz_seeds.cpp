// Writes the fuzzers' first inputs with the program's own writers: one folder per target below the folder given.
#include "FuzzSupport.h"
#include "app/GlobalSettings.h"
#include "equipment/DefaultPackages.h"
#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "field/Gui.h"
#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "files/FormFile.h"
#include "files/ProductionInfo.h"
#include "files/PropFile.h"
#include "files/ShowArchive.h"
#include "files/ShowFile.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/Bezier.h"
#include "foundation/MiscFiles.h"
#include "foundation/SafeSave.h"
#include "model/DrillSetListSingleton.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "model/Subset.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEUniformChange.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONWriter.h"

#include <boost/archive/text_oarchive.hpp>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

wxString g_root;

wxString Folder(const char* target)
{
    const wxString folder = g_root + "/" + target;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder + "/";
}

void Seed(const char* target, const char* name, const std::string& bytes)
{
    crv::misc::WriteBytesSafely(Folder(target) + name, bytes);
}

void SeedFile(const char* target, const char* name, const wxString& file)
{
    std::string bytes;
    if (crv::misc::ReadFileBytes(file, bytes))
        Seed(target, name, bytes);
    else
        std::fprintf(stderr, "fuzz_seeds: no seed for %s\n", target);
}

std::vector<VECTOR3*> Points(const std::vector<VECTOR3>& points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return owned;
}

// A file of every form kind, with dots and a performer, so that the fuzzer starts from each kind's records (the
// clone and path records especially, which mutation alone seldom builds), and the empty line a new form is.
void SeedForms()
{
    FormPod empty;
    empty.AddForm(std::make_shared<FormLine>());
    Seed("form", "line.frm", crv::FormFile::WriteToString(empty));

    auto line = std::make_shared<FormLine>();
    line->SetPoint({ 0, 0 }, 0);
    line->SetPoint({ 3, 0 }, 1);
    line->SetComplete(true);
    line->SetInterval(3.0f);
    auto arc = std::make_shared<FormArc>();
    arc->SetPoint({ -1, 0 }, FormArc::START);
    arc->SetPoint({ 1, 0 }, FormArc::END);
    arc->SetComplete(true);
    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint({ 1, 1 }, FormCircle::CENTER);
    circle->SetPoint({ 2, 1 }, FormCircle::RADIUS);
    circle->SetComplete(true);
    auto block = std::make_shared<FormBlock>(2.0f);
    block->SetNodes(5, Points({ { 0, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 }, { 2, 0, 0 }, { 0, 0, 0 } }));
    auto bezier = std::make_shared<FormBezier>(2.0f);
    bezier->SetNodes(3, Points({ { 0, 0, 0 }, { 2, 1, 0 }, { 4, 0, 0 } }));
    const auto makeClone = [] {
        auto clone = std::make_shared<FormClone>();
        clone->SetNodes(2, Points({ { 0, 0, 0 }, { 1, 0, 0 } }));
        clone->SetOffsets(2, 4);
        clone->SetNumberOfClones(3);
        return clone;
    };
    auto clone = makeClone();
    FormPod kinds;
    int number = 0;
    // The pod keeps forms by name.
    for (const std::shared_ptr<Form>& form :
        std::vector<std::shared_ptr<Form>> { line, arc, circle, block, bezier, clone }) {
        form->SetName("Form " + std::to_string(++number) + " Set 1 Subset 0");
        kinds.AddForm(form);
    }
    line->PutPerformerOnDot("1", 1);
    Seed("form", "kinds.frm", crv::FormFile::WriteToString(kinds));

    FormPod clones;
    clones.AddForm(makeClone());
    Seed("form", "clone.frm", crv::FormFile::WriteToString(clones));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    crvfuzz::Prepare();
    g_root = wxString::FromUTF8(argv[1]);
    const wxString scratch = Folder("scratch");

    ProductionInfo show;
    show.EnsureCurrentSegment();
    const std::string drill = DrillDocument::WriteToString(show);
    Seed("drill", "empty.drl", drill);
    Seed("show", "show.Crv", ShowFile::WriteToString(show));
    Seed("precheck", "empty.drl", drill);
    Seed("precheck", "show.Crv", ShowFile::WriteToString(show));
    {
        // Performers moving over a few sets: each performer's set data is a block of its own.
        DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
        for (int s = 0; s < 3; ++s)
            sets.AddNewSet(8, -1, false, true);
        for (int i = 0; i < 3; ++i) {
            auto p = PerformerListSingleton::GetInstance().AddPerformer(static_cast<float>(i), 0.0f);
            p->SetPosition(VECTOR3(static_cast<float>(i) + 2.0f, 3.0f, 0.0f), 2, 0);
        }
        // A text box on the first set's page, with its font.
        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(1.0f, 1.0f), VECTOR2(4.0f, 3.0f));
        box.SetText("Opener");
        wxFont font;
        if (crv::misc::FontFromArchiveString(font, "Sans Bold 14"))
            box.SetFont(font);
        if (Subset* first = sets.GetSubset(1, 0))
            first->AddTextCtrl(box);
        Seed("drill", "performers.drl", DrillDocument::WriteToString(show));
        // A block as the program reads it itself: its number of set data, then the block.
        const auto& first = PerformerListSingleton::GetInstance().GetPerformerList().front();
        Seed("plainblock", "straight.blk",
            std::string(1, static_cast<char>(first->GetSetDataCount())) + first->WriteSetDataBlock());
        // Moves and events written as plain fields: a curve, a rotation, an event at a count and one in the start
        // state.
        const auto& last = PerformerListSingleton::GetInstance().GetPerformerList().back();
        auto* curved = dynamic_cast<MotionControl*>(last->GetSetData(1)->GetMotionControl());
        auto* rotating = dynamic_cast<MotionControl*>(last->GetSetData(2)->GetMotionControl());
        auto* events = dynamic_cast<PerformerCountEvents*>(last->GetSetData(2)->GetCountEvents());
        if (curved && rotating && events) {
            Bezier curve;
            curve.SetNodes({ VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(2.5f, 7.25f, 0.0f), VECTOR3(5.0f, 0.0f, 0.0f) });
            curve.SetAllSegmentTypes(Bezier::kSegmentCurve);
            curved->SetSubsetPath(0, curve);
            rotating->SetMOForSubset(std::make_shared<MORotate>(), 0);
            events->GetCountControl().SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
            events->ApplyToStartState(CEInstrumentPose(PoseType::playing));
            Seed("plainblock", "moves.blk",
                std::string(1, static_cast<char>(last->GetSetDataCount())) + last->WriteSetDataBlock());
            Seed("drill", "moves.drl", DrillDocument::WriteToString(show));
        }
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    Gui* gui = Gui::GetInstance();
    gui->InitCanvas();
    gui->SaveCanvas(std::string((scratch + "college.cnv").fn_str()));
    SeedFile("canvas", "college.cnv", scratch + "college.cnv");

    GlobalSettings::GetInstance()->Save();
    SeedFile("settings", "Corvanta.cfg", GlobalSettings::GetSettingsFilePath());

    SeedForms();

    if (crv::WriteDefaultFlagPackage(scratch))
        SeedFile("flag", "DefaultFlag.flag", scratch + "DefaultFlag.flag");
    if (crv::WriteDefaultDrumSetPackage(scratch))
        SeedFile("drum", "DefaultDrumSet.drum", scratch + "DefaultDrumSet.drum");

    std::ostringstream prop;
    {
        boost::archive::text_oarchive ar(prop);
        const Prop p;
        ar << p;
    }
    Seed("prop", "prop.txt", prop.str());
    Seed("propfile", "old-form.prp", prop.str());
    {
        PropMulti combined;
        combined.AddProp(std::make_unique<Prop>(), 30.0f, VECTOR3(1.0f, 0.5f, 0.0f));
        Seed("propfile", "combined.prp", crv::PropFile::WriteToString(&combined));
    }

    Seed("json", "drill.json", std::string(1, '\0') + wxJSONWriter().WriteUtf8(DrillJson::BuildDrill(show)));
    Seed("json", "ensemble.json", std::string(1, '\1') + wxJSONWriter().WriteUtf8(DrillJson::BuildEnsemble()));

    {
        ShowArchiveWriter zip(scratch + "tour.Corvanta");
        zip.AddBytesOnce(drill, "Drills/empty.drl");
        zip.AddBytesOnce(ShowFile::WriteToString(show), "Drills/show.Crv");
        zip.Finish();
    }
    SeedFile("showarchive", "tour.Corvanta", scratch + "tour.Corvanta");
    {
        ShowArchiveWriter zip(scratch + "Blue.uniform");
        zip.AddBytesOnce("<UNIFORM/>", "Uniforms/James/Blue.uni");
        zip.AddBytesOnce("material", "Uniforms/James/Blue/Coat.xrf");
        zip.Finish();
    }
    SeedFile("uniform", "Blue.uniform", scratch + "Blue.uniform");
    Seed("uniprofile", "Blue.uni",
        "# model: James\nDirectory = Blue/\nEditable = false\nName = Blue\nCreator = Corvanta\nLogo = Banner.jpg\n"
        "Preview = Preview.jpg\nAccessory = shako_mesh.xmf\n5\t=\tShirtFront_material.xrf\n"
        "4\t=\tShirtBack_material.xrf\n");
    Seed("catalogue", "Equipment.cfg",
        "# ids below 2000 are musician items, above 2000 guard items\n\nDrillEnum = 1801\nname = snare\n"
        "materialPath = bitmaps/Equipment/snare_material.xrf\nroot1 = Percussion\nroot2 = Battery\nscale = 1\n"
        "width = 1\nheight = 1\n\nDrillEnum = 2001\nname = flag\nmaterialPath = bitmaps/Equipment/flag.xrf\n"
        "root1 = Guard\nroot2 = Flags\nscale = 1.5\nwidth = 2\nheight = 3\n");

    wxImage picture(8, 4);
    picture.SetRGB(wxRect(0, 0, 8, 4), 200, 40, 20);
    picture.SaveFile(scratch + "texture.tga", wxBITMAP_TYPE_TGA);
    SeedFile("tga", "texture.tga", scratch + "texture.tga");
    wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
    return 0;
}

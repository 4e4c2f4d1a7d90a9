#include "app/GlobalSettings.h"

#include "files/IsolatedReader.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveHeader.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/Codes.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/ParallelJobs.h"
#include "foundation/SafeSave.h"
#include "model/ViewsPort.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <fstream>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <typeinfo>
#include <wx/colour.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/prntbase.h>

GlobalSettings* GlobalSettings::s_instance = nullptr;

namespace {
// Far above any settings file: the archive is a few kilobytes.
constexpr unsigned long long kMaxSettingsFileBytes = 16ull << 20;
} // namespace

GlobalSettings* GlobalSettings::GetInstance()
{
    if (!s_instance)
        s_instance = new GlobalSettings();
    return s_instance;
}

void GlobalSettings::Destroy()
{
    // A settings file still being written is whole before the next record reads it, or the program ends.
    crv::misc::WaitForSavesInBackground();
    delete s_instance;
    s_instance = nullptr;
}

GlobalSettings::GlobalSettings()
    : GlobalSettings(true)
{
}

GlobalSettings::GlobalSettings(bool load)
    : _performerPrintColour(0, 0, 0, 255)
{
    _administrationSettings = std::make_unique<AdministrationSettings>();
    SetDefaultGridNames();
    _displaySettings[1].SetPerformerStyle(crv::code::PERFORMER_STYLE_FULL);
    _printData.SetOrientation(wxLANDSCAPE);
    _printData.SetPaperId(wxPAPER_LETTER);
    _printData.SetPaperSize(wxSize(216, 279));
    if (load)
        prv_Load();
}

GlobalSettings::~GlobalSettings() = default;

wxString GlobalSettings::GetSettingsFilePath()
{
    return crv::misc::GetUserDataDir(true) + "Corvanta.cfg";
}

namespace {

constexpr char kSettingsJob[] = "settings";

} // namespace

// The reading process reads the file over the defaults, keeps what it read before any damage, as a direct read
// would, and says where it stopped.
void GlobalSettings::RegisterReadingJob()
{
    crv::misc::RegisterReadingJob(kSettingsJob, [](std::string_view input, std::ostream& reply) {
        GlobalSettings read(false);
        std::string stopped;
        try {
            const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(input.size()));
            std::istringstream in { std::string(input) };
            crv::misc::CheckedTextIArchive ar(in);
            ar >> read;
        } catch (const std::exception& e) {
            stopped = std::string(e.what()) + " ";
        }
        std::ostringstream out;
        {
            boost::archive::text_oarchive written(out);
            const GlobalSettings& self = read;
            written << self;
        }
        reply << (stopped.empty() ? std::string("OK\n") : "DAMAGED " + stopped + "\n") << out.str();
    });
}

namespace {

// The settings archive as the isolated child read and wrote it back; damage tells why the child stopped early.
// Throws an archive exception when the child died or could not start.
std::string CanonicalSettings(const std::string& bytes, std::string& damage)
{
    bool started = false;
    // The child keeps what it read before any damage, as a direct read would, and says where it stopped.
    const std::optional<std::string> reply = crv::IsolatedReader::RunScaled(kSettingsJob, bytes, &started);
    if (!started)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::input_stream_error, crv::IsolatedReader::CannotStartText());
    const size_t eol = reply ? reply->find('\n') : std::string::npos;
    if (eol == std::string::npos)
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
            "the file is damaged: reading it failed or did not end");
    if (reply->compare(0, 8, "DAMAGED ") == 0)
        damage = reply->substr(8, eol - 8);
    while (!damage.empty() && damage.back() == ' ')
        damage.pop_back();
    return reply->substr(eol + 1);
}

struct CheckedSettings {
    std::string bytes; // what this process may read
    std::string damage;
};

// The file at path as this process may read it: checked, and read by the isolated child first (the archive
// library trusts the file's sizes). Nothing when there is no file; throws as CanonicalSettings does. Uses nothing
// of the toolkit's state, so it may run before the window exists, on any thread.
std::optional<CheckedSettings> ReadCheckedSettings(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return std::nullopt;
    CheckedSettings read;
    if (!crv::misc::ReadFileBytes(path, read.bytes, kMaxSettingsFileBytes))
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    const crv::misc::ArchiveHeader header = crv::misc::ArchiveHeader::Check(read.bytes);
    if (!header.ok)
        throw boost::archive::archive_exception(
            static_cast<boost::archive::archive_exception::exception_code>(header.errorCode));
    if (crv::IsolatedReader::IsEnabled() && !crv::IsolatedReader::InChild())
        read.bytes = CanonicalSettings(read.bytes, read.damage);
    return read;
}

// The read StartReading began, with the path it reads (UTF-8).
struct PendingRead {
    std::string path;
    std::future<std::optional<CheckedSettings>> result;
};

PendingRead& Pending()
{
    static PendingRead pending;
    return pending;
}

} // namespace

void GlobalSettings::StartReading()
{
    PendingRead& pending = Pending();
    if (s_instance || pending.result.valid())
        return;
    pending.path = GetSettingsFilePath().utf8_string();
    // The thread gets its own copy of the path: a wxString shares its text with the one it was copied from.
    pending.result = crv::misc::ParallelJobs::RunKept(
        [path = pending.path] { return ReadCheckedSettings(wxString::FromUTF8(path)); });
}

void GlobalSettings::prv_Load()
{
    const wxString path = GetSettingsFilePath();
    PendingRead& pending = Pending();
    std::future<std::optional<CheckedSettings>> started = std::move(pending.result);
    // Read where it was started only: another file (a test's home) is read now.
    const bool samePath = started.valid() && pending.path == path.utf8_string();
    bool failed = true;
    try {
        const std::optional<CheckedSettings> read = samePath ? started.get() : ReadCheckedSettings(path);
        if (!read)
            return;
        const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(read->bytes.size()));
        std::istringstream in(read->bytes);
        crv::misc::CheckedTextIArchive ar(in);
        ar >> *this;
        if (!read->damage.empty())
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::input_stream_error, read->damage.c_str());
        failed = false;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError(
            "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error=%s", e.what());
    } catch (const std::bad_alloc&) {
        wxLogError("Error loading Corvanta.cfg configuariton file. It will be regenerated but your personal "
                   "settings have been reset.");
    } catch (const std::exception& e) {
        wxLogError("Cannot load GlobalSettings Config file. Cought std::exception. error=%s", e.what());
    }
    // The next save overwrites the file: keep the unreadable one so nothing of it is lost.
    if (failed)
        wxCopyFile(path, path + ".bad", true);
}

void GlobalSettings::Save()
{
    // One asked before is written first, so this one is the last word.
    crv::misc::WaitForSavesInBackground();
    crv::misc::WriteStdFileSafely(GetSettingsFilePath(), [this](std::ostream& out) { return prv_Write(out); });
}

void GlobalSettings::SaveSoon()
{
    std::ostringstream out;
    if (prv_Write(out))
        crv::misc::WriteBytesSafelySoon(GetSettingsFilePath(), std::move(out).str());
}

bool GlobalSettings::prv_Write(std::ostream& out) const
{
    try {
        boost::archive::text_oarchive ar(out);
        ar << *this;
        return true;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("GlobalSettings::Save: Exception caught while saving: errorcode=%li, errorDesc=%s",
            static_cast<long>(e.code), e.what());
    } catch (const std::exception& e) {
        wxLogError("GlobalSettings::Save: Exception caught while saving: errorDesc=%s", e.what());
    } catch (...) {
        wxLogError("GlobalSettings::Save: An unknown error was caught while saving");
    }
    return false;
}

DisplaySettings& GlobalSettings::GetCurrentDisplaySettings()
{
    GlobalSettings* self = GetInstance();
    crv::ports::ViewsPort& views = crv::ports::Views();
    int mode = views.GetDisplayMode();
    if (mode == crv::code::VIEW_FRAME_STEPPED)
        mode = views.GetViewMode();
    if (mode == crv::code::VIEW_3D)
        return self->_displaySettings[1];
    if (mode == crv::code::VIEW_PRINT)
        return self->_displaySettings[2];
    return self->_displaySettings[0];
}

DisplaySettings& GlobalSettings::GetDisplaySettings(int index)
{
    return index == 1 ? _displaySettings[1] : _displaySettings[0];
}

CameraView GlobalSettings::GetCameraView(int index) const
{
    if (index < 0 || index >= kCameraViewCount)
        return CameraView();
    return _cameraViews[index];
}

bool GlobalSettings::SetCameraView(const CameraView& view, int index)
{
    if (index < 0 || index >= kCameraViewCount)
        return false;
    _cameraViews[index] = view;
    return true;
}

bool GlobalSettings::GetCanvasTextures() const
{
    return GetCurrentDisplaySettings().GetCanvasTextures();
}

void GlobalSettings::SetCanvasTextures(bool v)
{
    GetCurrentDisplaySettings().SetCanvasTextures(v);
}

void GlobalSettings::SetSceneryType(int type)
{
    if (type == 1 || type == 2)
        _sceneryType = type;
}

void GlobalSettings::SetPrintData(const wxPrintData& data, bool keepOrientation)
{
    const wxPrintOrientation kept = _printData.GetOrientation();
    _printData = data;
    if (keepOrientation)
        _printData.SetOrientation(kept);
}

namespace {

// The same settings on the print support the current print factory makes, when the data was made on another.
wxPrintData prv_OnCurrentPrintSupport(const wxPrintData& data)
{
    wxPrintFactory* factory = wxPrintFactory::GetFactory();
    if (!factory)
        return data;
    const std::unique_ptr<wxPrintNativeDataBase> current(factory->CreatePrintNativeData());
    const wxPrintNativeDataBase* held = data.GetNativeData();
    if (!current || (held && typeid(*held) == typeid(*current)))
        return data;
    wxPrintData renewed;
    renewed.SetPrinterName(data.GetPrinterName());
    renewed.SetNoCopies(data.GetNoCopies());
    renewed.SetCollate(data.GetCollate());
    renewed.SetOrientation(data.GetOrientation());
    renewed.SetColour(data.GetColour());
    renewed.SetDuplex(data.GetDuplex());
    renewed.SetPaperId(data.GetPaperId());
    renewed.SetPaperSize(data.GetPaperSize());
    renewed.SetQuality(data.GetQuality());
    renewed.SetBin(data.GetBin());
    renewed.SetPrintMode(data.GetPrintMode());
    renewed.SetFilename(data.GetFilename());
    return renewed;
}

} // namespace

wxPrintData& GlobalSettings::GetPrintData()
{
    _printData = prv_OnCurrentPrintSupport(_printData);
    return _printData;
}

wxPrintData GlobalSettings::GetPortraitPrintData() const
{
    wxPrintData copy = prv_OnCurrentPrintSupport(_printData);
    copy.SetOrientation(wxPORTRAIT);
    return copy;
}

// The colour's name where it has one, else "rgb(r, g, b)". Without the GUI there is no colour database, so the
// names are left out then (tests run that way); the CSS form reads back the same colour.
std::string GlobalSettings::prv_ColourToText(const wxColour& colour)
{
    if (wxTheColourDatabase)
        return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX).ToStdString();
    return wxString::Format("rgb(%d, %d, %d)", colour.Red(), colour.Green(), colour.Blue()).ToStdString();
}

void GlobalSettings::prv_ColourFromText(const std::string& text, wxColour& colour)
{
    const wxString value = wxString::FromUTF8(text);
    const bool needsDatabase = !value.StartsWith("rgb") && !value.StartsWith("#");
    if (needsDatabase && !wxTheColourDatabase)
        return;
    wxColour parsed;
    if (parsed.Set(value))
        colour = parsed;
}

template <class Self, class F> void GlobalSettings::prv_ForEachGridName(Self& self, F&& f)
{
    f("sidelineFront", self.sidelineFront);
    f("sidelineBack", self.sidelineBack);
    f("stageRight", self.stageRight);
    f("stageLeft", self.stageLeft);
    f("stageFront", self.stageFront);
    f("stageBack", self.stageBack);
    f("inside", self.inside);
    f("outside", self.outside);
    f("inFront", self.inFront);
    f("behind", self.behind);
    f("backHash", self.backHash);
    f("frontHash", self.frontHash);
    f("shortSidelineFront", self.shortSidelineFront);
    f("shortSidelineBack", self.shortSidelineBack);
    f("shortStageRight", self.shortStageRight);
    f("shortStageLeft", self.shortStageLeft);
    f("shortStageFront", self.shortStageFront);
    f("shortStageBack", self.shortStageBack);
    f("shortInside", self.shortInside);
    f("shortOutside", self.shortOutside);
    f("shortInFront", self.shortInFront);
    f("shortBehind", self.shortBehind);
    f("shortBackHash", self.shortBackHash);
    f("shortFrontHash", self.shortFrontHash);
}

wxString* GlobalSettings::GetGridName(int index)
{
    wxString* found = nullptr;
    int n = 0;
    prv_ForEachGridName(*this, [&](const char*, wxString& name) {
        if (n++ == index)
            found = &name;
    });
    return found;
}

void GlobalSettings::SetDefaultGridNames()
{
    sidelineFront = _("Front Sideline");
    sidelineBack = _("Back Sideline");
    stageRight = _("Stage Right");
    stageLeft = _("Stage Left");
    stageFront = _("Stage Front");
    stageBack = _("Stage Back");
    inside = _("Inside");
    outside = _("Outside");
    inFront = _("In Front");
    behind = _("Behind");
    backHash = _("Back Hash");
    frontHash = _("Front Hash");
    shortSidelineFront = _("FS");
    shortSidelineBack = _("BS");
    shortStageRight = _("St.R");
    shortStageLeft = _("St.L");
    shortStageFront = _("St.F");
    shortStageBack = _("St.B");
    shortInside = _("In");
    shortOutside = _("Out");
    shortInFront = _("F");
    shortBehind = _("B");
    shortBackHash = _("BH");
    shortFrontHash = _("FH");
}

void GlobalSettings::WriteGridNamesJson(wxJSONValue& root) const
{
    root["gridNames"] = wxJSONValue(wxJSONTYPE_OBJECT);
    wxJSONValue& names = root["gridNames"];
    prv_ForEachGridName(*this, [&names](const char* key, const wxString& name) { names[key] = name; });
}

void GlobalSettings::ReadGridNamesJson(const wxJSONValue& names)
{
    // A missing member reads as null, whose text is "null": the file's names are taken as they come.
    prv_ForEachGridName(*this, [&names](const char* key, wxString& name) { name = names[key].AsString(); });
}

// Record of version v, in file order; the writer always writes version 18.
template <class Archive> void GlobalSettings::save(Archive& ar, const unsigned int /*version*/) const
{
    ar& _cameraViews;
    ar& _animation;
    ar& _performerTextures;
    ar& _flagTextures;
    ar& _propTextures;
    ar& _displaySettings;
    ar& _colourAllPerformers;
    const std::string colour = prv_ColourToText(_performerPrintColour);
    ar& colour;
    ar& _sceneryType;
    ar& _lastRunVersion;
    ar&* _administrationSettings;
    ar& sidelineFront& sidelineBack& stageRight& stageLeft& inside& outside& inFront& behind;
    ar& backHash& frontHash& shortSidelineFront& shortSidelineBack& shortStageRight& shortStageLeft;
    ar& shortInside& shortOutside& shortInFront& shortBehind& shortBackHash& shortFrontHash;
    ar& _useShortGridNames;
    ar& stageFront& stageBack& shortStageFront& shortStageBack;
    ar& _labelColour;
    ar& _spareFlag;
    ar& _drillBookNext;
    const int orientation = _printData.GetOrientation();
    const int paperId = _printData.GetPaperId();
    const int paperWidth = _printData.GetPaperSize().GetWidth();
    const int paperHeight = _printData.GetPaperSize().GetHeight();
    ar& orientation& paperId& paperWidth& paperHeight;
    ar& _dotSheetAllBlack& _dotSheetRealNames;
    ar& _dotSheetStepSize& _dotSheetRehearsalMark& _adjustLabelsOnForms;
    ar& _colloquialStepSize;
    ar& _autoScroll;
    ar& _dotSheetFormat& _skipHaltSubsets& _dotSheetSelectedOnly& _expressiveStepSize;
}

template <class Archive> void GlobalSettings::load(Archive& ar, const unsigned int v)
{
    // Boost hands newer class versions through: a file from a newer program is refused before anything is read.
    if (v > boost::serialization::version<GlobalSettings>::value)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
    ar& _cameraViews;
    if (v >= 1)
        ar& _animation;
    if (v == 1 || v == 2) {
        bool retired = false;
        ar& retired;
    }
    if (v >= 1) {
        ar& _performerTextures;
        ar& _flagTextures;
        ar& _propTextures;
        ar& _displaySettings;
    }
    if (v >= 2) {
        ar& _colourAllPerformers;
        std::string colour;
        ar& colour;
        prv_ColourFromText(colour, _performerPrintColour);
    }
    if (v >= 4)
        ar& _sceneryType;
    if (v >= 5)
        ar& _lastRunVersion;
    if (v >= 6)
        ar&* _administrationSettings;
    if (v >= 7) {
        ar& sidelineFront& sidelineBack& stageRight& stageLeft& inside& outside& inFront& behind;
        ar& backHash& frontHash& shortSidelineFront& shortSidelineBack& shortStageRight;
        // Versions 7 and 8 wrote the back sideline's short form again where the stage left one belongs.
        if (v >= 9)
            ar& shortStageLeft;
        else
            ar& shortSidelineBack;
        ar& shortInside& shortOutside& shortInFront& shortBehind& shortBackHash& shortFrontHash;
        ar& _useShortGridNames;
    }
    if (v >= 9)
        ar& stageFront& stageBack& shortStageFront& shortStageBack;
    if (v >= 8)
        ar& _labelColour;
    if (v >= 10)
        ar& _spareFlag;
    if (v >= 11)
        ar& _drillBookNext;
    if (v >= 12) {
        int orientation = 0, paperId = 0, paperWidth = 0, paperHeight = 0;
        ar& orientation& paperId& paperWidth& paperHeight;
        if (orientation == wxPORTRAIT || orientation == wxLANDSCAPE)
            _printData.SetOrientation(static_cast<wxPrintOrientation>(orientation));
        _printData.SetPaperId(static_cast<wxPaperSize>(paperId));
        if (paperWidth > 0 && paperHeight > 0)
            _printData.SetPaperSize(wxSize(paperWidth, paperHeight));
    }
    if (v >= 13)
        ar& _dotSheetAllBlack& _dotSheetRealNames;
    if (v >= 14)
        ar& _dotSheetStepSize& _dotSheetRehearsalMark& _adjustLabelsOnForms;
    if (v >= 15)
        ar& _colloquialStepSize;
    if (v >= 16)
        ar& _autoScroll;
    if (v >= 18)
        ar& _dotSheetFormat& _skipHaltSubsets& _dotSheetSelectedOnly& _expressiveStepSize;
}

template void GlobalSettings::save(boost::archive::text_oarchive&, const unsigned int) const;
template void GlobalSettings::load(boost::archive::text_iarchive&, const unsigned int);

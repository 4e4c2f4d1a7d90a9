#pragma once
// The user's preferences, kept in the settings archive "Corvanta.cfg": view options, camera presets,
// print and dot-sheet options, grid names, the label colour and the administration record.

#include "app/AdministrationSettings.h"
#include "app/CameraView.h"
#include "app/DisplaySettings.h"
#include "foundation/VECTOR4.h"

#include <boost/serialization/split_member.hpp>
#include <iosfwd>
#include <memory>
#include <string>
#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/string.h>

class wxJSONValue;

class GlobalSettings {
public:
    static constexpr int kCameraViewCount = 5;
    static constexpr int kDisplaySettingsCount = 3;

    // The program's settings: read from the user's file when first asked for.
    static GlobalSettings* GetInstance();
    // Starts the checked read of the user's file on a thread of its own, so that the wait for the reading
    // process overlaps the program's set-up; the first GetInstance takes its result (or reads then, as without).
    static void StartReading();
    // Names the reading process's job of a settings file.
    static void RegisterReadingJob();
    static void Destroy();
    static bool HasInstance() { return s_instance != nullptr; }

    // Writes the whole archive through a temporary file; never throws.
    void Save();
    // The same, on a thread of its own: the archive is made now, the caller does not wait for the disk. Save
    // and Destroy wait for it.
    void SaveSoon();
    // The path of "Corvanta.cfg" in the user data folder.
    static wxString GetSettingsFilePath();

    static DisplaySettings& GetCurrentDisplaySettings();
    // 0 the 2D record, 1 the 3D record; any other index the 2D record.
    DisplaySettings& GetDisplaySettings(int index);

    CameraView GetCameraView(int index) const;
    bool SetCameraView(const CameraView& view, int index);

    bool GetAutoScroll() const { return _autoScroll; }
    void SetAutoScroll(bool v) { _autoScroll = v; }
    bool GetAnimation() const { return _animation; }
    void SetAnimation(bool v) { _animation = v; }
    bool GetFlagTextures() const { return _flagTextures; }
    void SetFlagTextures(bool v) { _flagTextures = v; }
    bool GetPerformerTextures() const { return _performerTextures; }
    void SetPerformerTextures(bool v) { _performerTextures = v; }
    bool GetPropTextures() const { return _propTextures; }
    void SetPropTextures(bool v) { _propTextures = v; }
    bool GetCanvasTextures() const;
    void SetCanvasTextures(bool v);
    bool GetColourAllPerformers() const { return _colourAllPerformers; }
    void SetColourAllPerformers(bool v) { _colourAllPerformers = v; }
    wxColour GetPerformerPrintColour() const { return _performerPrintColour; }
    void SetPerformerPrintColour(const wxColour& c) { _performerPrintColour = c; }
    bool GetSkipHaltSubsets() const { return _skipHaltSubsets; }
    void SetSkipHaltSubsets(bool v) { _skipHaltSubsets = v; }
    bool GetDotSheetAllBlack() const { return _dotSheetAllBlack; }
    void SetDotSheetAllBlack(bool v) { _dotSheetAllBlack = v; }
    int GetDotSheetFormat() const { return _dotSheetFormat; }
    void SetDotSheetFormat(int v) { _dotSheetFormat = v; }
    int GetDotSheetSelectedOnly() const { return _dotSheetSelectedOnly; }
    void SetDotSheetSelectedOnly(int v) { _dotSheetSelectedOnly = v; }
    bool GetDotSheetRealNames() const { return _dotSheetRealNames; }
    void SetDotSheetRealNames(bool v) { _dotSheetRealNames = v; }
    bool GetDotSheetStepSize() const { return _dotSheetStepSize; }
    void SetDotSheetStepSize(bool v) { _dotSheetStepSize = v; }
    bool GetColloquialStepSize() const { return _colloquialStepSize; }
    void SetColloquialStepSize(bool v) { _colloquialStepSize = v; }
    bool GetExpressiveStepSize() const { return _expressiveStepSize; }
    void SetExpressiveStepSize(bool v) { _expressiveStepSize = v; }
    bool GetDotSheetRehearsalMark() const { return _dotSheetRehearsalMark; }
    void SetDotSheetRehearsalMark(bool v) { _dotSheetRehearsalMark = v; }
    bool GetUseShortGridNames() const { return _useShortGridNames; }
    void SetUseShortGridNames(bool v) { _useShortGridNames = v; }
    bool GetDrillBookNext() const { return _drillBookNext; }
    void SetDrillBookNext(bool v) { _drillBookNext = v; }
    // The dot sheet tool's names of the options above.
    bool GetDotSheetColloquialStepSize() const { return _colloquialStepSize; }
    void SetDotSheetColloquialStepSize(bool v) { _colloquialStepSize = v; }
    bool GetDotSheetExpressiveStepSize() const { return _expressiveStepSize; }
    void SetDotSheetExpressiveStepSize(bool v) { _expressiveStepSize = v; }
    bool GetDotSheetShortGridNames() const { return _useShortGridNames; }
    void SetDotSheetShortGridNames(bool v) { _useShortGridNames = v; }
    bool GetDotSheetQuilletNext() const { return _drillBookNext; }
    void SetDotSheetQuilletNext(bool v) { _drillBookNext = v; }
    int GetSceneryType() const { return _sceneryType; }
    // Only 1 (stands) and 2 (stadium) are taken.
    void SetSceneryType(int type);
    bool IsNewVersion(const wxString& version) const { return version != _lastRunVersion; }
    void SetLastRunVersion(const wxString& version) { _lastRunVersion = version; }
    wxString GetLastRunVersion() const { return _lastRunVersion; }
    AdministrationSettings* GetAdministrationSettings() { return _administrationSettings.get(); }
    // The print data, on the platform's own print support: settings made before the toolkit's print module
    // started hold the generic kind, which the native page set-up dialog cannot use.
    wxPrintData& GetPrintData();
    // With keepOrientation set, the stored orientation survives the copy.
    void SetPrintData(const wxPrintData& data, bool keepOrientation);
    wxPrintData GetPortraitPrintData() const;
    bool GetAdjustLabelsOnForms() const { return _adjustLabelsOnForms; }
    void SetAdjustLabelsOnForms(bool v) { _adjustLabelsOnForms = v; }
    VECTOR4 GetLabelColour() const { return _labelColour; }
    void SetLabelColour(const VECTOR4& c) { _labelColour = c; }
    bool GetSpareFlag() const { return _spareFlag; }

    // Grid names: the words readable positions and dot sheets use for the field's lines and zones.
    void SetDefaultGridNames();
    void ResetGridNames() { SetDefaultGridNames(); }
    static constexpr int kGridNameCount = 24;
    // Grid name n in the order of the "gridNames" keys (n + 12 is the short form of n); null outside 0 ... 23.
    wxString* GetGridName(int index);
    void WriteGridNamesJson(wxJSONValue& root) const;
    void ReadGridNamesJson(const wxJSONValue& names);

    wxString sidelineFront, sidelineBack, stageRight, stageLeft, stageFront, stageBack;
    wxString inside, outside, inFront, behind, backHash, frontHash;
    wxString shortSidelineFront, shortSidelineBack, shortStageRight, shortStageLeft, shortStageFront, shortStageBack;
    wxString shortInside, shortOutside, shortInFront, shortBehind, shortBackHash, shortFrontHash;

    GlobalSettings(const GlobalSettings&) = delete;
    GlobalSettings& operator=(const GlobalSettings&) = delete;
    ~GlobalSettings();

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    GlobalSettings();
    // Settings on their defaults; load reads the user's file over them (the program's instance).
    explicit GlobalSettings(bool load);
    void prv_Load();
    // The whole archive; false (with an error line) when it could not be made.
    bool prv_Write(std::ostream& out) const;
    static std::string prv_ColourToText(const wxColour& colour);
    static void prv_ColourFromText(const std::string& text, wxColour& colour);
    // Grid names paired with their keys, in the table order of the JSON form.
    template <class Self, class F> static void prv_ForEachGridName(Self& self, F&& f);

    CameraView _cameraViews[kCameraViewCount];
    bool _autoScroll = true;
    bool _animation = true;
    bool _flagTextures = true;
    bool _performerTextures = true;
    bool _propTextures = true;
    bool _colourAllPerformers = false;
    wxColour _performerPrintColour;
    bool _skipHaltSubsets = false;
    bool _spareFlag = true;
    bool _dotSheetAllBlack = false;
    int _dotSheetFormat = 1;
    int _dotSheetSelectedOnly = 0;
    bool _dotSheetRealNames = true;
    bool _dotSheetStepSize = true;
    bool _colloquialStepSize = false;
    bool _expressiveStepSize = false;
    bool _dotSheetRehearsalMark = true;
    int _sceneryType = 2;
    wxString _lastRunVersion;
    DisplaySettings _displaySettings[kDisplaySettingsCount];
    std::unique_ptr<AdministrationSettings> _administrationSettings;
    bool _useShortGridNames = false;
    bool _drillBookNext = false;
    wxPrintData _printData;
    bool _adjustLabelsOnForms = true;
    VECTOR4 _labelColour { 0.2f, 0.2f, 0.2f, 1.0f };

    static GlobalSettings* s_instance;
};

BOOST_CLASS_VERSION(GlobalSettings, 18)
BOOST_CLASS_TRACKING(GlobalSettings, boost::serialization::track_never)

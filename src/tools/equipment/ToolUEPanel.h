#pragma once
// The uniform editor's pane: edits one uniform of one performer model ("James" or "Sally") on a private preview
// instance of that model, which the tool draws in the field view. It creates, copies, saves, deletes, exports and
// imports uniforms, attaches accessories and gives each region (body part or attached accessory) a texture, a
// shape and a colour. Every change of the look goes on the panel's own undo stack.

#include "equipment/UniformFiles.h"
#include "tools/equipment/EquipmentEditorSession.h"
#include "tools/framework/ToolPanelEditor.h"
#include "undo/UniformEditorActions.h"

#include <memory>
#include <vector>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class CalCoreMaterial;
class CrvTextCtrl;
class EditorNameEntry;
class EditorPreview;
class ModelGroup;
class ToolUniformEditor;
class Uniform;
class UAUniformTextureLoad;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
struct ModelPart;

class ToolUEPanel : public ToolPanelEditor, public UniformEditorActions {
public:
    explicit ToolUEPanel(wxWindow* frame);
    ~ToolUEPanel() override;

    void UpdateToolDisplay() override;
    // Texture loads of undo and redo make textures: the field view's context is made current first.
    bool Undo() override;
    bool Redo() override;
    void SetTool(ToolUniformEditor* tool) { m_tool = tool; }

    Uniform* GetUniform() const { return _uniform; }
    ModelGroup* GetModelGroup() const;
    const wxString& GetModelName() const { return _modelName; }
    int GetPreviewInstance() const;
    EditorPreview* GetPreview() const { return _preview.get(); }
    EditorNameEntry& GetNameEntry() const { return *_nameEntry; }
    ModelPart* GetCurrentRegion() const { return _currentRegion; }
    const std::vector<ModelPart*>& GetAttachedAccessories() const { return _attachedAccessories; }
    EquipmentEditorSession& GetSession() { return m_session; }
    // The preview: backdrop, logo boxes and the model with the regions' colour overlays.
    void DrawPreview(int renderMode);

    // What the undo actions ask of the editor.
    void AttachAccessory(ModelPart* accessory) override;
    void DetachAccessory(const wxString& type) override;
    void SetRegionColour(ModelPart* region, const wxColour& colour, bool overlayOff) override;
    void SetCurrentRegion(ModelPart* region) override { _currentRegion = region; }
    bool LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* region, bool shape) override;
    void LoadRegionTexturesFromUniform(const wxString& uniformName) override;

    // Accessories, folders and the preview picture.
    void DetachAllAccessories();
    ModelPart* FindAttachedAccessory(const wxString& type, unsigned* index = nullptr) const;
    wxString GetModelUniformsDir(bool withSeparator) const;
    wxString GetBasicsDir(const wxString& partName, bool withSeparator) const;
    wxString GetShapesDir(const wxString& partName, bool withSeparator) const;
    wxString GetDefaultTexturePath(const ModelPart& part) const;
    wxString GetDefaultShapePath(const ModelPart& part) const;
    CalCoreMaterial* GetCoreMaterial(int partId, int materialId) const;
    wxImage CapturePreviewImage();
    void SetPreviewCamera();

    // Uniform selection and region materials.
    std::unique_ptr<UAUniformTextureLoad> MakeTextureLoadAction(
        const wxString& folder, const wxString& fileName, bool shape);
    void SetUniform();
    bool LoadUniformFile(const wxString& path);
    void AttachUniformAccessories();
    void UpdateAccessoryChoices();
    bool LoadDefaultMaterial(ModelPart* region);
    void ResetPartColors();
    static void SetMaterialColor(CalCoreMaterial* material, const crv::uniform::Rgba& colour);
    static void SetMaterialColor(CalCoreMaterial* material, const wxColour& colour);

    // Lists and enabling.
    void PopulateUniformList();
    void PopulateTextureChoice();
    void PopulateRegionChoice();
    void PopulateAccessoryChoices();
    void UpdateEnabledStates();
    void SetPerformerModel(const wxString& modelName);

    // Files. Each answers whether everything it was asked to write was written.
    bool SaveUniform(const wxString& folder, const wxString& fileName);
    bool SaveCalCoreMaterial(const ModelPart& part, const wxString& folder, const wxString& fileName,
        CalCoreMaterial* material, const crv::uniform::Rgba* overlay);
    bool SavePreviewImage(const wxString& folder);
    bool SaveUniformAs(const wxString& name);
    bool ImportUniform(const wxString& file, bool ask);
    bool HasUnsavedChanges() const;

    // Handlers.
    void OnClose(wxCloseEvent& event);
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnImportUniform(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnTextName();
    void OnNewAccept();
    void OnNewCancel();
    void OnChoiceModel(wxCommandEvent& event);
    void OnListActiveUniform(wxCommandEvent& event);
    void OnAccessoryChoice(const wxString& type, wxCommandEvent& event);
    void OnChoiceEquip(wxCommandEvent& event);
    void OnChoiceRegion(wxCommandEvent& event);
    void OnChoiceTexture(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnCheckColorOverlay(wxCommandEvent& event);
    void OnColourPicker(wxColourPickerEvent& event);
    void OnButtonCopyColor(wxCommandEvent& event);
    void OnButtonPasteColor(wxCommandEvent& event);

    // The controls, for the tests that drive the pane as the user does.
    wxListBox* GetUniformList() const { return _listUniforms; }
    wxChoice* GetModelChoice() const { return _choiceModel; }
    wxChoice* GetRegionChoice() const { return _choiceRegion; }
    wxChoice* GetTextureChoice() const { return _choiceTexture; }
    wxChoice* GetAccessoryChoice(const wxString& type) const;
    CrvTextCtrl* GetNameField() const;
    CrvTextCtrl* GetCreatorField() const;
    myPropertiesButtonHalf* GetButton(const wxString& caption) const;
    myPropertiesButton* GetLoadTextureButton() const { return _buttonLoadTexture; }
    mySkinCheckBox* GetColourOverlayCheck() const { return _checkColorOverlay; }
    wxColourPickerCtrl* GetColourPicker() const { return _colourPicker; }
    bool IsNameEntryShown() const;
    bool IsNameWarningShown() const;
    // Folder the next "Load Texture" dialog offers.
    const wxString& GetTextureDir() const { return _textureDir; }

private:
    void prv_CreateControls();
    void prv_Bind(bool bind);
    void prv_OnAccessoryEvent(wxCommandEvent& event);
    bool prv_AskBeforeSwitch(const wxString& message = wxString());
    void prv_Revert();
    void prv_RecordColourChange(const wxColour& colour, bool overlayOff);
    void prv_RecordAccessoryChange(const wxString& type, const wxString& name, ModelPart* accessory);
    void prv_ShowNameEntry(bool show);
    void prv_DeletePreviewInstance();
    // Writes the uniform in place and reloads it; a failure is told and the edits stay.
    bool prv_Save();
    // Makes the loaded uniform current (the group keeps it) and dresses the preview.
    void prv_Take(Uniform* uniform);
    // The model group's uniform of that name, else its first loaded one: the panel never shows no uniform.
    Uniform* prv_UniformOrFallback(const wxString& name);
    wxArrayString prv_OtherUniformDirectories() const;
    void prv_Redraw();

    wxString _modelName = "James";
    Uniform* _uniform = nullptr;
    wxColour _copiedColour = wxColour(255, 255, 255, 255);
    ModelPart* _currentRegion = nullptr;
    std::vector<ModelPart*> _attachedAccessories;
    std::unique_ptr<EditorPreview> _preview;
    bool _newFromDefault = true;
    wxString _previousUniformName;
    wxString _textureDir;

    ToolUniformEditor* m_tool = nullptr;
    EquipmentEditorSession m_session;

    myPropertiesButtonHalf* _buttonNew = nullptr;
    myPropertiesButtonHalf* _buttonDelete = nullptr;
    myPropertiesButtonHalf* _buttonImport = nullptr;
    myPropertiesButtonHalf* _buttonExport = nullptr;
    myPropertiesButtonHalf* _buttonSave = nullptr;
    myPropertiesButtonHalf* _buttonSaveAs = nullptr;
    wxChoice* _choiceModel = nullptr;
    std::unique_ptr<EditorNameEntry> _nameEntry;
    wxListBox* _listUniforms = nullptr;
    wxChoice* _choiceHead = nullptr;
    wxChoice* _choiceArms = nullptr;
    wxChoice* _choiceBody = nullptr;
    wxChoice* _choiceNeck = nullptr;
    wxChoice* _choiceShoulders = nullptr;
    wxChoice* _choiceLegs = nullptr;
    wxChoice* _choiceFeet = nullptr;
    wxChoice* _choiceEquip = nullptr;
    wxChoice* _choiceRegion = nullptr;
    wxChoice* _choiceTexture = nullptr;
    myPropertiesButton* _buttonLoadTexture = nullptr;
    myPropertiesButtonHalf* _buttonRemove = nullptr;
    mySkinCheckBox* _checkColorOverlay = nullptr;
    wxColourPickerCtrl* _colourPicker = nullptr;
    myPropertiesButtonHalf* _buttonCopyColor = nullptr;
    myPropertiesButtonHalf* _buttonPasteColor = nullptr;
};

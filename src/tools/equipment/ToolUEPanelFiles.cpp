// The uniform editor's uniforms as a whole: the unsaved-changes question, choosing the model and the uniform, the
// name entry of New and Save As, and saving, deleting, exporting and importing uniforms. Every write is checked:
// a save that did not reach the disk keeps the edits and says so.

#include "equipment/PackageNameRules.h"
#include "equipment/Uniform.h"
#include "equipment/UniformFiles.h"
#include "files/FileDialogs.h"
#include "files/ImportProgress.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/MiscZip.h"
#include "foundation/SafeSave.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolUEPanel.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"
#include "widgets/CrvTextCtrl.h"

#include <cal3d/cal3d.h>
#include <filesystem>
#include <set>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace {

const char* const kDefaultUniform = "Corvanta";

crv::uniform::Rgba FromCal(const CalCoreMaterial::Color& c)
{
    return { c.red, c.green, c.blue, c.alpha };
}

wxString WithSeparator(const wxString& folder)
{
    return folder.EndsWith("/") || folder.EndsWith("\\") ? folder : folder + wxFileName::GetPathSeparator();
}

} // namespace

bool ToolUEPanel::prv_AskBeforeSwitch(const wxString& message)
{
    EquipmentEditorSession::Answer answer = EquipmentEditorSession::Answer::Closed;
    bool goOn = true;
    if (message.empty()) {
        goOn = m_session.AskSaveChanges(&answer);
    } else {
        EquipmentEditorSession own(GetUndoStack(), m_session.GetFolder(), "uni", message);
        own.SetEditableRule([this] { return _uniform && _uniform->IsEditable(); });
        own.SetSaveAction([this] { return prv_Save(); });
        goOn = own.AskSaveChanges(&answer);
    }
    if (goOn && answer == EquipmentEditorSession::Answer::No)
        prv_Revert();
    return goOn;
}

void ToolUEPanel::prv_Revert()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    GetUndoStack().RevertToSaved();
    ResetPartColors();
}

void ToolUEPanel::OnClose(wxCloseEvent& event)
{
    if (m_session.AskSaveChanges() || !event.CanVeto())
        event.Skip();
    else
        event.Veto();
}

void ToolUEPanel::prv_DeletePreviewInstance()
{
    _attachedAccessories.clear();
    _preview.reset();
}

void ToolUEPanel::OnChoiceModel(wxCommandEvent& event)
{
    if (!prv_AskBeforeSwitch())
        return;
    GetUndoStack().Clear();
    const wxString model = event.GetInt() == 0 ? "James" : "Sally";
    if (model == _modelName)
        return;
    prv_DeletePreviewInstance();
    SetPerformerModel(model);
    _choiceModel->SetSelection(model == "James" ? 0 : 1);
    PopulateAccessoryChoices();
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnListActiveUniform(wxCommandEvent& event)
{
    const wxString name = event.GetString().empty() ? _listUniforms->GetStringSelection() : event.GetString();
    if (!prv_AskBeforeSwitch())
        return;
    GetUndoStack().Clear();
    wxBusyCursor busy;
    ModelGroup* group = GetModelGroup();
    Uniform* profile = group ? group->GetUniformProfile(name) : nullptr;
    if (!profile)
        return;
    if (group->GetUniformIdByName(name) == -1) {
        // The uniform being edited stays current until the chosen one has loaded.
        if (!LoadUniformFile(profile->GetFileName().GetFullPath())) {
            wxLogError(
                "ToolUEPanel::ListActiveUniform: Uniform '%s' would not Load", profile->GetFileName().GetFullPath());
            UpdateToolDisplay();
            return;
        }
    } else {
        prv_Take(group->GetUniform(name));
    }
    _nameEntry->HideWarning();
    UpdateToolDisplay();
    prv_Redraw();
}

Uniform* ToolUEPanel::prv_UniformOrFallback(const wxString& name)
{
    ModelGroup* group = GetModelGroup();
    if (!group)
        return nullptr;
    if (Uniform* uniform = group->GetUniform(name))
        return uniform;
    return group->GetLoadedUniforms().empty() ? nullptr : group->GetLoadedUniforms().front().get();
}

void ToolUEPanel::OnButtonNew(wxCommandEvent&)
{
    if (!prv_AskBeforeSwitch())
        return;
    GetUndoStack().Clear();
    _newFromDefault = true;
    _previousUniformName = _uniform ? _uniform->GetName() : wxString();
    prv_Take(prv_UniformOrFallback(kDefaultUniform));
    UpdateToolDisplay();
    prv_ShowNameEntry(true);
    _nameEntry->ShowWarning();
    prv_Redraw();
}

void ToolUEPanel::OnButtonSaveAs(wxCommandEvent&)
{
    _newFromDefault = false;
    prv_ShowNameEntry(true);
    _nameEntry->ShowWarning();
}

void ToolUEPanel::prv_ShowNameEntry(bool show)
{
    EnableSection(0, !show);
    EnableSection(1, !show);
    _nameEntry->Open(show);
}

void ToolUEPanel::OnTextName()
{
    const wxString name = _nameEntry->GetName();
    ModelGroup* group = GetModelGroup();
    const bool taken = (group && group->GetUniformProfile(name))
        || wxFileName::DirExists(GetModelUniformsDir(true) + name)
        || wxFileName::FileExists(GetModelUniformsDir(true) + name + ".uni");
    if (EquipmentEditorSession::ClassifyTypedName(name, taken) == EquipmentEditorSession::TypedName::Free)
        _nameEntry->HideWarning();
    else
        _nameEntry->ShowWarning();
}

void ToolUEPanel::OnNewAccept()
{
    wxBusyCursor busy;
    GetUndoStack().Clear();
    const wxString name = _nameEntry->GetName();
    if (name.empty()) {
        EquipmentEditorSession::Tell(_("The name you have chosen is not valid, please try again."));
        return;
    }
    const crv::misc::PackageNameFault fault = crv::misc::CheckPackageName(name);
    if (fault != crv::misc::PackageNameFault::None) {
        EquipmentEditorSession::Tell(crv::misc::DescribePackageNameFault(fault));
        return;
    }
    ModelGroup* group = GetModelGroup();
    Uniform* previous = _uniform;
    if (!group || !previous)
        return;
    Uniform record;
    if (_newFromDefault) {
        if (Uniform* standard = group->GetUniform(kDefaultUniform))
            record = *standard;
        else
            wxLogError("Corvanta uniform doesn't exist");
        ResetPartColors();
    } else {
        record = *previous;
    }
    record.SetName(name);
    record.SetCreator(_nameEntry->GetCreator());
    record.SetLogo(wxString());
    record.SetEditable(true);
    // The copy is what gets written; the panel points back at a loaded uniform before this function ends.
    _uniform = &record;
    const bool saved = SaveUniformAs(name);
    if (_uniform == &record) {
        _uniform = previous;
        EquipmentEditorSession::Tell(_("The Uniform could not be saved; nothing was changed."));
        return;
    }
    group->LoadUniformProfiles();
    if (saved && previous->GetName() != kDefaultUniform && previous != _uniform)
        group->DeleteUniform(previous->GetId());
    prv_ShowNameEntry(false);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnNewCancel()
{
    _nameEntry->HideWarning();
    prv_ShowNameEntry(false);
    if (_newFromDefault)
        prv_Take(prv_UniformOrFallback(_previousUniformName));
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnButtonSave(wxCommandEvent&)
{
    prv_Save();
}

bool ToolUEPanel::prv_Save()
{
    wxBusyCursor busy;
    ModelGroup* group = GetModelGroup();
    if (!group || !_uniform)
        return false;
    const wxFileName file = _uniform->GetFileName();
    if (!SaveUniform(file.GetPath(), file.GetFullName())) {
        EquipmentEditorSession::Tell(_("The Uniform could not be saved; your changes are kept."));
        return false;
    }
    // The fresh copy is loaded before the old one goes, so the panel never points at a deleted uniform.
    Uniform* old = _uniform;
    const bool wasLoaded = group->GetUniformById(old->GetId()) != nullptr;
    if (!LoadUniformFile(file.GetFullPath())) {
        EquipmentEditorSession::Tell(_("The Uniform was saved but could not be read back."));
        return false;
    }
    if (wasLoaded && old != _uniform)
        group->DeleteUniform(old->GetId());
    group->LoadUniformProfiles();
    _nameEntry->HideWarning();
    GetUndoStack().Clear();
    prv_Redraw();
    UpdateToolDisplay();
    return true;
}

bool ToolUEPanel::SaveUniform(const wxString& folder, const wxString& fileName)
{
    ModelGroup* group = GetModelGroup();
    if (!group || !_uniform)
        return false;
    const wxString stem = crv::uniform::StemOf(fileName);
    const wxString path = WithSeparator(folder) + fileName;
    wxLogDebug("ToolUEPanel::SaveUniform: pathname=%s, filename=%s, path=%s", folder, path, folder);
    if (stem.empty() || crv::misc::CheckPackageName(stem) != crv::misc::PackageNameFault::None) {
        wxLogError("ToolUEPanel::SaveUniform: '%s' cannot name a uniform folder", fileName);
        return false;
    }
    const wxString uniformFolder = WithSeparator(folder) + stem + wxFileName::GetPathSeparator();
    if (!wxFileName::DirExists(uniformFolder) && !wxFileName::Mkdir(uniformFolder, wxS_DIR_DEFAULT)) {
        wxLogError("ToolUEPanel::SaveUniform: Error creating Uniform directory: %s", wxSysErrorMsgStr());
        return false;
    }
    bool ok = true;
    crv::uniform::UniformFileContent content;
    content.modelName = _modelName;
    content.stem = stem;
    content.name = _uniform->GetName();
    content.creator = _uniform->GetCreator();
    content.logo = _uniform->GetLogo();
    if (content.logo.empty()) {
        const wxString banner = uniformFolder + "Banner.jpg";
        const wxString standard = wxFileName("Uniforms/James/Corvanta", "Banner.jpg").GetFullPath();
        if (!wxFileName::FileExists(banner) && !crv::misc::CopyFile(standard, banner)) {
            wxLogError("ToolUEPanel::SaveUniform: the default banner '%s' could not be copied", standard);
            ok = false;
        }
    }
    ok = SavePreviewImage(uniformFolder) && ok;
    content.hasPreview = !_uniform->GetPreview().empty();
    for (ModelPart* accessory : _attachedAccessories)
        content.accessoryMeshes.Add(accessory->Mesh);
    for (const auto& owned : group->GetModelParts()) {
        const ModelPart& part = *owned;
        if (part.Accessory == "Equip" || (part.Accessory != "No" && !FindAttachedAccessory(part.Accessory)))
            continue;
        const int materialId = _uniform->GetPartMaterialId(part.Id);
        CalCoreMaterial* material = materialId == -1 ? nullptr : GetCoreMaterial(part.Id, materialId);
        if (!material)
            continue;
        const crv::uniform::Rgba overlay { part.tint.Red(), part.tint.Green(), part.tint.Blue(), 255 };
        ok = SaveCalCoreMaterial(
                 part, uniformFolder, part.Name + "_material.xrf", material, part.untinted ? nullptr : &overlay)
            && ok;
        content.parts.emplace_back(part.Name, part.Id);
    }
    // The uniform file goes last: it never names material files that were not written.
    if (!crv::misc::WriteBytesSafely(path, crv::uniform::UniformFileText(content)))
        ok = false;
    return ok;
}

bool ToolUEPanel::SaveCalCoreMaterial(const ModelPart& part, const wxString& folder, const wxString& fileName,
    CalCoreMaterial* material, const crv::uniform::Rgba* overlay)
{
    if (!material) {
        wxLogError("ToolUEPanel::SaveCalCoreMaterial material is NULL");
        return false;
    }
    bool ok = true;
    crv::uniform::MaterialFileContent content;
    // The overlay colour is written for all three colours; the material itself is left as it is.
    content.ambient = overlay ? *overlay : FromCal(material->getAmbientColor());
    content.diffuse = overlay ? *overlay : FromCal(material->getDiffuseColor());
    content.specular = overlay ? *overlay : FromCal(material->getSpecularColor());
    content.shininess = material->getShininess();
    const UniformPartMaterial* files = _uniform ? _uniform->FindPartMaterial(part.Id) : nullptr;
    for (int map = 0; map < material->getMapCount(); ++map) {
        const wxString held = wxString::FromUTF8(material->getMapFilename(map));
        const wxString extension = wxFileName(held).GetExt();
        const wxString target = folder + crv::uniform::MapFileName(part.Name, map, extension);
        wxString source
            = files ? (map == 0 ? files->GetTextureFile() : files->GetAlphaTextureFile()).GetFullPath() : wxString();
        if (source.empty())
            source = wxString::FromUTF8(material->getFilename()) + held;
        content.maps.push_back(wxFileName(target).GetFullName());
        if (wxFileName(source).SameAs(wxFileName(target)))
            continue;
        if (!crv::misc::CopyFile(source, target)) {
            wxLogError("ToolUEPanel::SaveCalCoreMaterial: the image '%s' could not be copied to '%s'", source, target);
            ok = false;
        }
    }
    return crv::misc::WriteBytesSafely(folder + fileName, crv::uniform::MaterialFileText(content)) && ok;
}

bool ToolUEPanel::SavePreviewImage(const wxString& folder)
{
    if (_uniform)
        _uniform->SetPreview("Preview.jpg");
    SetPreviewCamera();
    // Drawn once per buffer of the swap chain, so the buffer read back holds this picture.
    if (GL_Window* view = GL_Window::GetCurrent())
        for (int i = 0; i < 3; ++i)
            view->display();
    const wxImage image = CapturePreviewImage();
    if (!image.IsOk()) {
        wxLogError("ToolUEPanel::SavePreviewImage: the preview could not be read from the view");
        return false;
    }
    return crv::misc::WriteFileSafely(
        folder + "Preview.jpg", [&image](wxOutputStream& out) { return image.SaveFile(out, wxBITMAP_TYPE_JPEG); });
}

bool ToolUEPanel::SaveUniformAs(const wxString& name)
{
    ModelGroup* group = GetModelGroup();
    if (!group) {
        wxLogError("ToolUEPanel::SaveUniformAs: ModelGroup %s does not exist", _modelName);
        return false;
    }
    const wxString folder = group->GetUniformDirectory(false);
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0777)) {
        wxLogError("ToolUEPanel::SaveUniformAs: the folder '%s' could not be made", folder);
        return false;
    }
    const wxString file = crv::uniform::FreeUniformFileName(folder, name);
    if (!SaveUniform(folder, file))
        return false;
    return LoadUniformFile(WithSeparator(folder) + file);
}

wxArrayString ToolUEPanel::prv_OtherUniformDirectories() const
{
    wxArrayString others;
    if (ModelGroup* group = GetModelGroup())
        for (const auto& profile : group->GetUniformProfiles())
            if (_uniform && profile->GetFileNameText() != _uniform->GetFileNameText())
                others.Add(profile->GetDirectory());
    return others;
}

void ToolUEPanel::OnButtonDelete(wxCommandEvent&)
{
    ModelGroup* group = GetModelGroup();
    if (!group || !_uniform)
        return;
    if (_uniform->GetName() == kDefaultUniform || !_uniform->IsEditable()) {
        EquipmentEditorSession::Tell(_("This Uniform is locked and cannot be deleted."));
        return;
    }
    if (!EquipmentEditorSession::Confirm(
            "If you continue this Uniform will be permanently Deleted.\n Do you wish to continue?"))
        return;
    wxBusyCursor busy;
    const wxString file = GetModelUniformsDir(true) + _uniform->GetFileNameText();
    const wxString folder = crv::uniform::UniformFolderToRemove(
        GetModelUniformsDir(false), _uniform->GetDirectory(), prv_OtherUniformDirectories());
    if (wxFileName::FileExists(file) && !wxRemoveFile(file)) {
        EquipmentEditorSession::Tell(_("The Uniform file could not be deleted."));
        return;
    }
    if (folder.empty()) {
        wxLogWarning("ToolUEPanel::OnButtonDelete: the folder '%s' is not the uniform's own; it was kept",
            _uniform->GetDirectory());
    } else {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(folder.ToStdString(wxConvFile)), error);
        if (error) {
            wxLogError("ToolUEPanel::OnButtonDelete: '%s' could not be removed: %s", folder, error.message());
            EquipmentEditorSession::Tell(_("The Uniform's folder could not be removed completely."));
        }
    }
    prv_Take(prv_UniformOrFallback(kDefaultUniform));
    group->LoadUniformProfiles();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolUEPanel::OnButtonExport(wxCommandEvent&)
{
    if (!_uniform)
        return;
    EquipmentEditorSession::Answer answer = EquipmentEditorSession::Answer::Closed;
    {
        EquipmentEditorSession own(GetUndoStack(), m_session.GetFolder(), "uni",
            "Warning:\nYou must save this Uniform before exporting it,\n would you like to save it now?");
        own.SetEditableRule([this] { return _uniform && _uniform->IsEditable(); });
        own.SetSaveAction([this] { return prv_Save(); });
        if (!own.AskSaveChanges(&answer) || answer == EquipmentEditorSession::Answer::No)
            return;
    }
    const wxString folder = wxFileName::DirExists(GetModelUniformsDir(true)) ? GetModelUniformsDir(true)
                                                                             : crv::misc::GetUniformsDir(false);
    const auto chosen = crv::FileDialogs::Get().AskSavePath(
        _("Export Uniform"), folder, _("Corvanta Uniform File (*.uniform)|*.uniform|All Files (*.*)|*.*"));
    if (chosen) {
        wxBusyCursor busy;
        wxFileName target(*chosen);
        if (target.GetExt().empty())
            target.SetExt("uniform");
        if (!_uniform->ExportUniform(target, _modelName))
            EquipmentEditorSession::Tell(_("The Uniform could not be exported completely."));
    }
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolUEPanel::OnImportUniform(wxCommandEvent&)
{
    const wxString folder = wxFileName::DirExists(GetModelUniformsDir(true)) ? GetModelUniformsDir(true)
                                                                             : crv::misc::GetUniformsDir(false);
    const auto chosen = EquipmentEditorSession::ChooseFileToOpen(
        _("Choose a Uniform to Import"), folder, _("Uniform (*.uniform)|*.uniform|All Files (*.*)|*.*"));
    if (!chosen)
        return;
    wxBusyCursor busy;
    if (!ImportUniform(*chosen, true)) {
        wxLogError("ToolUEPanel::OnImportUniform: Importing Uniform Failed!");
        return;
    }
    _nameEntry->HideWarning();
    prv_Redraw();
    UpdateToolDisplay();
}

namespace {

// The overwrite questions of a uniform import: Yes To All stops asking, No stops the import, closing the question
// keeps the file.
crv::misc::ZipExtractHandlers prv_OverwriteHandlers(bool& ask)
{
    crv::misc::ZipExtractHandlers handlers;
    crv::FileDialogs& dialogs = crv::FileDialogs::Get();
    handlers.onExisting = [&ask, &dialogs](const wxString& target) {
        if (!ask)
            return crv::misc::ZipExisting::Replace;
        const wxString message
            = _("The Uniform") + " '" + target + "' " + _("Already Exists!") + "\n" + _("Do you want to overwrite it?");
        switch (dialogs.AskOverwrite(message)) {
        case crv::FileDialogs::Answer::YesToAll:
            ask = false;
            return crv::misc::ZipExisting::Replace;
        case crv::FileDialogs::Answer::Yes:
            return crv::misc::ZipExisting::Replace;
        case crv::FileDialogs::Answer::No:
            return crv::misc::ZipExisting::Stop;
        default:
            // Closing the question keeps the file as it is.
            return crv::misc::ZipExisting::Skip;
        }
    };
    handlers.onReplaceFailed = [&dialogs](const wxString&) {
        dialogs.ShowMessage(_("Overwrite failed, continuing on to next file.."), _("Overwrite Fail"));
    };
    return handlers;
}

bool prv_TellImportCancelled()
{
    EquipmentEditorSession::Tell(_("The Uniform import was cancelled: nothing was imported."));
    return false;
}

} // namespace

bool ToolUEPanel::ImportUniform(const wxString& file, bool ask)
{
    wxLogDebug("ToolUEPanel::ImportUniform: filename=%s", file);
    // The whole package is checked before anything is unpacked: a package that would write anywhere but one
    // model's uniforms folder changes nothing.
    const crv::uniform::PackageCheck check = crv::uniform::CheckUniformPackage(file);
    if (!check.opened) {
        wxLogError("Cannot open file '%s'.", wxFileName(file).GetFullName());
        return false;
    }
    if (!check.IsOk()) {
        for (const wxString& entry : check.refused)
            wxLogError("ToolUEPanel::ImportUniform refused the entry '%s': it would leave the uniforms folder", entry);
        EquipmentEditorSession::Tell(
            _("The Uniform package holds files outside the Uniforms folder; nothing was imported."));
        return false;
    }
    // Every entry is read once under the unpacking limits before any is written: a package that unpacks to more
    // than its size allows, or is damaged inside, writes nothing.
    const wxString name = wxFileName(file).GetFullName();
    crv::ImportProgress progress(_("Importing a Uniform"));
    const auto step = [&progress](const wxString&) { return progress.Step(); };
    progress.Stage(wxString::Format(_("Checking '%s'..."), name), 0);
    const crv::misc::ZipCheckResult contents = crv::misc::CheckZip(file, wxString(), nullptr, step);
    if (contents.cancelled)
        return prv_TellImportCancelled();
    if (!contents.IsOk()) {
        const wxString why = contents.overLimit ? wxString::FromUTF8(contents.limitReason.c_str())
                                                : wxString(_("the package is damaged"));
        wxLogError("ToolUEPanel::ImportUniform refused '%s': %s", name, why);
        EquipmentEditorSession::Tell(_("The Uniform package cannot be imported: ") + why + ".");
        return false;
    }
    crv::misc::ZipExtractHandlers handlers = prv_OverwriteHandlers(ask);
    handlers.onEntry = step;
    // The files wait under temporary names until the whole package is unpacked: a package stopped, cancelled or
    // refused part way leaves no half of a uniform for the model group to find, and no file replaced.
    crv::misc::ZipStaging staging;
    progress.Stage(wxString::Format(_("Unpacking '%s'..."), name), contents.entries);
    const crv::misc::ZipExtractResult extracted = crv::misc::ExtractZip(
        file, crv::misc::GetCrvDocumentsDir(true), handlers, crv::misc::ZipLimits(), nullptr, &staging);
    if (extracted.cancelled)
        return prv_TellImportCancelled();
    if (extracted.stopped)
        return false;
    if (!extracted.complete) {
        EquipmentEditorSession::Tell(_("The Uniform package cannot be imported: it could not be read to its end."));
        return false;
    }
    progress.Stage(_("Writing the files to the disk..."), 0);
    if (!progress.Step())
        return prv_TellImportCancelled();
    wxArrayString failed = extracted.failed;
    for (const crv::misc::ZipStaging::Failure& failure : staging.Commit()) {
        failed.Add(failure.target);
        if (failure.replacing)
            handlers.onReplaceFailed(failure.target);
    }
    bool result = extracted.opened && extracted.refused.IsEmpty() && failed.IsEmpty();
    for (const wxString& target : failed)
        wxLogError("ToolUEPanel::ImportUniform could not write '%s'", target);
    const wxFileName uniformFile(crv::misc::GetCrvDocumentsDir(true) + check.uniformEntry);
    if (check.uniformEntry.empty() || !uniformFile.FileExists())
        return result;
    wxCommandEvent choose(wxEVT_CHOICE);
    choose.SetString(check.modelName);
    choose.SetInt(check.modelName == "James" ? 0 : 1);
    OnChoiceModel(choose);
    if (_modelName != check.modelName)
        return false; // the user kept the current uniform's unsaved edits
    ModelGroup* group = GetModelGroup();
    if (!group)
        return false;
    group->LoadUniformProfiles();
    if (Uniform* imported = group->GetUniformByFileName(uniformFile.GetFullName())) {
        prv_Take(imported);
        GetUndoStack().Clear();
    } else {
        EquipmentEditorSession::Tell(_("The Uniform has failed to import properly"));
        result = false;
    }
    return result;
}

#pragma once
// The calls the drill files make up into the timeline, the settings, the music player and the 3D model groups.
// Those subsystems register an implementation at start-up; with none registered each call has a plain default.

#include <wx/string.h>

#include <set>
#include <string>

class wxJSONValue;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

namespace crv {

class FileHooks {
public:
    virtual ~FileHooks() = default;

    // Timeline: its record in the drill file, written after the set list. The default record (class version 1)
    // holds no music times. These three also run in the child process that reads a drill first, so they must
    // only read and write the record, never touch a window (the frame refreshes the timeline after a load).
    virtual void SaveTimeline(boost::archive::text_oarchive& ar);
    virtual void LoadTimeline(boost::archive::text_iarchive& ar);
    virtual void ResetTimeline() { }
    // The timeline section of drills older than class version 3: music flag, music path, two times in ms.
    virtual void LoadLegacyTimeline(boost::archive::text_iarchive& ar);

    // Settings: the grid names in the drill JSON file (default: nothing written, nothing read).
    virtual void WriteGridNamesJson(wxJSONValue& /*root*/) { }
    virtual void ReadGridNamesJson(const wxJSONValue& /*names*/) { }
    // Settings: the recent-drill list and writing the settings file.
    virtual void SetLastOpenedDrill(const wxString& /*path*/) { }
    virtual void SaveSettings() { }

    // Music player: the file name of the loaded music, replacing it (loads nothing) and unloading it.
    virtual wxString GetMusicFileName() { return wxString(); }
    virtual void SetMusicFileName(const wxString& /*path*/, bool /*loaded*/) { }
    virtual void UnloadMusic() { }

    // 3D model groups: the uniforms loaded for a model ("James", "Sally"), writing a uniform's package beside its
    // ".uni" file (returns the package path, empty when it cannot be written) and reloading the uniform profiles.
    virtual std::set<std::string> GetLoadedUniforms(const std::string& /*modelName*/) { return {}; }
    virtual wxString ExportUniformPackage(
        const std::string& /*modelName*/, const std::string& /*uniform*/, bool /*absoluteToDocuments*/)
    {
        return wxString();
    }
    virtual void ReloadUniformProfiles() { }

    // The registered hooks, or the default instance; never null.
    static FileHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(FileHooks* hooks);
};

} // namespace crv

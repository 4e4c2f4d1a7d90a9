#pragma once
// The live preview the drum-set, flag and uniform editors draw in the field view while they are open: a model-set
// instance of its own in one performer model, a black box carrying the profile's banner (drawn twice, beside the
// model), the backdrop, and the borrowed camera and "Prop Textures" setting, both given back at the end.

#include "equipment/Prop.h"

#include <wx/image.h>
#include <wx/string.h>

class ModelGroup;

class EditorPreview {
public:
    // Switches "Prop Textures" on (the banner is a textured prop) and makes the logo box.
    explicit EditorPreview(const wxString& modelName);
    // Deletes the preview instance and puts "Prop Textures" back as it was found.
    ~EditorPreview();
    EditorPreview(const EditorPreview&) = delete;
    EditorPreview& operator=(const EditorPreview&) = delete;

    // A new instance in the model's group, made current, carrying the equipment; false without the model.
    bool CreateInstance(const wxString& equipment);
    // The model's group, or null when it cannot be made.
    ModelGroup* GetModelGroup() const;
    int GetInstance() const { return m_instance; }
    // Makes the preview instance the current model set (for equipment, pose and drawing).
    void MakeCurrent() const;

    // Faces 0 and 1 of the logo box show the banner; without a valid banner they are plain black.
    bool SetBanner(const wxImage& banner);
    bool IsBannerShown() const;

    // Saves the camera state, then: zoom limit 3 in 3D, preview mode 704 locked, orbit on drag, eye (-0.6, -0.6,
    // 0.6) looking at the origin.
    static void PushAndSetUpCamera();
    // Unlocks the view mode and gives back the saved camera state.
    static void RestoreCamera();

    // The two logo boxes and the backdrop (draw mode only).
    void DrawSurroundings(int renderMode);
    // Both halves of the preview instance, lowered by 0.3 like the boxes.
    void DrawModel();
    // Advances the preview's animation by a fixed step per drawing (both body halves).
    void AdvanceAnimation() const;

    static constexpr float kAnimationStep = 0.001f;

private:
    wxString m_modelName;
    int m_instance = -1;
    Prop m_logoProp;
    bool m_savedPropTextures = true;
};

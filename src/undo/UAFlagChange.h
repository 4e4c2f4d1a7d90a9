#pragma once
// The flag editor's undo step: the edited flag's cloth texture, shape, scale, overlay colour, pole colour, opacity
// and overlay switch, taken before a change; each HandleUndo gives them back and keeps what it replaced.

#include "undo/UndoAction.h"

#include <optional>
#include <wx/colour.h>
#include <wx/image.h>

class Flag;

class UAFlagChange : public UndoAction {
public:
    class FlagInfo {
    public:
        explicit FlagInfo(const Flag& flag);
        FlagInfo(const FlagInfo& other) = default;
        FlagInfo& operator=(const FlagInfo& other) = default;
        // Colours, switch and opacity first, then the images; the scale last, because setting the texture image
        // resets it to 1 by 1.
        void Apply(Flag& flag) const;

        wxImage textureImage;
        wxImage shapeImage;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        wxColour overlayColour;
        wxColour poleColour;
        unsigned char opacity = 255;
        bool colourOverlay = false;
    };

    // The flag is borrowed and may be null (then nothing is captured or changed).
    explicit UAFlagChange(Flag* flag);

    void HandleUndo() override;

private:
    Flag* m_flag;
    std::optional<FlagInfo> m_info;
};

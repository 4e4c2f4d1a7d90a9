#pragma once
// The drum-set editor's undo step: the texture images of the edited drum set's four drums, taken before a drum's
// texture is replaced; each HandleUndo gives them back and keeps the images it replaced, so the next call redoes.

#include "undo/UndoAction.h"

#include <array>
#include <optional>
#include <wx/image.h>

class DrumSet;

class UADrumSetChange : public UndoAction {
public:
    // The four images, in the order "Snare", "Tenor", "Bass", "Cymbals".
    class DrumSetInfo {
    public:
        explicit DrumSetInfo(DrumSet& drumSet);
        DrumSetInfo(const DrumSetInfo& other) = default;
        DrumSetInfo& operator=(const DrumSetInfo& other);
        // Gives the images back to the drums; a drum that had no image when the snapshot was taken is left as it is.
        void Apply(DrumSet& drumSet) const;
        const wxImage& GetImage(int index) const { return m_images[static_cast<size_t>(index)]; }

        static constexpr const char* kDrumNames[4] = { "Snare", "Tenor", "Bass", "Cymbals" };

    private:
        std::array<wxImage, 4> m_images;
    };

    // The drum set is borrowed and may be null (then nothing is captured or changed).
    explicit UADrumSetChange(DrumSet* drumSet);

    void HandleUndo() override;

private:
    DrumSet* m_drumSet;
    std::optional<DrumSetInfo> m_info;
};

#pragma once
// The 3D figure of a performer in the field view: its model set of the performer's model group, dressed in the
// uniform, holding the equipment and posed in the marching cycle of the drill's current moment; and the low-detail
// marker of the simple 3D look. Also the body turn and gait maths the figure is posed by.

#include <wx/longlong.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ModelControl;
class ModelGroup;
class CountEventState;
class Performer;

namespace crv {

// The turn of a performer's two body halves in degrees at the drill's current moment, as its count events give
// it: 0 faces -y (the front), 90 +x, 180 +y. While the performer travels, the upper body's facing type ties it to
// the lower body.
struct BodyFacing {
    float lower = 0.0f;
    float upper = 0.0f;
};
BodyFacing PerformerFacing(const Performer& performer);

// The marching cycle a performer's lower body blends at the drill's current moment: code 0 standing, 1610 to 1612
// forward and 1620 to 1622 backward (relative to the lower body's facing) by the length of its step, or, crabbing
// at an angle, the oblique groups 1613, 1616, 1623 and 1626 of the quarter it moves in; the blend factor between
// the code's two strides, and the direction of travel relative to the facing.
struct MarchingGait {
    int code = 0;
    float blend = 0.0f;
    float angle = 0.0f;
};
MarchingGait PerformerGait(const Performer& performer, float lowerFacing);

// The drum-set or flag profile the performer's equipment wears at the drill's current moment, as its count
// events give it; empty when they name none.
wxString PerformerEquipmentProfile(const Performer& performer);
// The same from the performer's count-event state of the moment; null when it names none.
const wxString* PerformerEquipmentProfile(const CountEventState* state);

class PerformerFigure {
public:
    // Draws the performer's figure at its current position; false when its model cannot be had (it is then drawn
    // as a plain figure by the caller, and its model is not asked for again).
    bool Draw(const Performer& performer, int renderMode);
    // Draws the figures the frame's Draw calls gathered (they are drawn together, in few draw calls).
    static void FinishFrame();
    // The frame the figures are drawn for: its clock is read once, so every figure of a frame advances its
    // animation to the same moment (and figures in the same motion stay in the same pose).
    void SetFrame(unsigned long long frame);
    // The simple 3D look: the marker in the performer's colour at its place; false when there is no marker.
    bool DrawMarker(const Performer& performer);
    // A prop performer's prop at its place, turned by its upper-body facing (nothing while props are hidden).
    static bool DrawProp(const Performer& performer, int renderMode);
    // The model set of the group that the performer's figure is drawn with, made (or taken from one a gone
    // performer left) when it has none: for a performer made before it is drawn, dressed by its maker.
    int ClaimModelSet(ModelGroup& group, const Performer& performer);
    // Forgets every set handed out and what was given to them: the registry they came from is gone.
    void Forget();

private:
    // What was last given to a model set, so that only a change does any work.
    struct Posed {
        bool valid = false;
        MarchingGait gait;
        long long lastDraw = 0;
        int poseCode = -1;
        wxString poseAnimation;
    };

    // The model set a performer's figure is drawn with: its own, made on first drawing (or one a gone performer
    // left), by the performer itself and not its name, which another performer may share.
    struct Owned {
        std::weak_ptr<const Performer> who; // empty for a performer no shared pointer holds
        bool shared = false;
        const ModelGroup* group = nullptr;
        int index = -1;
    };
    // What a performer's figure was last found to need, each with what it was found from: a frame only looks
    // again when one of those changed, and converts no text that did not.
    struct Looked {
        std::string modelName;
        wxString modelText;
        const ModelGroup* group = nullptr;
        bool available = false;
        bool drumSet = false; // the model wears a drum set, not a flag
        std::string changedUniform;
        wxString changedUniformText;
        int equipmentId = 0;
        std::size_t catalogueSize = 0;
        wxString equipmentName;
    };
    // The performer's model group, or null when it cannot be had.
    ModelGroup* prv_Group(ModelControl& models, Looked& looked, const Performer& performer);
    int prv_Instance(ModelControl& models, ModelGroup& group, const wxString& name, const Performer& performer);
    // Gives the sets of performers that are gone back to their groups' free lists (at most once a frame).
    void prv_Sweep();

    void prv_Pose(ModelControl& models, Posed& posed, const Performer& performer, float lowerFacing);
    void prv_Equip(ModelControl& models, ModelGroup& group, int index, Posed& posed, Looked& looked,
        const Performer& performer, const CountEventState* state);
    static void prv_Dress(
        ModelGroup& group, int index, Looked& looked, const Performer& performer, const CountEventState* state);
    // The counts from the drill's start to its current moment (the same for every figure of a frame).
    int prv_CountsSoFar();

    // The clock of the frame drawn, in milliseconds (read at its first figure).
    long long prv_FrameTime();

    unsigned long long m_frame = 0;
    bool m_frameTimeRead = false;
    long long m_frameTime = 0;
    bool m_countsRead = false;
    int m_countsSet = -1;
    int m_countsCount = -1;
    int m_counts = 0;
    std::unordered_map<const Performer*, Looked> m_looked;
    std::set<wxString> m_unavailable;
    std::unordered_map<const Performer*, Owned> m_instances;
    std::map<const ModelGroup*, std::vector<int>> m_free;
    unsigned long long m_sweptFrame = static_cast<unsigned long long>(-1);
    std::map<std::pair<const ModelGroup*, int>, Posed> m_posed;
};

} // namespace crv

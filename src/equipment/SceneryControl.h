#pragma once
// Holds the three scenery sets, creates each when first needed and draws the one that applies.

#include "equipment/PropSet.h"

#include <memory>

class SceneryControl {
public:
    // The process-wide scenery, reached by the canvas model through the equipment port; destroyed with the canvas at
    // shut-down.
    static SceneryControl& GetInstance();
    static void DestroyInstance();

    SceneryControl() = default;
    ~SceneryControl();
    SceneryControl(const SceneryControl&) = delete;
    SceneryControl& operator=(const SceneryControl&) = delete;

    // Loads the set the settings show (1 stands, 2 the stadium). Needs the field view's OpenGL context current:
    // the sets load their models, as Draw does for a set not loaded yet.
    void CreateSets();
    // Starts reading the models of the set CreateSets loads on a worker (no GL), so that it only makes their
    // textures: called while the field view is built, long before its GL set-up.
    static void ReadAhead();
    // The arena when asked (custom canvases), else the scenery chosen in the settings (1 stands, 2 stadium).
    void Draw(int renderMode, bool arena);

    bool HasSets() const { return _stands || _stadium || _arena; }

private:
    PropStands& prv_Stands();
    PropStadium& prv_Stadium();
    PropUDArena& prv_Arena();

    std::unique_ptr<PropStands> _stands;
    std::unique_ptr<PropStadium> _stadium;
    std::unique_ptr<PropUDArena> _arena;
    static std::unique_ptr<SceneryControl> s_instance;
};

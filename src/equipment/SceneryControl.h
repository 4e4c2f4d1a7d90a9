#pragma once
// Holds the three scenery sets, creates them when first needed and draws the one that applies.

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

    // Needs the field view's OpenGL context current: the sets load their models.
    void CreateSets();
    // The arena when asked (custom canvases), else the scenery chosen in the settings (1 stands, 2 stadium).
    void Draw(int renderMode, bool arena);

    bool HasSets() const { return _stands != nullptr; }

private:
    std::unique_ptr<PropStands> _stands;
    std::unique_ptr<PropStadium> _stadium;
    std::unique_ptr<PropUDArena> _arena;
    static std::unique_ptr<SceneryControl> s_instance;
};

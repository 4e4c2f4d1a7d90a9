#pragma once
// The selection shapes of the field view: a drag over empty ground adds the performers it covers to the drill's
// selection. One shape is current at a time (the canvas model owns it); the field view drives it.

#include "foundation/Bezier.h"
#include "foundation/VECTOR2.h"
#include "model/PerformerGroup.h"

class PerformerListSingleton;
class DrillSetListSingleton;
class Performer;

class Selection {
public:
    Selection();
    virtual ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // Builds the candidates (every shown performer not yet selected), becomes active and stores the point.
    virtual void Start(const VECTOR2& point);
    virtual void Draw(int renderMode) = 0;
    virtual void End(const VECTOR2& point) = 0;
    // Stores the point; the shapes add their tests.
    virtual void Update(const VECTOR2& point);

    bool IsActive() const { return _active; }
    const VECTOR2& GetPoint() const { return _point; }
    const PerformerGroup& GetCandidates() const { return _candidates; }

protected:
    // Shows "# Selected: n" in the information pane.
    void prv_Publish();
    // The member's performer when it still exists and is shown.
    static std::shared_ptr<Performer> prv_Shown(const Group& group, int index);

    PerformerListSingleton& _performers;
    DrillSetListSingleton& _sets;
    bool _active = false;
    PerformerGroup _inside;
    PerformerGroup _candidates;
    VECTOR2 _point;
};

// The rubber-band rectangle between the press point and the pointer (shape 1150).
class SelectionRect : public Selection {
public:
    void Draw(int renderMode) override;
    void End(const VECTOR2& point) override;
    void Update(const VECTOR2& point) override;
};

// The free-hand lasso, closed by a straight segment back to its start (shape 1151).
class SelectionBez : public Selection {
public:
    SelectionBez();
    void Start(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End(const VECTOR2& point) override;
    void Update(const VECTOR2& point) override;
    const Bezier& GetPath() const { return _path; }
    // Whether (x, y) lies inside the closed path: between an even and the next odd crossing of the vertical line.
    bool IsInside(float x, float y) const;

private:
    Bezier _path;
};

// Picks the performers whose dots the pointer passes within one step of, one per motion (shape 1152).
class SelectionDot : public Selection {
public:
    void Start(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End(const VECTOR2& point) override;
    void Update(const VECTOR2& point) override;
    void PickNearest();
};

#pragma once
// Keeps the drill's current moment (set and count) and returns to it when it goes: printing moves the drill
// through its pages, and the user finds the drill where they left it afterwards.

namespace crv {

class DrillMoment {
public:
    DrillMoment();
    ~DrillMoment();
    DrillMoment(const DrillMoment&) = delete;
    DrillMoment& operator=(const DrillMoment&) = delete;

private:
    int m_set;
    int m_count;
};

} // namespace crv

#pragma once
// The calls motion paths and count events make up into the field model (equipment list, path drawer); the field
// model registers an implementation at start-up, and with none registered the defaults below answer.

#include <wx/string.h>

class BezierRenderer;

namespace crv {

class MotionHooks {
public:
    virtual ~MotionHooks() = default;

    // Name of the first equipment item with that id; "None" when no item has it.
    virtual wxString GetEquipmentName(int id) { return "None"; }
    // Id of the first equipment item of exactly that name; 0 when none has it.
    virtual int GetEquipmentId(const wxString& name) { return 0; }
    // The shared path drawer; null leaves motion paths to a drawer of their own.
    virtual BezierRenderer* GetBezierRenderer() { return nullptr; }

    // The registered hooks, or the defaults; never null.
    static MotionHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(MotionHooks* hooks);
};

} // namespace crv

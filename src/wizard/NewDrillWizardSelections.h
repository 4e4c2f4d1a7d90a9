#pragma once
// Every choice the new-drill wizard's pages make, and the building of the new drill from them: the canvas, the
// performers of each section with their models, uniforms, instruments, tags and bull-pen rows, the first
// production's music and the show information. No undo step is recorded.

#include "files/ProductionInfo.h"
#include "foundation/VECTOR2.h"
#include "wizard/PerfGroup.h"

#include <wx/colour.h>

#include <memory>
#include <vector>

class NewDrillTarget;
class PerformerMetadataList;
struct PerformerMetadata;

class NewDrillWizardSelections {
public:
    // The target is not owned; it outlives the record.
    explicit NewDrillWizardSelections(NewDrillTarget* target);
    ~NewDrillWizardSelections();

    ProductionInfo& GetProductionInfo() { return m_show; }

    PerfGroup* AddPerfGroup();
    void RemovePerfGroup(int index);
    PerfGroup* GetPerfGroup(int index) const;
    int GetPerfGroupCount() const { return static_cast<int>(m_groups.size()); }

    // The ensemble roster: loading replaces it (none after a cancel or an unreadable file).
    const PerformerMetadataList* LoadEnsemble();
    bool HasEnsemble() const { return m_roster != nullptr; }
    void ClearEnsemble() { m_roster.reset(); }
    const PerformerMetadataList* GetEnsemble() const { return m_roster.get(); }
    // Tests and the page hand a roster in directly.
    void SetEnsemble(std::shared_ptr<PerformerMetadataList> roster) { m_roster = std::move(roster); }

    void SetUseCanvasFile(bool use) { m_useCanvasFile = use; }
    void SetCanvasFile(const wxString& path) { m_canvasFile = path; }
    void SetUseFloorImage(bool use) { m_useFloorImage = use; }
    void SetFloorImage(const wxString& path) { m_floorImage = path; }
    void SetCanvasColour(const wxColour& colour) { m_canvasColour = colour; }
    void SetFieldType(int type) { m_fieldType = type; }
    void SetCanvasSize(const VECTOR2& size) { m_canvasSize = size; }
    void SetGridDistance(const VECTOR2& distance) { m_gridDistance = distance; }
    void SetGridDivisions(int width, int depth);
    // Kinds 0 and 2 give field type 417, 1 gives 418, 3 gives 419 with a 90 x 60 feet canvas.
    void SetCanvasKind(int kind);

    bool GetUseCanvasFile() const { return m_useCanvasFile; }
    const wxString& GetCanvasFile() const { return m_canvasFile; }
    bool GetUseFloorImage() const { return m_useFloorImage; }
    const wxString& GetFloorImage() const { return m_floorImage; }
    const wxColour& GetCanvasColour() const { return m_canvasColour; }
    int GetFieldType() const { return m_fieldType; }
    const VECTOR2& GetCanvasSize() const { return m_canvasSize; }
    const VECTOR2& GetGridDistance() const { return m_gridDistance; }
    int GetGridDivisionsWidth() const { return m_divisionsWidth; }
    int GetGridDivisionsDepth() const { return m_divisionsDepth; }

    // Builds the new drill in the target; called once, when the wizard finishes.
    void Apply();

private:
    void prv_ApplyCanvas();
    void prv_CreatePerformers();
    // The roster entries a section stands for: its own model's grouping first (musicians for "James", guards for
    // "Sally"), then the other; a grouping already used by an earlier section is not used again.
    const std::vector<PerformerMetadata>* prv_RosterEntries(const PerfGroup& group, std::vector<const void*>& used);

    NewDrillTarget* m_target;
    ProductionInfo m_show;
    int m_canvasKind = 0;
    std::vector<std::unique_ptr<PerfGroup>> m_groups;
    std::shared_ptr<PerformerMetadataList> m_roster;
    bool m_useCanvasFile = false;
    bool m_useFloorImage = false;
    wxString m_canvasFile;
    wxString m_floorImage;
    wxColour m_canvasColour;
    int m_fieldType = 417;
    VECTOR2 m_canvasSize { 0.0f, 0.0f };
    VECTOR2 m_gridDistance { 0.0f, 0.0f };
    int m_divisionsWidth = 4;
    int m_divisionsDepth = 4;
};

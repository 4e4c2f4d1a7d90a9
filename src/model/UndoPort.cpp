#include "model/UndoPort.h"

namespace crv::ports {

UndoPort::UndoPort()
    : RecordMoveUndo("Undo.RecordMoveUndo")
    , RecordFormChangeUndo("Undo.RecordFormChangeUndo")
    , RecordFormsChangeUndo("Undo.RecordFormsChangeUndo")
{
}

UndoPort& Undo()
{
    static UndoPort port;
    return port;
}

} // namespace crv::ports

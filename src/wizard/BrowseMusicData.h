#pragma once
// The row id (100 + row index) a Browse button of the productions page stands for.

#include <wx/clntdata.h>

class BrowseMusicData : public wxClientData {
public:
    explicit BrowseMusicData(int rowId)
        : m_rowId(rowId)
    {
    }
    int GetRowId() const { return m_rowId; }

private:
    int m_rowId;
};

#pragma once
// A named drawing object of the page view: the page calls every one in its group "DrillPanel" with the page's
// device context, in page units, right after the field area (a rubber band, a drag rectangle).

#include "model/GroupableObject.h"

class DrillPanel;
class wxDC;

class DrillPanelGOFunction : public GroupableObject {
public:
    using Function = void (DrillPanel::*)(wxDC&);

    DrillPanelGOFunction(std::string name, Function function)
        : GroupableObject(std::move(name))
        , m_function(function)
    {
    }

    void Invoke(DrillPanel& panel, wxDC& dc) const
    {
        if (m_function)
            (panel.*m_function)(dc);
    }

private:
    Function m_function;
};

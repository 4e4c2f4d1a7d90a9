#pragma once
// One tool as the tool switch knows it: its id, its pane caption and how to build it. Every folder of tools keeps
// its rows in one table of its own and hands the table to ToolSingleton::RegisterTools at start-up, so the tool
// framework never names a concrete tool.

#include <memory>

class Tool;

struct ToolRow {
    int id;
    // The pane's title; translated when the pane opens.
    const char* caption;
    // Builds the tool; the flag is true when it was chosen as the default tool of the print layout.
    std::unique_ptr<Tool> (*factory)(bool asDefault);
};

// The factory of a tool built without arguments.
template <class T> std::unique_ptr<Tool> MakeTool(bool)
{
    return std::make_unique<T>();
}

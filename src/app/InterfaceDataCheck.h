#pragma once
// Before the window opens: every interface layout it may show (assets/ui/) and the panel
// catalogue are built once in a scratch world. A layout that does not load is bad data: the
// window does not start, and the error names the file, the object and the field. A skin item
// (assets/Skins/) that does not load only costs its look, so it is a warning on standard
// error, where the window's player sees it whatever the log switch says.
#include <string>
#include <vector>

struct InterfaceDataCheck {
    std::string error;                  // the first layout that does not load; empty when all do
    std::vector<std::string> warnings;  // one line per skin item that does not load
};

InterfaceDataCheck CheckInterfaceData();

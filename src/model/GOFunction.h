#pragma once
// A named per-frame callback of the performer list: the field view calls every one in the object group "PLS"
// once per frame.

#include "model/GroupableObject.h"

class PerformerListSingleton;

class GOFunction : public GroupableObject {
public:
    using Callback = void (PerformerListSingleton::*)(int);

    GOFunction(Callback callback, std::string name)
        : GroupableObject(std::move(name))
        , callback(callback)
    {
    }

    void Invoke(PerformerListSingleton& list, int argument) const;

    Callback callback = nullptr;
};

#pragma once
// Scheduled changes given from Python: each a string
// "CYCLE:KIND:NAME:KEY=VALUE" (as `outbrax-cli run --change` takes it) or a
// tuple (cycle, kind, name, key, value); and those of a changes file as
// such tuples.

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "ScheduledChange.h"

class CPythonChanges {
public:
    // The changes in the order given; ValueError for one that is neither
    // form, or whose cycle is not a whole number from 0.
    static std::vector<CScheduledChange> Read(const pybind11::iterable& changes);
    // The changes of a changes file (CSV, header cycle,kind,name,key,value)
    // as tuples; OSError or ValueError with the reader's message when it
    // cannot be read.
    static pybind11::list ReadFile(const std::string& path);

private:
    static CScheduledChange FromText(const std::string& text);
    static CScheduledChange FromTuple(const pybind11::tuple& items);
};

#pragma once
// The state one run shares among all its steps: the random generator, the
// cycle counters, the next host identifier, the alert countdown of the
// responses, the hosts themselves and where messages go.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <vector>

#include "ConnectionEntry.h"
#include "HostArray.h"
#include "HostPool.h"
#include "HostTables.h"
#include "MessageSink.h"
#include "Random.h"

class CRunState {
public:
    explicit CRunState(CMessageSink* sink = nullptr) : Sink(sink) {}

    void LogMessage(const std::string& text, LogKind kind)
    {
        if (Sink) Sink->LogMessage(text, kind);
    }

    // A new host with the next identifier.
    CHuman* NewHost()
    {
        if (NextHostId > CHuman::MaxId) throw std::overflow_error("host identifiers exhausted");
        return Hosts.New(NextHostId++);
    }

    // Called before a step changes an array out of order: the array is put
    // back in order when the step ends. Recorded once per change of state.
    void Touch(CHostArray& array)
    {
        if (array.IsNormalized()) Touched.push_back(&array);
    }
    void NormalizeTouched()
    {
        for (CHostArray* array : Touched) array->Normalize();
        Touched.clear();
    }

    CRandom Random;
    std::int32_t CurrentCycle = 0;
    std::int32_t CyclesPerDay = 1;
    std::int32_t CyclesForRun = 0;
    HostId NextHostId = 1;
    std::int32_t AlertCountdown = 0;
    CHostPool Hosts;
    CHostTables Tables;
    CMessageSink* Sink;

    // Working buffers of the steps, kept to avoid allocating every cycle.
    std::vector<CHuman*> ScratchHosts;
    std::vector<CConnectionEntry> ScratchConnections;
    std::vector<CLocationCell*> ScratchCells;

private:
    std::vector<CHostArray*> Touched;
};

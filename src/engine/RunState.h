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
#include "MemoryGauge.h"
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

    // Before `count` more hosts are made: throws std::bad_alloc when the
    // machine lacks the memory for them. Beyond the room the pool has left,
    // each new host needs its record; and every host has a place in its
    // group's array and in its cell's, which are copied when they grow, so
    // room for two copies of all those places is asked for as well.
    void EnsureMemoryForHosts(std::int64_t count)
    {
        if (count <= 0 || static_cast<std::uint64_t>(count) <= Hosts.Room()) return;
        const double newRecords = static_cast<double>(count) - static_cast<double>(Hosts.Room());
        const double allHosts = static_cast<double>(Hosts.Count()) + static_cast<double>(count);
        constexpr double placesBytes = 2.0 * 2.0 * sizeof(CHuman*);
        Memory.Ensure(newRecords * static_cast<double>(sizeof(CHuman)) + allHosts * placesBytes);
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
    CMemoryGauge Memory;
    CMessageSink* Sink;

    // Working buffers of the steps, kept to avoid allocating every cycle.
    std::vector<CHuman*> ScratchHosts;
    std::vector<CConnectionEntry> ScratchConnections;
    std::vector<CLocationCell*> ScratchCells;

private:
    std::vector<CHostArray*> Touched;
};

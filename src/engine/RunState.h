#pragma once
// The state one run shares among all its steps: the random generator, the
// cycle counters, the next host identifier, the alert countdown of the
// responses, the hosts themselves, where messages go and whether the run
// was asked to stop.

#include <atomic>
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
#include "RunFootprint.h"
#include "RunStopped.h"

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

    // Before a run's population is made: throws std::bad_alloc when the
    // machine lacks the memory for all of it.
    void EnsureMemoryFor(const CRunFootprint& footprint) const { Memory.Ensure(footprint.Bytes()); }

    // Before `count` more hosts are added during a run, whenever the pool
    // has no room left for them: throws std::bad_alloc when the machine
    // lacks the memory. Each new host takes what a host was measured to
    // take; and every host has a place in its group's array and in its
    // cell's, which are copied when they grow, so room for two copies of
    // all those places is asked for as well. The machine's answer shrinks
    // as the run takes memory, so additions are weighed as they come.
    void EnsureMemoryForHosts(std::int64_t count) const
    {
        if (count <= 0 || static_cast<std::uint64_t>(count) <= Hosts.Room()) return;
        const double allHosts = static_cast<double>(Hosts.Count()) + static_cast<double>(count);
        constexpr double placesBytes = 2.0 * 2.0 * sizeof(CHostArena::Number);
        Memory.Ensure(static_cast<double>(count) * CRunFootprint::HostBytes + allHosts * placesBytes);
    }

    // Throws CRunStopped once the run has been asked to stop. The steps
    // call it between pieces of work that they leave whole (an area, a
    // cell, a batch of hosts), so that a stop request ends a cycle part way
    // within a moment however large the cycle is; a run not asked to stop
    // goes exactly as without it.
    void HonourStop() const
    {
        if (StopFlag != nullptr && StopFlag->load(std::memory_order_relaxed)) throw CRunStopped();
    }
    // HonourStop in a long loop over hosts or draws, at its `done`th turn:
    // once every StopPollTurns turns.
    void HonourStopEvery(std::int64_t done) const
    {
        if (done % StopPollTurns == 0) HonourStop();
    }
    static constexpr std::int64_t StopPollTurns = 4096;

    // Called before a step changes a cell's array out of order: the array
    // is put back in order when the step ends. Recorded once per change of
    // state. (Group arrays wait for their group's move instead.)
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
    // How many threads the run's steps may use; results are the same for
    // any number.
    int Threads = 1;
    // Every message the run logs waits until another thread has shown it:
    // that thread needs a core of its own while the run logs infections.
    bool MessagesWaitForAnotherThread = false;
    // Set by the run's driver; none: the run is never stopped part way.
    const std::atomic<bool>* StopFlag = nullptr;

    // Working buffers of the steps, kept to avoid allocating every cycle.
    std::vector<CHostArena::Number> ScratchHosts;
    std::vector<CHostArena::Number> ScratchPresent;
    std::vector<CConnectionEntry> ScratchConnections;
    std::vector<CLocationCell*> ScratchCells;

private:
    std::vector<CHostArray*> Touched;
};

#pragma once
// The points of an ensemble: the cartesian product of its swept values, in
// the order of nested loops over the axes as given, the last axis turning
// fastest. An axis sweeps a field of the model (--set) or a scheduled change
// (--set-change, --set-change-cycle). Without axes there is one point, the
// model as it is. The fixed changes (--change, --changes) are made at every
// point.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "ChangeAxis.h"
#include "ScheduledChange.h"
#include "SweepAxis.h"

class COutbraxDoc;

class CSweepPlan {
public:
    using Axis = std::variant<CSweepAxis, CChangeAxis>;

    void Add(Axis axis) { Axes.push_back(std::move(axis)); }
    void AddFixed(const std::vector<CScheduledChange>& changes);

    // The number of points; the largest std::size_t when they are more.
    std::size_t PointCount() const;
    // Gives doc the field values of the point (counted from 0); empty when
    // done, else why not.
    std::string Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t point) const;
    // The changes a replicate of the point makes: the fixed ones, then the
    // point's swept ones in the order of their axes (changes at one cycle
    // are made in this order).
    std::vector<CScheduledChange> Changes(std::size_t point) const;
    // Applies every point to doc in turn and checks its changes against
    // what it made of doc, so that whatever cannot be set or changed is
    // found before anything runs; empty when all could be.
    std::string Check(COutbraxDoc& doc, const std::string& configuration) const;
    // points.csv: a "point" column, numbered from 1, then one column per
    // axis headed by its KIND:NAME:KEY (change:KIND:NAME:KEY for a swept
    // change), holding the point's values (CYCLE=VALUE for a change).
    std::string PointsCsv() const;
    // Every point's values and changes with the fixed changes: equal for
    // two plans that run the same replicates.
    std::string Text() const;

private:
    // The index of each axis's value at the point.
    std::vector<std::size_t> ValueIndices(std::size_t point) const;

    std::vector<Axis> Axes;
    std::vector<CScheduledChange> Fixed;
};

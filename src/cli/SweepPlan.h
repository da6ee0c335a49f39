#pragma once
// The points of an ensemble: the cartesian product of its swept values, in
// the order of nested loops over the axes as given, the last axis turning
// fastest. Without axes there is one point, the model as it is.

#include <cstddef>
#include <string>
#include <vector>

#include "SweepAxis.h"

class COutbraxDoc;

class CSweepPlan {
public:
    void Add(CSweepAxis axis) { Axes.push_back(std::move(axis)); }

    // The number of points; the largest std::size_t when they are more.
    std::size_t PointCount() const;
    // Gives doc the values of the point (counted from 0); empty when done,
    // else why not.
    std::string Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t point) const;
    // Applies every point to doc in turn, so that whatever cannot be set is
    // found before anything runs; empty when all could be.
    std::string Check(COutbraxDoc& doc, const std::string& configuration) const;
    // points.csv: a "point" column, numbered from 1, then one column per
    // axis headed by its KIND:NAME:KEY, holding the point's values.
    std::string PointsCsv() const;

private:
    // The index of each axis's value at the point.
    std::vector<std::size_t> ValueIndices(std::size_t point) const;

    std::vector<CSweepAxis> Axes;
};

#pragma once
// The values one number field of a definition may hold and still mean
// something: whole or real, the least value and the greatest, each of
// them optional, and the field's name as the user reads it on its form
// ("Number of cells"). The editors refuse a typed value outside the limit
// and the check before a run refuses a stored one, both with the texts
// made here.

#include <optional>
#include <string>
#include <string_view>

class CFieldLimit {
public:
    enum class Number { Whole, Real };

    constexpr CFieldLimit(std::string_view key, std::string_view label, Number number, std::optional<double> least,
                          std::optional<double> greatest = std::nullopt)
        : KeyText(key), LabelText(label), Kind(number), Least(least), Greatest(greatest)
    {
    }

    // The record's name of the field ("CellCount").
    std::string_view Key() const { return KeyText; }
    // The form's name of the field ("Number of cells").
    std::string_view Label() const { return LabelText; }
    bool IsWhole() const { return Kind == Number::Whole; }

    // Whether the field may hold the value: a finite number within the
    // limits, and for a whole field one that a 32-bit integer holds.
    bool Admits(double value) const;
    // Why the field may not hold the value, for a value it does not admit:
    // "Number of cells must be at least 1", "... must lie between 0 and 1".
    std::string RefusalOf(double value) const;
    // A text that is no number for the field: "... must be a whole number"
    // or "... must be a number".
    std::string NotANumberText() const;
    // This field, a lower bound of the other: "Humans Ave/cell must not
    // exceed Humans Max/Cell".
    std::string NotAboveText(const CFieldLimit& upper) const;
    // The values the field takes, as the field help shows them: "0 to 1",
    // "whole number, at least 1", "any number".
    std::string RangeText() const;

private:
    std::optional<double> LeastAdmitted() const;
    std::optional<double> GreatestAdmitted() const;

    std::string_view KeyText;
    std::string_view LabelText;
    Number Kind;
    std::optional<double> Least;
    std::optional<double> Greatest;
};

#pragma once
// One key of a record in the model file: how its value is written from the
// record and read back into it. The reader and the writer walk the same
// tables, so the two cannot drift apart.

#include <functional>
#include <string>
#include <vector>

#include "ModelText.h"

// What reading may need besides the value: a way to report a value that the
// record refused (the desktop program beeps).
struct CModelReadHooks {
    std::function<void()> OnRefusedValue;

    void Refused() const
    {
        if (OnRefusedValue) OnRefusedValue();
    }
};

template <class R>
struct CModelField {
    const char* Key;
    std::function<std::string(const R&)> Write;
    std::function<void(R&, const std::string&, const CModelReadHooks&)> Read;
};

template <class R>
using CModelFieldTable = std::vector<CModelField<R>>;

namespace ModelFields {

template <class R>
CModelField<R> Text(const char* key, std::string R::*member)
{
    return {key, [member](const R& r) { return ModelText::EscapeText(r.*member); },
            [member](R& r, const std::string& v, const CModelReadHooks&) { r.*member = v; }};
}

template <class R>
CModelField<R> Integer(const char* key, int R::*member)
{
    return {key, [member](const R& r) { return ModelText::FormatInteger(r.*member); },
            [member](R& r, const std::string& v, const CModelReadHooks&) {
                r.*member = ModelText::ParseIntegerInRange(v);
            }};
}

template <class R>
CModelField<R> Real(const char* key, float R::*member)
{
    return {key, [member](const R& r) { return ModelText::FormatReal(r.*member); },
            [member](R& r, const std::string& v, const CModelReadHooks&) { r.*member = ModelText::ParseReal(v); }};
}

template <class R>
CModelField<R> Flag(const char* key, bool R::*member)
{
    return {key, [member](const R& r) { return ModelText::FormatFlag(r.*member); },
            [member](R& r, const std::string& v, const CModelReadHooks&) { r.*member = ModelText::ParseFlag(v); }};
}

// A population fraction, handed to the record's setter, which refuses values
// above 1.
template <class R>
CModelField<R> PopulationFraction(const char* key)
{
    return {key, [](const R& r) { return ModelText::FormatReal(r.GetPopulationFraction()); },
            [](R& r, const std::string& v, const CModelReadHooks& hooks) {
                if (!r.SetPopulationFraction(ModelText::ParseReal(v))) hooks.Refused();
            }};
}

} // namespace ModelFields

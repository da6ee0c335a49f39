/*
 * Wraps a loaded document together with its absolute path and a held flag. Field access goes
 * through CModelFieldSetter: Get searches the setter's listing, Fields joins the general listing
 * with each configuration's own, and Set delegates to the setter and then marks the document
 * modified. Save, Get, Fields and Set first check the held flag and raise RuntimeError while a run
 * holds the model; Names and Path do not check it.
 */
#include "PythonModel.h"

#include <filesystem>
#include <stdexcept>

#include "FieldPath.h"
#include "ModelFieldSetter.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "PythonErrors.h"

namespace {

// Works for any list of pointers to records that have a Name member.
template <class List>
std::vector<std::string> RecordNames(const List& list)
{
    std::vector<std::string> names;
    for (const auto& record : list) names.push_back(record->Name);
    return names;
}

// The path is made absolute against the current working directory and lexically_normal collapses
// "a/./b/../c" to "a/c" without touching the disk.
std::string AbsolutePath(const std::string& path) { return std::filesystem::absolute(path).lexically_normal().string(); }

} // namespace

CPythonModel::CPythonModel(std::unique_ptr<COutbraxDoc> doc, std::string path)
    : Doc(std::move(doc)), FilePath(std::move(path))
{
}

CPythonModel::~CPythonModel() = default;

std::shared_ptr<CPythonModel> CPythonModel::Load(const std::string& path)
{
    CModelFile::LoadResult loaded = CModelFile::Load(path);
    if (!loaded.Doc) PythonErrors::RaiseOSError(loaded.Error);
    // The constructor is private, so the object is created with new inside this member rather than
    // with make_shared.
    return std::shared_ptr<CPythonModel>(new CPythonModel(std::move(loaded.Doc), AbsolutePath(path)));
}

void CPythonModel::CheckFree() const
{
    if (Held.load()) throw std::runtime_error("the model is running in another thread");
}

void CPythonModel::Save(const std::string& path)
{
    // Checked first, so nothing is written while a run holds the model.
    CheckFree();
    const std::string error = CModelFile::Save(*Doc, path);
    if (!error.empty()) PythonErrors::RaiseOSError(error);
    // The path changes only after a successful write, so a failed save keeps the old path.
    FilePath = AbsolutePath(path);
}

std::vector<std::string> CPythonModel::Names(const std::string& kind) const
{
    if (kind == "Disease") return RecordNames(Doc->Diseases);
    if (kind == "Location") return RecordNames(Doc->Locations);
    if (kind == "Group") return RecordNames(Doc->Groups);
    if (kind == "Response") return RecordNames(Doc->Responses);
    if (kind == "Vector") return RecordNames(Doc->Vectors);
    if (kind == "Area") return RecordNames(Doc->Areas);
    if (kind == "RunConfiguration") return RecordNames(Doc->Configurations);
    // RaiseValueError never returns, so no return statement is needed after it.
    PythonErrors::RaiseValueError("unknown kind \"" + kind +
                                  "\" (Disease, Location, Group, Response, Vector, Area or RunConfiguration)");
}

std::string CPythonModel::ConfigurationFor(const CFieldPath& path)
{
    // For "RunConfiguration:Main:NumberOfCyclesForRun" this gives "Main"; for a field of any other
    // kind it gives an empty string.
    return path.Kind == "RunConfiguration" ? path.Name : std::string();
}

std::string CPythonModel::Get(const std::string& kind, const std::string& name, const std::string& key) const
{
    CheckFree();
    const CFieldPath path{kind, name, key};
    const std::string label = path.Label();
    // A linear search comparing each listed label with this field's label; the listing includes
    // the named configuration's fields only when one is passed.
    for (const auto& [field, value] : CModelFieldSetter::Listing(*Doc, ConfigurationFor(path))) {
        if (field == label) return value;
    }
    // The setter says why there is no such field: an unknown kind, record or
    // key. Only the copy of a record is tried, so nothing changes.
    const std::string context = "get " + label;
    std::string why = CModelFieldSetter(context).Try(*Doc, path, ConfigurationFor(path), "");
    // If the setter finds nothing wrong with the field yet it was not listed, a generic message is
    // used so the error is never empty.
    if (why.empty()) why = context + ": the model has no such field";
    PythonErrors::RaiseValueError(why);
}

std::vector<std::pair<std::string, std::string>> CPythonModel::Fields() const
{
    CheckFree();
    // The listing holds the fields of the one configuration named; those of
    // each are added in turn.
    std::vector<std::pair<std::string, std::string>> fields = CModelFieldSetter::Listing(*Doc, std::string());
    // The starts-with test, rfind at position 0, keeps only the configuration's own fields from
    // each listing, since the other fields are already in the general listing.
    const std::string configurationKind = "RunConfiguration:";
    for (const auto& configuration : Doc->Configurations) {
        for (auto& field : CModelFieldSetter::Listing(*Doc, configuration->Name)) {
            if (field.first.rfind(configurationKind, 0) == 0) fields.push_back(std::move(field));
        }
    }
    return fields;
}

std::string CPythonModel::Set(const std::string& kind, const std::string& name, const std::string& key,
                              const std::string& value)
{
    CheckFree();
    const CFieldPath path{kind, name, key};
    std::string written;
    const std::string refusal =
        CModelFieldSetter("set " + path.Label() + "=" + value).Set(*Doc, path, ConfigurationFor(path), value, &written);
    if (!refusal.empty()) PythonErrors::RaiseValueError(refusal);
    // The document is marked modified only once the setter has accepted the value.
    Doc->SetModified();
    return written;
}

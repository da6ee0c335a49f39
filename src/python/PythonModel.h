#pragma once
// A model as the Python module holds it: the document and the file it was
// loaded from or last saved to. Its fields are read and set by their
// KIND:NAME:KEY names, as CModelFieldSetter names them.

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class COutbraxDoc;
struct CFieldPath;

class CPythonModel {
public:
    // Reads the model file; raises OSError with the reader's message when it
    // cannot.
    static std::shared_ptr<CPythonModel> Load(const std::string& path);
    ~CPythonModel();
    CPythonModel(const CPythonModel&) = delete;
    CPythonModel& operator=(const CPythonModel&) = delete;

    // Writes the model file; from then on the model's path is this one.
    // Raises OSError with the writer's message when it cannot.
    void Save(const std::string& path);
    // The names of the records of a kind, in model order; ValueError for an
    // unknown kind.
    std::vector<std::string> Names(const std::string& kind) const;
    // The field's value as the model file writes it; ValueError, with the
    // setter's message, for a field that is not one.
    std::string Get(const std::string& kind, const std::string& name, const std::string& key) const;
    // Every field that Set can name (of each run configuration too), in
    // model order, with the value the model file writes for it.
    std::vector<std::pair<std::string, std::string>> Fields() const;
    // Sets the field as `ensemble --set` does and returns the value as the
    // model file writes it; ValueError with the setter's message when refused.
    std::string Set(const std::string& kind, const std::string& name, const std::string& key,
                    const std::string& value);

    // The absolute path of the model's file.
    const std::string& Path() const { return FilePath; }
    COutbraxDoc& Document() { return *Doc; }
    const COutbraxDoc& Document() const { return *Doc; }

    // Whether a run holds the model (see CModelInUse); changing or saving it
    // meanwhile raises RuntimeError.
    bool TryHold() { return !Held.exchange(true); }
    void Release() { Held = false; }

    // The configuration that the setter is given for a field: the record's
    // own name for a run configuration's field (only the configuration that
    // runs can be set), none for the others.
    static std::string ConfigurationFor(const CFieldPath& path);

private:
    CPythonModel(std::unique_ptr<COutbraxDoc> doc, std::string path);
    void CheckFree() const;

    std::unique_ptr<COutbraxDoc> Doc;
    std::string FilePath;
    std::atomic<bool> Held{false};
};

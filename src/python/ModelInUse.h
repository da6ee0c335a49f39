#pragma once
// Holds a model for a run while the run goes without Python's lock, so that
// another Python thread cannot change or save the model meanwhile; the model
// is free again when this goes.

class CPythonModel;

class CModelInUse {
public:
    // Raises RuntimeError when the model is held already.
    explicit CModelInUse(CPythonModel& model);
    ~CModelInUse();
    CModelInUse(const CModelInUse&) = delete;
    CModelInUse& operator=(const CModelInUse&) = delete;

private:
    CPythonModel& Model;
};

/*
 * Claims the model in the constructor through TryHold and frees it in the destructor.
 */
#include "ModelInUse.h"

#include <stdexcept>

#include "PythonModel.h"

CModelInUse::CModelInUse(CPythonModel& model) : Model(model)
{
    if (!Model.TryHold()) throw std::runtime_error("the model is running in another thread");
}

CModelInUse::~CModelInUse() { Model.Release(); }

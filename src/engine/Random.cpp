#include "Random.h"

void CRandom::QueueDraws(const std::vector<int>& draws)
{
    Script.erase(Script.begin(), Script.begin() + static_cast<std::ptrdiff_t>(ScriptPosition));
    ScriptPosition = 0;
    Script.insert(Script.end(), draws.begin(), draws.end());
}

/*
 * Adds weights to the alert score of the current response as hosts advance. When the score passes
 * the response's AlertOccurrences, it starts a countdown in the run state. CountDown then shortens
 * that countdown once per cycle. Because the countdown lives in CRunState, AlertInForce and
 * IsWatching read the same value that See sets.
 */
#include "ResponseDetection.h"

#include <cstdint>

#include "Human.h"
#include "MessageText.h"
#include "Response.h"
#include "RunState.h"

namespace {
// Stages without a listed fraction, such as Susceptible, add nothing.
float AlertDetectFraction(const CResponse& response, InfectionStage stage)
{
    switch (stage) {
    case InfectionStage::Incubation: return response.IncubationAlertDetectFraction;
    case InfectionStage::Prodromal: return response.ProdromalAlertDetectFraction;
    case InfectionStage::Manifestation: return response.ManifestationAlertDetectFraction;
    case InfectionStage::Chronic: return response.ChronicAlertDetectFraction;
    default: return 0.0f;
    }
}
} // namespace

bool CResponseDetection::IsWatching() const { return Response != nullptr && !AlertInForce(); }

bool CResponseDetection::AlertInForce() const { return Run.AlertCountdown > 0; }

// See dereferences Response without a check, so a response must be set before it is called.
bool CResponseDetection::CountsEveryHost() const { return IsWatching() && Response->eAlertType == 2; }

void CResponseDetection::See(const CHuman& host)
{
    CResponse& response = *Response;
    // Types 1 and 3 weigh ill hosts by their stage, type 2 adds the full probability for every
    // host, and other types add nothing.
    switch (response.eAlertType) {
    case 1:
    case 3: {
        if (!IsIllStage(host.Stage)) return;
        const float weight = response.AlertDetectProbability * AlertDetectFraction(response, host.Stage);
        response.AlertScore = response.AlertScore + weight;
        break;
    }
    case 2:
        response.AlertScore = response.AlertScore + response.AlertDetectProbability;
        break;
    default:
        return;
    }
    // The score must pass the threshold strictly; with AlertOccurrences 3 and type 2 at
    // probability 1, the fourth host raises the alert.
    if (static_cast<double>(response.AlertScore) <= static_cast<double>(response.AlertOccurrences)) return;
    response.AlertScore = 0.0f;
    // The product is taken in long long and clamped, so 24 cycles per day times 3 days gives 72; a
    // non-positive product raises no alert, but the score is already reset.
    const long long countdown = static_cast<long long>(Run.CyclesPerDay) * response.AlertPeriodDays;
    if (countdown <= 0) return;
    Run.AlertCountdown = countdown > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(countdown);
    // The name is kept so that the end message names the response that raised the alert.
    AlertingResponseName = response.Name;
    Run.LogMessage(MessageText::Join(response.Name, ": Response  Alert raised at cycle ", Run.CurrentCycle, " for ",
                                     Run.AlertCountdown, " cycles"),
                   LogKind::Info);
}

void CResponseDetection::CountDown()
{
    if (Run.AlertCountdown <= 0) return;
    --Run.AlertCountdown;
    // The end is logged only on the step that reaches zero.
    if (Run.AlertCountdown == 0) {
        Run.LogMessage(MessageText::Join(AlertingResponseName, ": Response  Alert ended at cycle ", Run.CurrentCycle),
                       LogKind::Info);
    }
}

#pragma once
// The first response of the configuration watching the hosts as their stages
// advance: it adds up an alert score and raises an alert for a number of
// cycles when the score passes its threshold. While an alert is in force the
// response sees nobody.

#include <memory>
#include <string>

class CHuman;
class CResponse;
class CRunState;

class CResponseDetection {
public:
    explicit CResponseDetection(CRunState& run) : Run(run) {}

    // The response that watches from now on, or none.
    void SetResponse(std::shared_ptr<CResponse> response) { Response = std::move(response); }

    bool IsWatching() const;
    bool AlertInForce() const;
    // Whether the response, watching now, counts every host it sees, even
    // a Susceptible one.
    bool CountsEveryHost() const;
    // The response sees one host that has just advanced.
    void See(const CHuman& host);
    // Once per cycle after the steps: the alert runs down by one cycle.
    void CountDown();

private:
    CRunState& Run;
    std::shared_ptr<CResponse> Response;
    std::string AlertingResponseName;
};

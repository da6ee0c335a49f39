#pragma once
// How a public-health system notices an outbreak: what raises an alert, how
// many detections it takes, how likely each stage is to be noticed, how long
// an alert lasts, how hosts are detected during it and how much each route
// of contact is cut back.

#include <string>
#include <utility>

class CResponse {
public:
    explicit CResponse(std::string name) : Name(std::move(name)) {}

    std::string Name;
    int AlertPeriodDays = 0;
    int AlertOccurrences = 1;
    float AlertDetectProbability = 1.0f;
    int eAlertType = 0;
    float IncubationAlertDetectFraction = 0.0f;
    float ProdromalAlertDetectFraction = 0.0f;
    float ManifestationAlertDetectFraction = 0.0f;
    float ChronicAlertDetectFraction = 0.0f;
    int eDetectionType = 0;
    float IncubationDetectInfectFraction = 0.0f;
    float ProdromalDetectInfectFraction = 0.0f;
    float ManifestationDetectInfectFraction = 0.0f;
    float ChronicDetectInfectFraction = 0.0f;
    float ContactBloodStickFraction = 0.0f;
    float ContactBloodOralMucosalFraction = 0.0f;
    float ContactSexFraction = 0.0f;
    float ContactSkinFraction = 0.0f;
    float ContactCloseAirborneFraction = 0.0f;
    float ContactCasualAirborneFraction = 0.0f;
    float ContactSurfaceHandMucosaFraction = 0.0f;
    float ContactFoodFraction = 0.0f;

    // Run-time accumulator of detections; never stored.
    float AlertScore = 0.0f;
};

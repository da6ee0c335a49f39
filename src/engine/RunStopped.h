#pragma once
// Thrown by a step of a run that was asked to stop part way through a cycle
// (CRunState::HonourStop): the run driver catches it and ends the run as
// after a stop between cycles. Not an error, so not a std::exception.

class CRunStopped {};

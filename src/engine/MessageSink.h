#pragma once
// Where the engine's messages go. The run driver connects it to the status
// line and the run's log file; tests record the messages.

#include <string>

#include "LogKind.h"

class CMessageSink {
public:
    virtual ~CMessageSink() = default;
    virtual void LogMessage(const std::string& text, LogKind kind) = 0;
};

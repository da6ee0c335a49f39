#pragma once
// The kinds of message a run logs.

enum class LogKind {
    Error = 0,
    Warning = 1,
    Info = 2,
    MarkedInfo = 3,
};

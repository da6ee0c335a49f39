#include "StopRequest.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "RunSession.h"

void CStopRequest::RunToEnd(CRunSession& session) const
{
    // The run goes on the calling thread; a watcher stops it when a stop is
    // asked, within the cycle it is in.
    std::atomic<bool> ended{false};
    std::thread watcher([this, &session, &ended] {
        while (!ended.load()) {
            if (ExitStatus() != 0) {
                session.StopFor(Reason());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    session.RunToEnd();
    ended = true;
    watcher.join();
}

#pragma once
// A thread that writes a file's full buffers while its owner goes on
// filling the next: the system's copying of the bytes (most of what writing
// a large run's log costs) is then done beside the run, not in it.
//
// One buffer is written at a time, in the order handed over, so the file
// gets exactly the bytes it would get written in place. A failure is kept
// (the first one) and given back at the next handover or wait; nothing
// handed over after it is written.

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class CWriteBehind {
public:
    CWriteBehind();
    // Waits for the buffer in hand, then ends the thread.
    ~CWriteBehind();
    CWriteBehind(const CWriteBehind&) = delete;
    CWriteBehind& operator=(const CWriteBehind&) = delete;

    // Waits until the buffer handed over before is written, then takes
    // `bytes` to write to `descriptor`, leaving an empty buffer in its
    // place. Returns the error number of a failed write (and then takes
    // nothing), else 0.
    int HandOver(int descriptor, std::string& bytes);
    // Waits until everything handed over is written; the error number of a
    // failed write, else 0.
    int Wait();

    // Writes all of bytes to descriptor, again after an interruption; the
    // error number of a failure, else 0.
    static int WriteAll(int descriptor, std::string_view bytes);

private:
    void ThreadMain();

    std::mutex Mutex;
    std::condition_variable Changed;
    std::string InHand;
    int Descriptor = -1;
    bool Busy = false;
    bool Quit = false;
    int Error = 0;
    std::thread Writer;
};

/*
 * Passes one buffer at a time from the owner to a writer thread through Busy, guarded by Mutex and
 * signalled on Changed. HandOver and Wait block while Busy is set; the thread writes InHand, keeps
 * the first error, clears Busy and wakes the waiters.
 */
#include "WriteBehind.h"

#include <cerrno>

#include <unistd.h>

CWriteBehind::CWriteBehind() { Writer = std::thread([this] { ThreadMain(); }); }

CWriteBehind::~CWriteBehind()
{
    {
        std::unique_lock<std::mutex> lock(Mutex);
        // Waiting for Busy to clear before setting Quit means the last buffer handed over is
        // written before the thread ends.
        Changed.wait(lock, [this] { return !Busy; });
        Quit = true;
    }
    Changed.notify_all();
    Writer.join();
}

int CWriteBehind::HandOver(int descriptor, std::string& bytes)
{
    {
        std::unique_lock<std::mutex> lock(Mutex);
        Changed.wait(lock, [this] { return !Busy; });
        if (Error != 0) return Error;
        // The written buffer, emptied, keeps its room for the caller.
        InHand.swap(bytes);
        bytes.clear();
        Descriptor = descriptor;
        Busy = true;
    }
    Changed.notify_all();
    return 0;
}

int CWriteBehind::Wait()
{
    std::unique_lock<std::mutex> lock(Mutex);
    Changed.wait(lock, [this] { return !Busy; });
    return Error;
}

int CWriteBehind::WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 && errno != 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void CWriteBehind::ThreadMain()
{
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
        Changed.wait(lock, [this] { return Busy || Quit; });
        if (!Busy) return;
        const int descriptor = Descriptor;
        // The lock is released for the write so the owner can go on filling its next buffer;
        // HandOver cannot touch InHand meanwhile because Busy is still set.
        lock.unlock();
        const int error = WriteAll(descriptor, InHand);
        lock.lock();
        if (Error == 0) Error = error;
        Busy = false;
        Changed.notify_all();
    }
}

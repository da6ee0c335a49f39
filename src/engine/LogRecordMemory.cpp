/*
 * Add fills the first records, then the last ones, and after that overwrites the oldest of the
 * last ones as a ring. Bytes reads that ring from its oldest record round to the newest.
 */
#include "LogRecordMemory.h"

CLogRecordMemory::CLogRecordMemory(std::size_t recordSize, std::size_t first, std::size_t last)
    : RecordSize(recordSize), FirstCount(first), LastCount(last)
{
}

void CLogRecordMemory::Add(std::string_view record)
{
    if (First.size() < FirstCount * RecordSize) {
        First += record;
    } else if (Last.size() < LastCount * RecordSize) {
        Last += record;
    } else if (LastCount > 0) {
        Last.replace(Next, RecordSize, record);
        // With LastCount 3 and 4-byte records, Next cycles through 0, 4, 8 and back to 0.
        Next = (Next + RecordSize) % Last.size();
        ++Dropped;
    } else {
        ++Dropped;
    }
}

std::string CLogRecordMemory::Bytes(std::string_view gap) const
{
    std::string bytes = First;
    if (Dropped > 0) bytes += gap;
    // Until the ring fills Next stays 0, so this appends all of Last and the next line appends
    // nothing.
    bytes.append(Last, Next, std::string::npos);
    bytes.append(Last, 0, Next);
    return bytes;
}

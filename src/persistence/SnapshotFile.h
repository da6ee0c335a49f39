#pragma once
// The snapshot of a run: a copy of the model file exactly as it was run,
// saved beside the run's log and results under the same name with the
// extension ".snap", and made read-only so that it keeps what was run.

#include <string>

class COutbraxDoc;

// The log path with its last extension replaced by ".snap" (".snap"
// appended when the file name has no extension).
std::string SnapshotPath(const std::string& logPath);

// Saves the model as the snapshot of the run whose log is logPath: written
// whole to a new read-only file beside it, which then replaces an earlier
// snapshot of that name, read-only or not. A symbolic link of the name is
// refused, never written through, and the file it points to is left as it
// was. The model's own file and its modified flag are left alone: only the
// user saves the model. Returns an empty text when all of it was done,
// otherwise what failed.
std::string SaveSnapshot(const COutbraxDoc& doc, const std::string& logPath);

#pragma once
// Small helpers shared by the core tests.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModelFileReader.h"
#include "ModelFileWriter.h"
#include "OutbraxDoc.h"

namespace TestSupport {

inline std::string StoreToText(const COutbraxDoc& doc)
{
    std::ostringstream out;
    CModelFileWriter(out).Store(doc);
    return out.str();
}

// Loads model text into doc; returns the reader's error, empty on success.
inline std::string LoadFromText(COutbraxDoc& doc, const std::string& text, const CModelReadHooks& hooks = {})
{
    std::istringstream in(text);
    CModelFileReader reader(in, "test.obmf", hooks);
    return reader.Load(doc) ? std::string() : reader.Error();
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Empty when the texts are equal, else the number of the first line where
// they differ and that line of each.
inline std::string FirstDifference(const std::string& left, const std::string& right)
{
    const std::vector<std::string> a = SplitLines(left);
    const std::vector<std::string> b = SplitLines(right);
    for (std::size_t line = 0; line < std::max(a.size(), b.size()); ++line) {
        const std::string one = line < a.size() ? a[line] : "(end)";
        const std::string other = line < b.size() ? b[line] : "(end)";
        if (one != other) return "line " + std::to_string(line + 1) + ": " + one + " | " + other;
    }
    return left == right ? std::string() : "line ends";
}

inline std::filesystem::path SourceDir() { return OUTBRAX_SOURCE_DIR; }

// A fresh, empty folder for one test, removed with the object.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    const std::filesystem::path& Path() const { return Dir; }

private:
    std::filesystem::path Dir;
};

} // namespace TestSupport

#pragma once
// The folder of one test's files, removed with it.

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class CTestFolder {
public:
    CTestFolder() { EXPECT_TRUE(Dir.isValid()); }
    std::filesystem::path Path() const { return Dir.path().toStdString(); }
    std::filesystem::path operator/(const std::string& name) const { return Path() / name; }

private:
    QTemporaryDir Dir;
};

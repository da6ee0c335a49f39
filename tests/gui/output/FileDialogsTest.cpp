// The program's file dialogs list the files their filter texts name, with
// the texts shown as they stand, and can add the chosen type's extension;
// the picture size dialog.

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImageSizeDialog.h"
#include "QtUserDialogs.h"
#include "ResourceIds.h"

TEST(FileDialogs, FilterPatternsAreTheNamesAUserReads)
{
    // The pattern list comes from the text in parentheses. Patterns are split on semicolons or
    // spaces, and runs of spaces give no empty entries. "*.*" becomes "*", so that every file is
    // listed.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("Vantrel Models & Snapshots (*.obmf; *.snap)"),
         {QStringLiteral("*.obmf"), QStringLiteral("*.snap")}},
        {QStringLiteral("All Files (*.*)"), {QStringLiteral("*")}},
        {QStringLiteral("Epidemic Files (*.obmf)"), {QStringLiteral("*.obmf")}},
        {QStringLiteral("Logs (*.log;*.txt  *.old)"),
         {QStringLiteral("*.log"), QStringLiteral("*.txt"), QStringLiteral("*.old")}},
    };
    for (const auto& [filter, patterns] : cases) EXPECT_EQ(CQtUserDialogs::FilterPatterns(filter), patterns) << filter.toStdString();
}

TEST(FileDialogs, OpenDialogListsModelsAndSnapshots)
{
    CFileDialogRequest request;
    request.Title = QStringLiteral("Open");
    request.Filters = {QStringLiteral("Vantrel Models & Snapshots (*.obmf; *.snap)"), QStringLiteral("All Files (*.*)")};
    const auto dialog = CQtUserDialogs::MakeFileDialog(nullptr, request);
    // The dialog shows the filter texts exactly as given. The file model underneath lists by the
    // first filter's patterns.
    EXPECT_EQ(dialog->nameFilters(), request.Filters);
    auto* files = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), (QStringList{QStringLiteral("*.obmf"), QStringLiteral("*.snap")}));
    dialog->selectNameFilter(request.Filters[1]);
    // selectNameFilter alone is followed by an explicit filterSelected emission, as a user's
    // choice would send. The model then switches to "*".
    Q_EMIT dialog->filterSelected(request.Filters[1]);
    EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("*")});
}

TEST(FileDialogs, ASaveDialogCanAddTheChosenTypesExtension)
{
    CFileDialogRequest request;
    request.Title = QStringLiteral("Export Chart");
    request.Filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)"),
                       QStringLiteral("All Files (*.*)")};
    request.SuffixFromFilter = true;
    const auto dialog = CQtUserDialogs::MakeFileDialog(nullptr, request);
    // With SuffixFromFilter set, the default suffix comes from the current filter's first pattern.
    // It starts as "png" from the first filter.
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    // Choosing the SVG filter gives "svg", and "All Files" clears the suffix. Going back to PNG
    // restores "png".
    const std::pair<int, QString> chosen[] = {{1, QStringLiteral("svg")}, {2, QString()}, {0, QStringLiteral("png")}};
    for (const auto& [filter, suffix] : chosen) {
        dialog->selectNameFilter(request.Filters[filter]);
        Q_EMIT dialog->filterSelected(request.Filters[filter]);
        EXPECT_EQ(dialog->defaultSuffix(), suffix) << request.Filters[filter].toStdString();
    }
    request.SuffixFromFilter = false;
    // Without SuffixFromFilter no suffix is set, even though the first filter names one.
    EXPECT_EQ(CQtUserDialogs::MakeFileDialog(nullptr, request)->defaultSuffix(), QString());
}

TEST(ImageSizeDialog, StartsAtTheProposedSizeAndGivesTheOneChosen)
{
    CImageSizeDialog dialog(QSize(640, 480));
    auto* width = dialog.findChild<QSpinBox*>(Ids::Name(Ids::ImageSize::Width));
    auto* height = dialog.findChild<QSpinBox*>(Ids::Name(Ids::ImageSize::Height));
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(dialog.ChosenSize(), QSize(640, 480));
    width->setValue(1024);
    height->setValue(0);
    // A zero height comes back as 1. The width is taken as entered.
    EXPECT_EQ(dialog.ChosenSize(), QSize(1024, 1)) << "never an empty picture";
}

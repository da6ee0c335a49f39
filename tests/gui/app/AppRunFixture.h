#pragma once
// The program with the two-town example open and its configuration
// "Baseline" chosen in the configuration editor, ready to run it from there
// as a user does; the chart's paints are counted.

#include <QListWidget>
#include <QMdiArea>

#include "AppFixture.h"
#include "OutbraxView.h"
#include "ResourceIds.h"
#include "RunConfiguration.h"
#include "RunConfigurationEditorIds.h"
#include "RunSession.h"

class AppRunFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(App->OpenModel(ModelPath));
        Trigger(EditorCommand(RunConfigurationEditor));
        auto* list = App->EditorFrame(RunConfigurationEditor)->findChild<QListWidget*>(Ids::Name(RunConfigurationEditorIds::Configurations));
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Baseline"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        QObject::connect(App->ChartView(), &COutbraxView::Painted, [this] { ++Paints; });
    }

    QString ResultsBase(const QString& name) const { return Folder.path() + QStringLiteral("/Results/") + name; }

    // "Run ..." in the configuration editor, with the results named name.
    void StartRun(const QString& name)
    {
        Dialogs.Files.push_back(ResultsBase(name));
        RunFromTheEditor();
        ASSERT_TRUE(WaitUntil([this] { return Run() != nullptr; }));
    }

    // "Run ..." with the configuration editor as the active window.
    void RunFromTheEditor()
    {
        App->MainWindow()->WindowArea()->setActiveSubWindow(App->EditorFrame(RunConfigurationEditor));
        App->UpdateCommands();
        Trigger(Ids::Command::Run);
    }

    CRunSession* Run() { return App->CurrentModel()->Runs().CurrentSession(); }

    CRunConfiguration& Baseline() { return *Doc().Configurations.FindByName("Baseline"); }

    // Long enough that the run is still going when the test acts on it.
    void MakeTheRunLong() { Baseline().NumberOfCyclesForRun = 100000; }

    bool WaitForEnd()
    {
        return WaitUntil([this] { return Run() && !Run()->IsRunning(); }) &&
               WaitUntil([this] { return Asked(QStringLiteral("Run completed using configuration: Baseline")); });
    }

    int Paints = 0;
};

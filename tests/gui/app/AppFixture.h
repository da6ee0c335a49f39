#pragma once
// The whole desktop program on the offscreen platform, with its settings
// emptied first, its dialogs answered by a script and a folder of its own
// holding a copy of the example model.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ChildFrm.h"
#include "EditorKinds.h"
#include "MainFrm.h"
#include "ModelDocument.h"
#include "RunControl.h"
#include "OutbraxApp.h"
#include "OutbraxDoc.h"
#include "ScriptedDialogs.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings(QStringLiteral("Outbrax"), QStringLiteral("Outbrax ")).clear();
        ModelPath = Folder.path() + QStringLiteral("/twotowns.obmf");
        std::filesystem::copy_file(OUTBRAX_SOURCE_DIR "/examples/twotowns.obmf", ModelPath.toStdString());
        StartApp();
    }

    void TearDown() override { App.reset(); }

    void StartApp()
    {
        App = std::make_unique<COutbraxApp>();
        App->Start(false);
    }

    // Ends the program as Exit does and starts it again.
    void RestartApp()
    {
        App->Exit();
        App.reset();
        StartApp();
    }

    // The command that opens the editor of the kind.
    static int EditorCommand(int kind) { return EditorKinds()[static_cast<std::size_t>(kind)].CommandId; }

    void Trigger(int id)
    {
        QAction* action = App->MainWindow()->Command(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }

    // Serves the event loop until done() or a time-out; false on time-out.
    static bool WaitUntil(const std::function<bool()>& done, int milliseconds = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > milliseconds) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static void Serve(int milliseconds = 50)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    COutbraxDoc& Doc() { return App->CurrentModel()->Doc(); }

    bool Asked(const QString& text) const
    {
        for (const QString& shown : Dialogs.Texts()) {
            if (shown.startsWith(text)) return true;
        }
        return false;
    }

    QTemporaryDir Folder;
    QString ModelPath;
    CScriptedDialogs Dialogs;
    std::unique_ptr<COutbraxApp> App;
};

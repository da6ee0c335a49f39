#pragma once
// The application: the main window, the one open model and its chart
// window, at most one editor window of each kind, the three tool dialogs,
// the settings that survive the program, and the commands that belong to
// no window in particular (New, Open, Exit, the editors, the dialogs).

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "ChildFrm.h"
#include "ColorDisplayDialog.h"
#include "EditorHost.h"
#include "EditorKinds.h"
#include "FieldReferenceDlg.h"
#include "MessageLogDlg.h"
#include "OutbraxView.h"
#include "SinePlotDialog.h"

class CComparisonWindow;
class CMainFrame;
class CModelDocument;
class QWidget;

class COutbraxApp : public QObject, public CEditorHost {
    Q_OBJECT
public:
    COutbraxApp();
    ~COutbraxApp() override;

    // Creates and shows the main window, optionally with the splash
    // picture, and opens fileToOpen when given, else reopens what was open
    // when the program last ended.
    void Start(bool splash, const QString& fileToOpen = QString());

    CMainFrame* MainWindow() const;
    // The main window's size at the start where the screen has room: room
    // for every editor window at its opening size.
    QSize FirstSize() const;
    CModelDocument* CurrentModel() const { return ModelDoc.get(); }
    COutbraxView* ChartView() const { return View; }
    CChildFrame* ModelFrame() const { return MainModelFrame; }
    CChildFrame* EditorFrame(int kind) const { return EditorFrames[static_cast<std::size_t>(kind)]; }
    QWidget* EditorPanel(int kind) const;
    CMessageLogDlg* MessageLogWindow() const { return MessageLog; }
    CColorDisplayDialog* DisplayOptionsWindow() const { return DisplayOptions; }
    CSinePlotDialog* SinePlotWindow() const { return SinePlot; }

    // Commands.
    void NewModel();
    void OpenModelCommand();
    // Opens a file as the model (the recent files and the start-up use this
    // directly); false when refused or unreadable.
    bool OpenModel(const QString& path);
    // The model window's close request; false when the model stays open.
    bool CloseModel();
    void CloseActiveWindow();
    // Ends the program after asking to save a changed model; false when
    // the user kept it open.
    bool Exit();
    void OpenEditor(int kind);
    // The message log of a path, and the display options: beside the chart,
    // and taking the keyboard only when activate is set (when the user asked
    // for them, not when a run opens them).
    void ShowMessageLog(const QString& logPath, bool activate = true);
    void ShowDisplayOptions(bool activate = true);
    void ShowSinePlot();
    // Saves the chart as a picture, at the chart window's size or another,
    // PNG or SVG as the file's type says.
    void ExportChart();
    // Saves the totals of the run or replay the chart shows as CSV, as
    // `outbrax-cli replay` prints those of its results file.
    void ExportTotals();
    // Shows the chart's legend and time axis or not, and remembers it.
    void ShowLegendAndTimeAxis(bool on);
    // Shows the chart's settings again in an open Display Options dialog.
    void RefreshDisplayOptions();
    void About();
    // Shows the field reference window, made on first use, beside the
    // other windows.
    void ShowFieldReference();
    CFieldReferenceDlg* FieldReferenceWindow() const { return FieldReference; }
    void ActivateModelWindow();

    // Settings.
    void SaveStartupState();
    void SaveClosedStartupState();
    void RestoreStartupState();
    void AddRecentFile(const QString& path);

    // Enables and checks the run commands for the run's state.
    void UpdateCommands();

    // What the editors need.
    COutbraxDoc* Model() override;
    void ShowStatus(const QString& text) override;
    bool MayChangeModel() override;
    void RunConfiguration(std::shared_ptr<CRunConfiguration> configuration) override;
    void DefinitionsChanged(DefinitionKind kind) override;

    QString WorkingPath;

protected:
    void BeginChange(COutbraxDoc& model) override;
    void EndChange(COutbraxDoc& model, const QString& description, bool changed) override;

private:
    void ConnectCommands();
    void Connect(int id, void (COutbraxApp::*command)());
    bool OneModelCheck();
    // Before the model or the program closes during a run: asks, and on
    // yes stops the run; false when the user keeps it running.
    bool StopRunBeforeClosing();
    void ConnectModel();
    void CreateModelWindow();
    void DestroyModel(bool saveStartupState);
    void CloseEditors();
    void CloseEditor(int kind);
    void FrameCloseAsked(CChildFrame* frame);
    QString EditorTitle(int kind) const;
    void UpdateTitles();
    // The chart and editor windows that are open, oldest first.
    std::vector<CChildFrame*> OpenFrames() const;
    // Puts a chart or editor window into the window area and shows it.
    void AddFrame(CChildFrame* frame);
    void FitIntoArea(CChildFrame* frame);
    void CascadeWindows();
    void TileWindows();
    void Place(const std::vector<CChildFrame*>& frames, const std::vector<QRect>& places);
    void UpdateFrameTitle();
    // Undo and Redo with the names of the steps they would take.
    void UpdateEditCommands();
    void UndoCommand();
    void RedoCommand();
    // The model changed under the open windows (undo, redo, the check
    // before a run): the editors and the chart show it again.
    void ShowModelAgain();
    // The run control says the model may have changed outside the editors.
    void RecordOutsideChanges();
    void RunCommand();
    void EnsembleCommand();
    void CompareCommand();
    // The comparison window, made when first asked for.
    CComparisonWindow* Comparison();
    void PauseCommand();
    void StopCommand();
    void SaveCommand();
    void SaveAsCommand();
    void MessageLogCommand();
    void OpenRecentFile(int index);
    void DestroyViewDialogs();
    // Where the log dialogs start: the model's results folder.
    QString ResultsFolder() const;
    void ShowToolWindow(QWidget* window, bool activate);
    void PlaceBesideChart(QWidget* window) const;
    template <class Dialog> void ReplaceChartDialog(QPointer<Dialog>& slot, bool activate);

    std::unique_ptr<CMainFrame> Frame;
    std::unique_ptr<CModelDocument> ModelDoc;
    QPointer<CChildFrame> MainModelFrame;
    QPointer<COutbraxView> View;
    QPointer<CComparisonWindow> ComparisonWindow;
    std::array<QPointer<CChildFrame>, EditorKindCount> EditorFrames{};
    int ModelsCreated = 0;
    QPointer<CMessageLogDlg> MessageLog;
    QPointer<CColorDisplayDialog> DisplayOptions;
    QPointer<CSinePlotDialog> SinePlot;
    QPointer<CFieldReferenceDlg> FieldReference;
};

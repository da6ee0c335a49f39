#pragma once
// The nine kinds of editor window, in the order their document types are
// registered: what the settings call them, the command that opens them,
// their menu text, their frame's name and size, and the stem of their title.

#include <QSize>
#include <QString>
#include <array>

struct CEditorKind {
    const char* SettingsValue;
    int CommandId;
    const char* MenuText;
    const char* FrameName;
    const char* TitleStem;
    QSize FrameSize;
};

enum EditorKindIndex {
    DiseaseEditor,
    LocationEditor,
    GroupEditor,
    AreaEditor,
    AreaLinksEditor,
    MovementCycleEditor,
    VectorEditor,
    ResponseEditor,
    RunConfigurationEditor,
    EditorKindCount
};

const std::array<CEditorKind, EditorKindCount>& EditorKinds();

// The model's chart window.
constexpr const char* MainFrameName = "CChildFrameMain";
constexpr QSize MainFrameSize(740, 430);
constexpr const char* ModelTitleStem = "Outbrax ";

#pragma once
// Dialogs answered from a script: every question, message and file dialog
// is recorded, and answered with the next scripted answer of its kind (or a
// default when the script is used up), so no test ever waits on a modal box.

#include <deque>
#include <ostream>
#include <optional>
#include <vector>

#include <QString>

#include "UserDialogs.h"

class CScriptedDialogs : public CUserDialogs {
public:
    struct Question {
        QString Text;
        DialogButtons Buttons;
        DialogIcon Icon;
        QString Details;
    };

    CScriptedDialogs() { CUserDialogs::Install(this); }
    ~CScriptedDialogs() override { CUserDialogs::Install(nullptr); }

    DialogAnswer Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon) override
    {
        return AskWithDetails(parent, text, QString(), buttons, icon);
    }

    DialogAnswer AskWithDetails(QWidget*, const QString& text, const QString& details, DialogButtons buttons,
                                DialogIcon icon) override
    {
        Questions.push_back({text, buttons, icon, details});
        if (!Answers.empty()) {
            const DialogAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        // Unscripted boxes take their first button.
        return buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel ? DialogAnswer::Yes
                                                                                          : DialogAnswer::Ok;
    }

    std::optional<QString> ChooseOpenFile(QWidget*, const CFileDialogRequest& request) override
    {
        return NextFile(request);
    }

    std::optional<QString> ChooseSaveFile(QWidget*, const CFileDialogRequest& request) override
    {
        return NextFile(request);
    }

    std::optional<QSize> ChooseImageSize(QWidget*, QSize proposed) override
    {
        ProposedSizes.push_back(proposed);
        if (Sizes.empty()) return proposed;
        const std::optional<QSize> size = Sizes.front();
        Sizes.pop_front();
        return size;
    }

    void Beep() override { ++Beeps; }

    // The texts of the boxes shown so far.
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const Question& q : Questions) texts.push_back(q.Text);
        return texts;
    }

    std::deque<DialogAnswer> Answers;
    // Answers of file dialogs in order; none stands for Cancel. When used
    // up, file dialogs are cancelled.
    std::deque<std::optional<QString>> Files;
    std::vector<Question> Questions;
    std::vector<CFileDialogRequest> FileRequests;
    // Answers of picture size dialogs in order; none stands for Cancel.
    // When used up, the size proposed is taken.
    std::deque<std::optional<QSize>> Sizes;
    std::vector<QSize> ProposedSizes;
    int Beeps = 0;

private:
    std::optional<QString> NextFile(const CFileDialogRequest& request)
    {
        FileRequests.push_back(request);
        if (Files.empty()) return std::nullopt;
        std::optional<QString> file;
        file.swap(Files.front());
        Files.pop_front();
        return file;
    }
};

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

#pragma once
// The commands every definition form shares, over one of the model's
// record lists and the form's list box of their names:
//   "New" makes a record of the typed name and selects it; a name that is
//   empty or only blanks is refused with a message, and a name taken in
//   any letter case selects that record instead of making a second one.
//   "Delete" removes the selected record without a question; when the
//   model has records but none is found for the selected entry, it says so.
//   "Apply" writes the form into the selected record; with none selected
//   it changes nothing.
// Each change goes through the host under a name that says what was done
// ("New Disease Influenza"); after it the form shows the selected record
// again, and New and Delete tell the other editors that the kind changed.

#include <QListWidget>
#include <QSignalBlocker>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "EditorHost.h"
#include "EditorLists.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

template <class List>
class CDefinitionCommands {
public:
    using Record = typename List::Pointer::element_type;

    // The kind of record as the form's user knows it.
    struct Kind {
        DefinitionKind Definitions;
        // As a change names it: "Disease", "Run Configuration".
        QString Noun;
        // What Delete says when the selected entry has no record.
        QString NotFound;
    };

    CDefinitionCommands(CEditorHost& host, QWidget* form, List COutbraxDoc::*records, Kind kind)
        : Host(host), Form(form), Records(records), What(std::move(kind))
    {
    }

    // The list box of the names and what shows the selected record (or
    // empties the form when none is selected); both are the form's.
    void Attach(QListWidget* names, std::function<void()> showSelected)
    {
        Names = names;
        ShowSelected = std::move(showSelected);
    }

    // The record of the selected entry, or none.
    std::shared_ptr<Record> Selected() const
    {
        const COutbraxDoc* doc = Host.Model();
        if (!doc || Names->selectedItems().isEmpty()) return nullptr;
        return (doc->*Records).FindByName(SelectedName().toStdString());
    }

    // The selected record for a command on it: none when the model has no
    // records, and when it has some but none for the selected entry, which
    // is said.
    std::shared_ptr<Record> RecordOfCommand() const
    {
        const COutbraxDoc* doc = Host.Model();
        if (!doc || (doc->*Records).IsEmpty()) return nullptr;
        std::shared_ptr<Record> record = Selected();
        if (!record) CUserDialogs::Current().Tell(Form, What.NotFound);
        return record;
    }

    // The text of the selected entry, empty when none is selected.
    QString SelectedName() const { return EditorLists::SelectedText(Names); }

    // Refills the list box from the model, selecting the entry named
    // selected; emits no signals.
    void FillList(const QString& selected = QString()) const
    {
        const COutbraxDoc* doc = Host.Model();
        EditorLists::FillNameList(Names, doc ? EditorLists::NamesOf(doc->*Records) : QStringList(), selected);
    }

    // Refills the list box keeping the selected entry where its record is
    // still there, and shows the selected record.
    void Reload() const
    {
        FillList(SelectedName());
        ShowSelected();
    }

    // Whether the name may name a new record; says why not when it is
    // empty or only blanks.
    bool NameGiven(const QString& name) const
    {
        if (!name.trimmed().isEmpty()) return true;
        CUserDialogs::Current().Tell(Form, "Type a name for the new " + What.Noun.toLower() + " first.");
        return false;
    }

    // Returns whether a record was made.
    bool New(const QString& name)
    {
        if (!Host.Model() || !NameGiven(name)) return false;
        if (QListWidgetItem* taken = EditorLists::FindIgnoringCase(Names, name)) {
            {
                const QSignalBlocker quiet(Names);
                Names->setCurrentItem(taken);
            }
            ShowSelected();
            return false;
        }
        const bool made = Host.ChangeModel(Describe("New", name), [&](COutbraxDoc& doc) {
            (doc.*Records).AddTail(std::make_shared<Record>(name.toStdString()));
        });
        if (!made) return false;
        FillList(name);
        ShowSelected();
        Host.DefinitionsChanged(What.Definitions);
        return true;
    }

    // Afterwards the entry named selectAfter is selected, when there is one.
    // Returns whether a record was removed.
    bool Delete(const QString& selectAfter = QString())
    {
        const std::shared_ptr<Record> doomed = RecordOfCommand();
        if (!doomed) {
            // The list may show records that are gone.
            if (Host.Model()) {
                FillList();
                ShowSelected();
            }
            return false;
        }
        const bool removed = Host.ChangeModel(Describe("Delete", doomed->Name), [&](COutbraxDoc& model) {
            (model.*Records).RemoveRecord(doomed.get());
        });
        if (!removed) return false;
        FillList(selectAfter);
        ShowSelected();
        Host.DefinitionsChanged(What.Definitions);
        return true;
    }

    // apply(record) writes the form into the record. Afterwards the form
    // shows what the record holds. Returns whether the record was changed.
    template <class Write>
    bool Apply(Write&& apply)
    {
        const std::shared_ptr<Record> record = Selected();
        if (!record) return false;
        if (!Host.ChangeModel(Describe("Apply", record->Name), [&](COutbraxDoc&) { apply(*record); })) return false;
        ShowSelected();
        return true;
    }

    // A record of this kind as a change names it: "Disease Influenza".
    QString Named(const QString& name) const { return What.Noun + ' ' + name; }
    QString Named(const std::string& name) const { return Named(QString::fromStdString(name)); }
    // The name of a change of a record of this kind: "Apply Disease Influenza".
    template <class Name>
    QString Describe(const QString& verb, const Name& name) const
    {
        return verb + ' ' + Named(name);
    }

private:
    CEditorHost& Host;
    QWidget* Form;
    List COutbraxDoc::*Records;
    Kind What;
    QListWidget* Names = nullptr;
    std::function<void()> ShowSelected;
};

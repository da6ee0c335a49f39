#pragma once
// Binds the controls of an editor form to the fields of a record, one row
// of a table per control: the control's id, the record's field and how the
// field is shown ("%d" integers, "%f" reals, the position of a drop-down
// list's entry, a check box, plain text). The table then loads a record
// into the controls, applies the controls to a record and empties them, so
// no form repeats that code field by field.
//
// The controls act as the form's text buffers: what is typed stays there
// until it is applied or the next record is loaded. Each number row has
// the limits of its field, and the table finds the first row whose text
// its field refuses, so that a form applies nothing until every field can
// hold what was typed; the text of an accepted field is then read by its
// leading number.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FieldLimit.h"
#include "FieldRefusal.h"
#include "FormControls.h"
#include "ModelText.h"

template <class R>
class CFormFields {
public:
    // Whether Clear() empties a control: some forms keep a few fields'
    // text when no record is loaded.
    enum Clearing { Cleared, Kept };

    // form: the widget whose children carry the ids.
    explicit CFormFields(QWidget* form) : Form(form) {}

    CFormFields& Integer(int id, int R::*field, const CFieldLimit& limit, Clearing clearing = Cleared)
    {
        QLineEdit* edit = FormControls::Find<QLineEdit>(Form, id);
        return Add({[edit, field](const R& r) { edit->setText(FormControls::IntegerText(r.*field)); },
                    [edit, field](R& r) { r.*field = FormControls::IntegerOf(edit->text()); },
                    ClearEdit(edit, clearing), Judge(edit, limit)});
    }

    CFormFields& Real(int id, float R::*field, const CFieldLimit& limit, Clearing clearing = Cleared)
    {
        QLineEdit* edit = FormControls::Find<QLineEdit>(Form, id);
        return Add({[edit, field](const R& r) { edit->setText(FormControls::RealText(r.*field)); },
                    [edit, field](R& r) { r.*field = FormControls::RealOf(edit->text()); },
                    ClearEdit(edit, clearing), Judge(edit, limit)});
    }

    // A real that the record keeps behind accessors: one with a limit of
    // its own, or one of an array of values.
    CFormFields& Real(int id, std::function<float(const R&)> get, std::function<void(R&, float)> set,
                      const CFieldLimit& limit, Clearing clearing = Cleared)
    {
        QLineEdit* edit = FormControls::Find<QLineEdit>(Form, id);
        return Add({[edit, get](const R& r) { edit->setText(FormControls::RealText(get(r))); },
                    [edit, set](R& r) { set(r, FormControls::RealOf(edit->text())); }, ClearEdit(edit, clearing),
                    Judge(edit, limit)});
    }

    CFormFields& Text(int id, std::string R::*field, Clearing clearing = Cleared)
    {
        QLineEdit* edit = FormControls::Find<QLineEdit>(Form, id);
        return Add({[edit, field](const R& r) { edit->setText(QString::fromStdString(r.*field)); },
                    [edit, field](R& r) { r.*field = edit->text().toStdString(); }, ClearEdit(edit, clearing)});
    }

    // The field is the position of the chosen entry, counted from 0; a
    // value outside the list shows no entry, and no entry applies as -1.
    CFormFields& ListPosition(int id, int R::*field, Clearing clearing = Cleared)
    {
        QComboBox* list = FormControls::Find<QComboBox>(Form, id);
        return Add({[list, field](const R& r) { FormControls::ChoosePosition(list, r.*field); },
                    [list, field](R& r) { r.*field = list->currentIndex(); },
                    [list, clearing] {
                        if (clearing == Cleared) FormControls::ChoosePosition(list, -1);
                    }});
    }

    CFormFields& Check(int id, bool R::*field, Clearing clearing = Cleared)
    {
        QCheckBox* box = FormControls::Find<QCheckBox>(Form, id);
        return Add({[box, field](const R& r) { FormControls::SetChecked(box, r.*field); },
                    [box, field](R& r) { r.*field = box->isChecked(); },
                    [box, clearing] {
                        if (clearing == Cleared) FormControls::SetChecked(box, false);
                    }});
    }

    // A field whose showing does not fit the rows above, with the check of
    // its text when it has one.
    CFormFields& Custom(std::function<void(const R&)> load, std::function<void(R&)> apply,
                        std::function<void()> clear = {}, std::function<std::optional<CFieldRefusal>()> judge = {})
    {
        return Add({std::move(load), std::move(apply), std::move(clear), std::move(judge)});
    }

    // The refusal of the first row, in the order of the rows, whose field
    // cannot hold its text; none when every field can be applied.
    std::optional<CFieldRefusal> FirstRefusal() const
    {
        for (const Binding& binding : Bindings) {
            if (!binding.Judge) continue;
            if (std::optional<CFieldRefusal> refusal = binding.Judge()) return refusal;
        }
        return std::nullopt;
    }

    void Load(const R& record) const
    {
        for (const Binding& binding : Bindings) binding.Load(record);
    }

    void Apply(R& record) const
    {
        for (const Binding& binding : Bindings) binding.Apply(record);
    }

    void Clear() const
    {
        for (const Binding& binding : Bindings) {
            if (binding.Clear) binding.Clear();
        }
    }

private:
    struct Binding {
        std::function<void(const R&)> Load;
        std::function<void(R&)> Apply;
        std::function<void()> Clear;
        std::function<std::optional<CFieldRefusal>()> Judge = {};
    };

    CFormFields& Add(Binding binding)
    {
        Bindings.push_back(std::move(binding));
        return *this;
    }

    static std::function<std::optional<CFieldRefusal>()> Judge(QLineEdit* edit, const CFieldLimit& limit)
    {
        return [edit, &limit] { return CFieldRefusal::Of(edit, limit); };
    }

    static std::function<void()> ClearEdit(QLineEdit* edit, Clearing clearing)
    {
        if (clearing == Kept) return {};
        return [edit] { edit->clear(); };
    }

    QWidget* Form;
    std::vector<Binding> Bindings;
};

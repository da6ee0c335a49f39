#pragma once
// The help of the editor forms: one row for every control that carries an
// id on one of the nine forms, with the label the form shows, what the
// field means in a run, its unit, the values the form takes and the key
// under which the model file stores it. The tooltips of the forms, the
// "Field Reference" window and docs/fields.md are all made from these rows,
// so the three say the same thing.
//
// A number field's label, range and key come from the limit the form checks
// it with, so the help cannot state other limits than the form applies.

#include <string>
#include <vector>

class CFieldLimit;

class CFieldReference {
public:
    struct Row {
        // The form, as an EditorKindIndex.
        int Form = 0;
        // The control's id; its object name is "id" and this number.
        int Id = 0;
        std::string Label;
        std::string Meaning;
        std::string Unit;
        // The limit of a typed number, or none.
        const CFieldLimit* Limit = nullptr;
        // What a control without a limit takes ("list entry", "checked or
        // not"); empty for buttons and read-only texts.
        std::string Values;
        // The model file's key or list tag; empty for a control that edits
        // nothing the file stores.
        std::string Key;
    };

    // Every row, form by form in the order of the editor kinds.
    static const std::vector<Row>& Rows();
    // The row of the control on the form; none when the table lacks it.
    static const Row* Find(int form, int id);

    // The form's name as its window title shows it ("Disease Definition").
    static std::string FormName(int form);
    // The values the row's control takes: its limit's range when it has one.
    static std::string RangeOf(const Row& row);
    // The text of the tooltip: the meaning, then unit, range and key.
    static std::string TipOf(const Row& row);

    // The whole table as a Markdown document, one section per form.
    static std::string Markdown();
};

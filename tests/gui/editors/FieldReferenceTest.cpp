// The field help of the editor forms: every control of the nine forms has
// its row and tooltip, the rows hold every key the model file stores for
// the forms, docs/fields.md is the table as it is now, and the reference
// window keeps the rows that hold the words searched for.

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "EditorKinds.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "FakeEditorHost.h"
#include "FieldReference.h"
#include "FieldReferenceDlg.h"
#include "ModelFileLayout.h"
#include "OutbraxDoc.h"
#include "ScriptedDialogs.h"

namespace {

const QRegularExpression IdName(QStringLiteral("^id(\\d+)$"));

// Whether the user sets a value of the model with the control (as opposed
// to a button, a label or a text the form fills in).
bool EditsAValue(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return !edit->isReadOnly();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->isCheckable();
    return qobject_cast<const QComboBox*>(control) || qobject_cast<const QSlider*>(control);
}

std::set<std::string> KeysOf(int form)
{
    std::set<std::string> keys;
    for (const CFieldReference::Row& row : CFieldReference::Rows()) {
        if (row.Form == form && !row.Key.empty()) keys.insert(row.Key);
    }
    return keys;
}

template <class R>
std::set<std::string> LayoutKeys(const CModelFieldTable<R>& table)
{
    std::set<std::string> keys;
    for (const CModelField<R>& field : table) keys.insert(field.Key);
    return keys;
}

// The names of the tags and keys in a model file ("<Name>", "<AreaItem>").
std::set<std::string> TagsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::set<std::string> tags;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("<([A-Za-z_]+)>")).globalMatch(text))
        tags.insert(match.captured(1).toStdString());
    return tags;
}

class FieldReferenceTest : public ::testing::Test {
protected:
    std::unique_ptr<CEditorPanel> Form(int kind)
    {
        return std::unique_ptr<CEditorPanel>(EditorPanels::Create(kind, Host));
    }

    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
};

} // namespace

// A control added to a form without a row of help, or a row whose id the
// form no longer has, fails here: each control named by an id has its row
// and the tooltip made from it, each control that edits a value names the
// model file key it edits, and each row finds its control.
TEST_F(FieldReferenceTest, EveryControlOfEveryFormHasItsRowAndTooltip)
{
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        SCOPED_TRACE(CFieldReference::FormName(kind));
        const std::unique_ptr<CEditorPanel> form = Form(kind);
        std::set<int> shown;
        for (QWidget* control : form->findChildren<QWidget*>(IdName)) {
            const int id = IdName.match(control->objectName()).captured(1).toInt();
            shown.insert(id);
            const CFieldReference::Row* row = CFieldReference::Find(kind, id);
            ASSERT_NE(row, nullptr) << "no help for control " << id;
            EXPECT_FALSE(control->toolTip().isEmpty()) << id;
            EXPECT_EQ(control->statusTip(), QString::fromStdString(row->Meaning)) << id;
            EXPECT_EQ(control->toolTip(), QString::fromStdString(CFieldReference::TipOf(*row))) << id;
            if (EditsAValue(control)) {
                EXPECT_FALSE(row->Key.empty()) << "no model file key for control " << id;
            }
        }
        for (const CFieldReference::Row& row : CFieldReference::Rows()) {
            if (row.Form == kind) {
                EXPECT_TRUE(shown.count(row.Id)) << "the form has no control " << row.Id;
            }
        }
    }
}

// Every key that the model file stores for the records a form edits is
// named by one of the form's rows, and every key the rows name is one that
// a model file holds: a key misspelt, or taken from the record instead of
// the file, fails.
TEST_F(FieldReferenceTest, TheRowsNameEveryKeyTheModelFileStoresForTheForms)
{
    using namespace ModelFileLayout;
    const struct {
        int Form;
        std::set<std::string> Keys;
    } forms[] = {
        {DiseaseEditor, LayoutKeys(DiseaseFields())},
        {LocationEditor, LayoutKeys(LocationFields())},
        {GroupEditor, LayoutKeys(GroupFields())},
        {AreaEditor, LayoutKeys(AreaGroupFields())},
        {VectorEditor, LayoutKeys(VectorFields())},
        {VectorEditor, LayoutKeys(VectorPlaceFields())},
        {ResponseEditor, LayoutKeys(ResponseFields())},
        {RunConfigurationEditor, LayoutKeys(ConfigurationFields())},
    };
    for (const auto& form : forms) {
        const std::set<std::string> named = KeysOf(form.Form);
        for (const std::string& key : form.Keys)
            EXPECT_TRUE(named.count(key)) << CFieldReference::FormName(form.Form) << " lacks " << key;
    }

    const std::set<std::string> stored = TagsOf(QStringLiteral(OUTBRAX_SOURCE_DIR "/examples/twotowns.obmf"));
    for (const CFieldReference::Row& row : CFieldReference::Rows()) {
        if (!row.Key.empty()) {
            EXPECT_TRUE(stored.count(row.Key)) << row.Key << " of control " << row.Id << " is no model file key";
        }
    }
}

TEST_F(FieldReferenceTest, DocsFieldsMdIsTheGeneratedTable)
{
    QFile file(QStringLiteral(OUTBRAX_SOURCE_DIR "/docs/fields.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "docs/fields.md is missing";
    const QByteArray committed = file.readAll();
    EXPECT_TRUE(committed == QByteArray::fromStdString(CFieldReference::Markdown()))
        << "docs/fields.md differs from the field reference; regenerate it with\n"
           "  cmake --build build --target fields_doc && cp build/docs/fields.md docs/fields.md";
}

// Typed into the search box, the words keep the rows that hold them all, in
// any cell and in any case.
TEST_F(FieldReferenceTest, TheReferenceWindowKeepsTheRowsHoldingEveryWord)
{
    const struct {
        const char* Search;
        int Shown;
    } cases[] = {
        {"", static_cast<int>(CFieldReference::Rows().size())},
        {"contactsbitvalues", 5},
        {"Cauchy_K_Skew", 1},
        {"  numberofcyclestodelay ", 1},
        {"LOCATION cauchy", 2},
        {"vector cauchy", 0},
        {"no such field", 0},
    };
    CFieldReferenceDlg window;
    EXPECT_FALSE(window.isModal());
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("FieldSearch"));
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("FieldTable"));
    ASSERT_NE(search, nullptr);
    ASSERT_NE(table, nullptr);
    for (const auto& c : cases) {
        search->setText(QString::fromUtf8(c.Search));
        int shown = 0;
        for (int row = 0; row < table->rowCount(); ++row) shown += table->isRowHidden(row) ? 0 : 1;
        EXPECT_EQ(shown, c.Shown) << '"' << c.Search << '"';
    }
}

#pragma once
// The run-configuration editor: creates and deletes run configurations, sets
// their run parameters and display flags, chooses the areas, vectors and
// response that take part, and starts a run of the chosen configuration.
//
// Unlike the other editors it changes the selected configuration at once:
// each check box writes its flag when clicked, each pick in a selector list
// adds an entry and "Set " writes the run parameters. Every change goes
// through the host's guarded change path, which refuses it while a run is
// going and marks the model modified otherwise.

#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"
#include "RunConfiguration.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

class CRunConfigurationPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit CRunConfigurationPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refill the matching selector list and rebuild the matching tree; the
    // vector, area and response editors call these after changing their kind.
    void ReloadVectors();
    void ReloadAreas();
    void ReloadResponses();
    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills every list, keeping the selected configuration, and shows it
    // as stored; changes nothing.
    void ReloadAll() override;

    // "Run ...": makes the selected configuration the one to run and asks
    // for the run. Nothing happens when no configuration is selected.
    void RunChosenConfiguration();

    // The name of the selected entry of the configuration list, empty when
    // none is selected.
    QString SelectedConfigurationName() const;

private:
    // A check box and the flag of the configuration that it shows.
    struct FlagBox {
        QCheckBox* Box;
        std::function<bool&(CRunConfiguration&)> Flag;
    };

    // The texts and ids of the group of one kind of entry (vectors,
    // responses or areas): its tree, remove button, picker and "Add all ".
    struct EntryGroupLayout {
        const char* Title;
        int TreeId;
        const char* RemoveText;
        int RemoveId;
        const char* PickLabel;
        int PickerId;
        // 0 when the kind has no "Add all " button.
        int AddAllId;
        // Whether a configuration holds at most one entry of the kind.
        bool OnlyOne;
        // The kind as a change names it: "Vector".
        const char* Noun;
    };

    QWidget* BuildConfigurationGroup();
    QWidget* BuildParameterGroup();
    QWidget* BuildDisplayGroup();
    QWidget* BuildVectorGroup();
    QWidget* BuildResponseGroup();
    QWidget* BuildAreaGroup();
    template <class Item, class Records>
    QWidget* BuildEntryGroup(const EntryGroupLayout& layout, Records COutbraxDoc::*records,
                             std::list<Item> CRunConfiguration::*items, QTreeWidget*& tree, QComboBox*& picker,
                             void (CRunConfigurationPanel::*rebuild)());
    QCheckBox* AddFlagBox(const QString& label, int id, std::function<bool&(CRunConfiguration&)> flag);

    COutbraxDoc* Doc() const;
    // Drops the entries of the selected configuration that name deleted
    // definitions (the configuration's own rules say which), as a change of
    // the model.
    void DropEntriesNotShown();

    // Drops the entries not shown and shows the selected configuration.
    void LoadConfiguration();
    // Shows the selected configuration as it is, or an empty form.
    void ShowSelected();
    void ShowConfiguration(CRunConfiguration& configuration);
    void ShowNoConfiguration();

    void DeleteConfiguration();
    void SetParameters();
    void WriteFlag(const FlagBox& flag);

    template <class Item, class Records>
    void AddPicked(const QString& picked, const Records& records, std::list<Item> CRunConfiguration::*items,
                   const EntryGroupLayout& layout);
    template <class Item, class Records>
    void AddAll(const Records& records, std::list<Item> CRunConfiguration::*items, const QString& noun);
    template <class Item>
    void RemoveSelected(const QTreeWidget* tree, std::list<Item> CRunConfiguration::*items, const QString& noun);
    // The name of a change of the selected configuration: "Set Show on
    // panel of Run Configuration Base", "Add Area South to Run Configuration Base".
    QString Describe(const QString& what, const char* preposition) const;

    // Empties the tree and, for the selected configuration, adds an item
    // for the definition of every entry that names one. Changes nothing.
    template <class Item, class Records, class Record>
    void RebuildTree(QTreeWidget* tree, std::list<Item> CRunConfiguration::*items, Records COutbraxDoc::*records,
                     void (*addItem)(QTreeWidget*, const Record&));
    void BuildVectorTree();
    void BuildResponseTree();
    void BuildAreaTree();

    QLineEdit* NewName = nullptr;
    QListWidget* Configurations = nullptr;
    // The number of cycles, the cycles per day and the display interval.
    CFormFields<CRunConfiguration> Parameters{this};
    std::vector<FlagBox> Flags;
    QTreeWidget* VectorTree = nullptr;
    QTreeWidget* ResponseTree = nullptr;
    QTreeWidget* AreaTree = nullptr;
    QComboBox* VectorPicker = nullptr;
    QComboBox* ResponsePicker = nullptr;
    QComboBox* AreaPicker = nullptr;
    CDefinitionCommands<CRunConfigurationList> Commands{Host,
                                                        this,
                                                        &COutbraxDoc::Configurations,
                                                        {DefinitionKind::Configurations, "Run Configuration",
                                                         "Selected Configuration not found internally"}};
};

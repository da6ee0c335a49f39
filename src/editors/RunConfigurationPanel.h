#pragma once
// The run-configuration editor: creates and deletes run configurations, sets
// their run parameters and display flags, chooses the areas, vectors and
// response that take part, and starts a run of the chosen configuration.
//
// Unlike the other editors it changes the selected configuration at once:
// each check box writes its flag when clicked, each pick in a selector list
// adds an entry and "Set " writes the run parameters. Every such change
// marks the model as modified, and none is made while the host says the
// model may not be changed.

#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "EditorPanel.h"

class COutbraxDoc;
class CRunConfiguration;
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
        const char* TreeId;
        const char* RemoveText;
        const char* RemoveId;
        const char* PickLabel;
        const char* PickerId;
        // None when the kind has no "Add all " button.
        const char* AddAllId;
        // Whether a configuration holds at most one entry of the kind.
        bool OnlyOne;
    };

    // What becomes of a configuration's entries whose definitions are gone
    // when its tree is built.
    enum class StaleEntries {
        // Kept while the model has definitions of the kind; all dropped once it has none.
        DropAllWhenNoneLeft,
        // Dropped when the model has definitions of the kind but none of that name.
        DropUnknown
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
    QCheckBox* AddFlagBox(const QString& label, const char* id, std::function<bool&(CRunConfiguration&)> flag);
    void FillConfigurationList(const QString& selected = QString());

    COutbraxDoc* Doc() const;
    // The configuration of the selected entry, or none.
    std::shared_ptr<CRunConfiguration> SelectedConfiguration() const;
    // The same, but none also when the host says the model may not change now.
    std::shared_ptr<CRunConfiguration> ConfigurationToChange() const;

    void LoadConfiguration();
    void ShowConfiguration(CRunConfiguration& configuration);
    void ShowNoConfiguration();

    void NewConfiguration();
    void DeleteConfiguration();
    void SetParameters();
    void WriteFlag(const FlagBox& flag);

    template <class Item, class Records>
    void AddPicked(const QString& picked, const Records& records, std::list<Item> CRunConfiguration::*items,
                   bool onlyOne);
    template <class Item, class Records>
    void AddAll(const Records& records, std::list<Item> CRunConfiguration::*items);
    template <class Item>
    void RemoveSelected(const QTreeWidget* tree, std::list<Item> CRunConfiguration::*items);

    // Empties the tree and, for the selected configuration, drops its stale
    // entries by the rule and adds an item for the definition of every other.
    template <class Item, class Records, class Record>
    void RebuildTree(QTreeWidget* tree, std::list<Item> CRunConfiguration::*items, Records COutbraxDoc::*records,
                     StaleEntries rule, void (*addItem)(QTreeWidget*, const Record&));
    void BuildVectorTree();
    void BuildResponseTree();
    void BuildAreaTree();

    QLineEdit* NewName = nullptr;
    QListWidget* Configurations = nullptr;
    QLineEdit* CyclesForRun = nullptr;
    QLineEdit* CyclesPerDay = nullptr;
    QLineEdit* DisplayInterval = nullptr;
    std::vector<FlagBox> Flags;
    QTreeWidget* VectorTree = nullptr;
    QTreeWidget* ResponseTree = nullptr;
    QTreeWidget* AreaTree = nullptr;
    QComboBox* VectorPicker = nullptr;
    QComboBox* ResponsePicker = nullptr;
    QComboBox* AreaPicker = nullptr;
};

#pragma once

#include "core/samples/Import.h"
#include "core/text/Language.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QTableWidget;

// The fields of a table in the data entry panel, each chosen as values,
// groups or not used, with the groups to draw and what the import will make
// of them. Shown only while the memo holds such a table (TableFields).
class TTableChooser : public QWidget
{
    Q_OBJECT

public:
    explicit TTableChooser(QWidget* Parent = nullptr);

    // The table of Lines, its choice preset, or hidden when Lines are no
    // such table. The same fields as before keep their choice.
    void ShowTable(const std::vector<std::string>& Lines);
    bool HasTable() const { return !Shown.Fields.empty(); }
    const Core::TTable& Table() const { return Shown; }
    void Retranslate();

signals:
    // The choice changed: what the import makes of it, and whether it can.
    void Changed();

private:
    void Fill();
    void ShowChoice();

    Core::TTable Shown;
    QLabel* Title;
    QTableWidget* FieldTable;
    QLabel* GroupsTitle;
    QListWidget* GroupList;
    QLabel* ChoiceText;
};

/*
 * Lets the user choose what each field of a table is used as and which groups are drawn, keeping
 * the choice in Shown. New lines, a new role or a new language rebuild the widgets from Shown
 * through Fill, while ticking a group changes the choice alone. Each of these paths ends in
 * ShowChoice, which puts the choice into words and emits Changed.
 */
#include "app/TableChooser.h"

#include "document/Menus.h"
#include "reports/TableChoiceText.h"
#include "widgets/framework/Application.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Core;

namespace
{

// A combo box's index is cast straight to TFieldRole and back, so a new role needs its label at
// the matching place here.
constexpr TLabel RoleLabels[] = {TLabel::Value, TLabel::Group, TLabel::Unused}; // in TFieldRole's order

QString Label(TLabel Label) { return QString::fromUtf8(LabelText(Label, TApplication::Language())); }

} // namespace

TTableChooser::TTableChooser(QWidget* Parent)
    : QWidget(Parent), Title(new QLabel(this)), FieldTable(new QTableWidget(this)), GroupsTitle(new QLabel(this)),
      GroupList(new QListWidget(this)), ChoiceText(new QLabel(this))
{
    setObjectName(QStringLiteral("TableChooser"));
    FieldTable->setObjectName(QStringLiteral("FieldTable"));
    GroupList->setObjectName(QStringLiteral("GroupList"));
    ChoiceText->setObjectName(QStringLiteral("ChoiceText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FieldTable->setColumnCount(2);
    FieldTable->horizontalHeader()->hide();
    FieldTable->verticalHeader()->hide();
    FieldTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FieldTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FieldTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FieldTable->setSelectionMode(QAbstractItemView::NoSelection);
    GroupList->setFlow(QListView::LeftToRight);
    GroupList->setWrapping(true);
    GroupList->setMaximumHeight(64);
    ChoiceText->setWordWrap(true);
    ChoiceText->setTextFormat(Qt::PlainText);
    for (QWidget* part :
         {static_cast<QWidget*>(Title), static_cast<QWidget*>(FieldTable), static_cast<QWidget*>(GroupsTitle),
          static_cast<QWidget*>(GroupList), static_cast<QWidget*>(ChoiceText)})
        layout->addWidget(part);
    // A fifth group ticked is taken back: four columns.
    connect(GroupList, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
        const std::string group = Item->text().toStdString();
        TickGroup(Shown.Choice, group, Item->checkState() == Qt::Checked);
        // TickGroup may leave the group out of the choice; the list's tick then has to follow the
        // choice, not the click.
        if (std::find(Shown.Choice.Groups.begin(), Shown.Choice.Groups.end(), group) == Shown.Choice.Groups.end())
        {
            // Unticking emits itemChanged too, which would run this handler again from within
            // itself.
            const QSignalBlocker blocked(GroupList);
            Item->setCheckState(Qt::Unchecked);
        }
        ShowChoice();
    });
    hide();
}

void TTableChooser::ShowTable(const std::vector<std::string>& Lines)
{
    // Read comes first, as both HasTable and Fill look at what it leaves in Shown.
    Shown.Read(Lines);
    setVisible(HasTable());
    Fill();
}

void TTableChooser::Retranslate()
{
    Title->setText(Label(TLabel::Fields));
    GroupsTitle->setText(Label(TLabel::Groups));
    Fill();
}

void TTableChooser::Fill()
{
    FieldTable->setRowCount(int(Shown.Fields.size()));
    for (std::size_t field = 0; field < Shown.Fields.size(); ++field)
    {
        const QString name = QString::fromStdString(Shown.Fields[field].Name);
        // The number is filled in before the name, so a name that itself contains %1 is shown as
        // it is.
        FieldTable->setItem(int(field), 0, new QTableWidgetItem(QStringLiteral("%1. %2").arg(field + 1).arg(name)));
        auto* roles = new QComboBox;
        roles->setAccessibleName(name);
        for (TLabel role : RoleLabels)
            roles->addItem(Label(role));
        roles->setCurrentIndex(int(Shown.Choice.Roles[field]));
        // activated comes only from the user's choice, not from setCurrentIndex. The field's index
        // is captured by value, since the loop has moved on when the handler runs.
        connect(roles, &QComboBox::activated, this, [this, field](int Role) {
            ChooseRole(Shown.Choice, Shown.Fields, field, TFieldRole(Role));
            // Rebuilds the whole panel, this combo box included, so nothing after it may use the
            // box.
            Fill();
        });
        FieldTable->setCellWidget(int(field), 1, roles);
    }
    const std::vector<std::string> groups = Shown.OfferedGroups();
    // Building the items emits itemChanged for them, which would alter the choice while the list
    // is half filled. The block lasts to the end of Fill but covers GroupList alone, so Changed
    // still goes out.
    const QSignalBlocker blocked(GroupList);
    GroupList->clear();
    for (const std::string& name : groups)
    {
        auto* item = new QListWidgetItem(QString::fromStdString(name), GroupList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const std::vector<std::string>& ticked = Shown.Choice.Groups;
        item->setCheckState(std::find(ticked.begin(), ticked.end(), name) != ticked.end() ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
    GroupsTitle->setVisible(!groups.empty());
    GroupList->setVisible(!groups.empty());
    ShowChoice();
}

void TTableChooser::ShowChoice()
{
    ChoiceText->setText(QString::fromStdString(TableChoiceText(Shown.Fields, Shown.Choice, TApplication::Language())));
    // Also emitted when only the language changed, so a receiver can't take it as proof of a
    // different choice.
    emit Changed();
}

#include "KxCPropGrid.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QSignalBlocker>

#include "KxCPropDelegate.h"
#include "params/KxCColor.h"

namespace KxGui {

using OrvaneImage::KxCClassDesc;
using OrvaneImage::KxCPropDesc;
using OrvaneImage::KxEnumPropKind;

namespace {

// The one root of the grid's property tree; paths in rows are relative to it.
constexpr const char* kRoot = "Object";

bool is_Text_Edited(KxEnumPropKind kind)
{
    return kind != KxEnumPropKind::Bool && kind != KxEnumPropKind::Color && kind != KxEnumPropKind::Object;
}

} // namespace

const KxCPropDesc* Row_Prop(const QModelIndex& index)
{
    const QModelIndex value = index.siblingAtColumn(1);
    return reinterpret_cast<const KxCPropDesc*>(value.data(KxCPropGrid::Prop_Role).value<quintptr>());
}

KxCPropGrid::KxCPropGrid(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setAlternatingRowColors(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new KxCPropDelegate(this));
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 140);
    connect(this, &QTreeWidget::itemChanged, this, &KxCPropGrid::Store);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &KxCPropGrid::Edit_Color);
}

void KxCPropGrid::Bind(const KxCClassDesc& desc, void* object)
{
    const bool same_class = mp_Desc == &desc;
    mp_Desc = &desc;
    mp_Object = object;
    m_Tree.Add_Root(kRoot, desc, object);
    if (same_class) Refresh();
    else Build();
}

void KxCPropGrid::Unbind()
{
    mp_Desc = nullptr;
    mp_Object = nullptr;
    m_Rows.clear();
    clear();
}

void KxCPropGrid::Build()
{
    // Making rows is no edit.
    const QSignalBlocker quiet(this);
    m_Rows.clear();
    clear();
    Add_Props(invisibleRootItem(), *mp_Desc, QString(), true);
    sortItems(0, Qt::AscendingOrder);
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setExpanded(true);
    Refresh();
}

void KxCPropGrid::Add_Props(QTreeWidgetItem* parent, const KxCClassDesc& desc, const QString& prefix,
                            bool by_category)
{
    for (const KxCPropDesc& p : desc.Props) {
        if (p.Hidden) continue;
        QTreeWidgetItem* owner = by_category ? Category_Row(p.Category) : parent;
        const QString path = prefix + QString::fromStdString(p.Name);
        QTreeWidgetItem* row = Add_Row(owner, p, path);
        if (p.Child) Add_Props(row, *p.Child, path + ".", false);
    }
}

QTreeWidgetItem* KxCPropGrid::Category_Row(const std::string& category)
{
    const QString name = category.empty() ? Misc_Category : QString::fromStdString(category);
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == name) return topLevelItem(i);
    auto* row = new QTreeWidgetItem(this, {name});
    row->setFirstColumnSpanned(true);
    row->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    row->setFont(0, bold);
    return row;
}

QTreeWidgetItem* KxCPropGrid::Add_Row(QTreeWidgetItem* parent, const KxCPropDesc& prop, const QString& path)
{
    auto* row = new QTreeWidgetItem(parent, {QString::fromStdString(prop.Name)});
    row->setData(1, Prop_Role, QVariant::fromValue(reinterpret_cast<quintptr>(&prop)));
    row->setData(1, Path_Role, path);
    row->setToolTip(0, QString::fromStdString(prop.Type_Name));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!prop.Read_Only && is_Text_Edited(prop.Kind)) flags |= Qt::ItemIsEditable;
    if (!prop.Read_Only && prop.Kind == KxEnumPropKind::Bool) flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);
    if (prop.Read_Only) row->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    m_Rows.push_back(row);
    return row;
}

std::string KxCPropGrid::Tree_Path(const QTreeWidgetItem* row) const
{
    return std::string(kRoot) + "." + row->data(1, Path_Role).toString().toStdString();
}

void KxCPropGrid::Refresh()
{
    const QSignalBlocker quiet(this);
    for (QTreeWidgetItem* row : m_Rows) Show_Value(row);
}

void KxCPropGrid::Show_Value(QTreeWidgetItem* row)
{
    const KxCPropDesc& prop = *Row_Prop(indexFromItem(row));
    std::string text;
    m_Tree.Get(Tree_Path(row), text);
    row->setText(1, QString::fromStdString(text));
    if (prop.Kind == KxEnumPropKind::Bool)
        row->setCheckState(1, text == "true" ? Qt::Checked : Qt::Unchecked);
    OrvaneImage::KxCColor c;
    if (prop.Kind == KxEnumPropKind::Color && OrvaneImage::KxCColor::Parse(text, c))
        row->setData(1, Qt::DecorationRole, QColor(c.r, c.g, c.b));
}

void KxCPropGrid::Store(QTreeWidgetItem* row, int column)
{
    const KxCPropDesc* prop = Row_Prop(indexFromItem(row));
    if (column != 1 || !prop || prop->Read_Only) return;
    const QString text = prop->Kind == KxEnumPropKind::Bool
                             ? QString(row->checkState(1) == Qt::Checked ? "true" : "false")
                             : row->text(1);
    const OrvaneImage::KxCPropResult result = m_Tree.Set(Tree_Path(row), text.toStdString());
    {
        // A tool tip is no edit either.
        const QSignalBlocker quiet(this);
        row->setToolTip(1, QString::fromStdString(result.Error));
    }
    // Setters clamp and derive other values: show what was stored, everywhere.
    Refresh();
    if (result) emit Property_Changed();
}

void KxCPropGrid::Edit_Color(QTreeWidgetItem* row, int column)
{
    const KxCPropDesc* prop = Row_Prop(indexFromItem(row));
    if (column != 1 || !prop || prop->Read_Only || prop->Kind != KxEnumPropKind::Color) return;
    OrvaneImage::KxCColor c;
    OrvaneImage::KxCColor::Parse(row->text(1).toStdString(), c);
    const QColor chosen = QColorDialog::getColor(QColor(c.r, c.g, c.b, c.a), this, QString::fromStdString(prop->Name),
                                                 QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid()) return;
    row->setText(1, QString("%1,%2,%3,%4").arg(chosen.red()).arg(chosen.green()).arg(chosen.blue()).arg(chosen.alpha()));
}

QTreeWidgetItem* KxCPropGrid::Row(const QString& path) const
{
    for (QTreeWidgetItem* row : m_Rows)
        if (row->data(1, Path_Role).toString() == path) return row;
    return nullptr;
}

} // namespace KxGui

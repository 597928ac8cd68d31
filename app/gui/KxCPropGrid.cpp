/*
 * Shows one object's properties as a two-column tree and writes edits back through a property tree
 * rooted at that object. Bind records the descriptor and object, then either builds rows (new
 * class) or rereads values (same class). Build walks the descriptor recursively, grouping
 * top-level properties under category rows and keeping each row's descriptor pointer and dotted
 * path in its value column. Edits reach Store through itemChanged; Store sets the value by path,
 * and Refresh then rereads every row with signals blocked, so showing a value never counts as an
 * edit. Rows hold raw descriptor pointers, so the descriptors must outlive the rows.
 */
#include "KxCPropGrid.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QSignalBlocker>

#include "KxCPropDelegate.h"
#include "params/KxCColor.h"
#include "params/KxParamText.h"

namespace KxGui {

using OrvaneImage::KxCClassDesc;
using OrvaneImage::KxCPropDesc;
using OrvaneImage::KxEnumPropKind;

namespace {

// The one root of the grid's property tree; paths in rows are relative to it.
constexpr const char* kRoot = "Object";

bool is_Text_Edited(KxEnumPropKind kind)
{
    // Bool rows use a check box, Color rows the colour dialog, and Object rows only group
    // children, so none of them get a text editor.
    return kind != KxEnumPropKind::Bool && kind != KxEnumPropKind::Color && kind != KxEnumPropKind::Object;
}

bool is_Editable(const KxCPropDesc& prop) { return !prop.Read_Only && prop.Kind != KxEnumPropKind::Object; }

// A setter may change other values (a difficulty fills its preset): storing the values again
// a few times brings them all back.
constexpr int kRestore_Passes = 4;

// Room beside a label: the item's margins and the expand arrow's gap.
constexpr int kLabel_Margin = 16;

} // namespace

const KxCPropDesc* Row_Prop(const QModelIndex& index)
{
    // The index may be in either column: the descriptor is kept only on column 1, and category
    // rows hold none there, so the empty value turns into a null pointer.
    const QModelIndex value = index.siblingAtColumn(1);
    return reinterpret_cast<const KxCPropDesc*>(value.data(KxCPropGrid::Prop_Role).value<quintptr>());
}

KxCPropGrid::KxCPropGrid(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({"Setting", "Value"});
    setAlternatingRowColors(true);
    setUniformRowHeights(true);
    // Editors open on a single click as well as on a double click or key press; the delegate still
    // gives read-only rows no editor.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new KxCPropDelegate(this));
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setSectionsMovable(false);
    // itemChanged fires for text, check state, tool tip and decoration changes alike, which is why
    // every update made by the grid itself runs under a QSignalBlocker.
    connect(this, &QTreeWidget::itemChanged, this, &KxCPropGrid::Store);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &KxCPropGrid::Edit_Color);
}

void KxCPropGrid::Bind(const KxCClassDesc& desc, void* object, std::shared_ptr<void> defaults)
{
    // The comparison must come before mp_Desc is overwritten: the same descriptor address means
    // the existing rows still match.
    const bool same_class = mp_Desc == &desc;
    mp_Desc = &desc;
    mp_Object = object;
    m_Tree.Add_Root(kRoot, desc, object);
    mp_Defaults = std::move(defaults);
    // Without a defaults object, mp_Defaults is null and Tool_Tip leaves out the default fact.
    if (mp_Defaults) m_Defaults.Add_Root(kRoot, desc, mp_Defaults.get());
    if (same_class) Refresh();
    else Build();
}

void KxCPropGrid::Unbind()
{
    mp_Desc = nullptr;
    mp_Object = nullptr;
    // The row list is emptied before clear() deletes the items, so no pointer to a deleted row
    // remains.
    m_Rows.clear();
    clear();
}

void KxCPropGrid::Build()
{
    // Making rows is no edit.
    const QSignalBlocker quiet(this);
    m_Rows.clear();
    clear();
    // The top call starts with an empty path prefix and groups by category; nested levels hang
    // under their owner row.
    Add_Props(invisibleRootItem(), *mp_Desc, QString(), true);
    // Sorting reorders the children at every level by label, not just the categories.
    sortItems(0, Qt::AscendingOrder);
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setExpanded(true);
    // The width is set only when rows are built, so rebinding an object of the same class keeps a
    // label column the user resized.
    header()->resizeSection(0, Label_Width());
    Refresh();
}

int KxCPropGrid::Label_Width() const
{
    int widest = 0;
    for (QTreeWidgetItem* row : m_Rows) {
        int depth = 1;
        // depth counts the row and each ancestor: a property under a category row has depth 2, so
        // with an indentation of 20 it needs 40 pixels before its text.
        for (const QTreeWidgetItem* up = row->parent(); up; up = up->parent()) ++depth;
        widest = std::max(widest, depth * indentation() + fontMetrics().horizontalAdvance(row->text(0)));
    }
    return widest + kLabel_Margin;
}

QString KxCPropGrid::Tool_Tip(const KxCPropDesc& prop, const QString& path) const
{
    QString tip = "<b>" + QString::fromStdString(prop.Label).toHtmlEscaped() + "</b>";
    if (!prop.Help.empty()) tip += "<br>" + QString::fromStdString(prop.Help).toHtmlEscaped();
    QStringList facts;
    if (prop.Kind == KxEnumPropKind::Enum) {
        QStringList choices;
        for (const std::string& c : prop.Choices) choices << QString::fromStdString(c);
        facts << "one of " + choices.join(", ");
    }
    if (const std::string bounds = OrvaneImage::Bounds_Text(prop.Lowest, prop.Highest); !bounds.empty())
        facts << QString::fromStdString(bounds);
    std::string standard;
    // Defaults are read from the defaults tree by the same rooted path; read-only and object rows
    // show none.
    if (mp_Defaults && is_Editable(prop) && m_Defaults.Get(std::string(kRoot) + "." + path.toStdString(), standard))
        facts << "default " + QString::fromStdString(standard);
    if (prop.Read_Only) facts << "shown only";
    // Each fact is escaped after joining, so a choice or bound containing < or & shows as typed.
    if (!facts.isEmpty()) tip += "<br><i>" + facts.join("; ").toHtmlEscaped() + "</i>";
    return tip + "<br><small>" + path.toHtmlEscaped() + "</small>";
}

void KxCPropGrid::Add_Props(QTreeWidgetItem* parent, const KxCClassDesc& desc, const QString& prefix,
                            bool by_category)
{
    for (const KxCPropDesc& p : desc.Props) {
        if (p.Hidden) continue;
        // Only the top level is grouped; a nested object's properties stay under that object's
        // row.
        QTreeWidgetItem* owner = by_category ? Category_Row(p.Category) : parent;
        const QString path = prefix + QString::fromStdString(p.Name);
        QTreeWidgetItem* row = Add_Row(owner, p, path);
        // Nested paths extend with a dot, so Sample and then Importance give the prefix
        // Sample.Importance. for their children.
        if (p.Child) Add_Props(row, *p.Child, path + ".", false);
    }
}

QTreeWidgetItem* KxCPropGrid::Category_Row(const std::string& category)
{
    // A property with an empty category goes under Misc, shared by all such properties.
    const QString name = category.empty() ? Misc_Category : QString::fromStdString(category);
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == name) return topLevelItem(i);
    auto* row = new QTreeWidgetItem(this, {name});
    row->setFirstColumnSpanned(true);
    // Enabled only: category rows cannot be selected, edited or checked.
    row->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    row->setFont(0, bold);
    return row;
}

QTreeWidgetItem* KxCPropGrid::Add_Row(QTreeWidgetItem* parent, const KxCPropDesc& prop, const QString& path)
{
    auto* row = new QTreeWidgetItem(parent, {QString::fromStdString(prop.Label)});
    // The descriptor's address is stored as an integer; it points into desc.Props, which must stay
    // in place while the rows exist.
    row->setData(1, Prop_Role, QVariant::fromValue(reinterpret_cast<quintptr>(&prop)));
    row->setData(1, Path_Role, path);
    const QString tip = Tool_Tip(prop, path);
    row->setToolTip(0, tip);
    row->setToolTip(1, tip);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!prop.Read_Only && is_Text_Edited(prop.Kind)) flags |= Qt::ItemIsEditable;
    if (!prop.Read_Only && prop.Kind == KxEnumPropKind::Bool) flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);
    // Read-only values are drawn in the palette's disabled text colour.
    if (prop.Read_Only) row->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    m_Rows.push_back(row);
    return row;
}

std::string KxCPropGrid::Tree_Path(const QTreeWidgetItem* row) const
{
    // Path_Role has no root, so it is added here: Sample.Importance.Density becomes
    // Object.Sample.Importance.Density.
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
    // A swatch is set only when the text parses as a colour.
    if (prop.Kind == KxEnumPropKind::Color && OrvaneImage::KxCColor::Parse(text, c))
        row->setData(1, Qt::DecorationRole, QColor(c.r, c.g, c.b));
}

void KxCPropGrid::Store(QTreeWidgetItem* row, int column)
{
    const KxCPropDesc* prop = Row_Prop(indexFromItem(row));
    // Changes in column 0 and on category rows also arrive here and are ignored.
    if (column != 1 || !prop || prop->Read_Only) return;
    // A bool row carries its value in the check state, not the text, so the text to store is built
    // as true or false.
    const QString text = prop->Kind == KxEnumPropKind::Bool
                             ? QString(row->checkState(1) == Qt::Checked ? "true" : "false")
                             : row->text(1);
    const OrvaneImage::KxCPropResult result = m_Tree.Set(Tree_Path(row), text.toStdString());
    {
        // A tool tip is no edit either: a refused value's reason comes first.
        const QSignalBlocker quiet(this);
        const QString tip = Tool_Tip(*prop, row->data(1, Path_Role).toString());
        // When the setter refuses the value, its reason is put above the usual tip.
        row->setToolTip(1, result ? tip : QString::fromStdString(result.Error).toHtmlEscaped() + "<hr>" + tip);
    }
    // Setters clamp and derive other values: show what was stored, everywhere.
    Refresh();
    // The signal is sent only when the setter accepted the value.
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
    // A cancelled dialog returns an invalid colour and leaves the row as it was.
    if (!chosen.isValid()) return;
    // This setText is not blocked, so it fires itemChanged and Store sets the value as r,g,b,a
    // text, for example 255,128,0,255.
    row->setText(1, QString("%1,%2,%3,%4").arg(chosen.red()).arg(chosen.green()).arg(chosen.blue()).arg(chosen.alpha()));
}

KxCPropGrid::KxCValues KxCPropGrid::Editable_Values() const
{
    KxCValues values;
    for (QTreeWidgetItem* row : m_Rows) {
        const KxCPropDesc& prop = *Row_Prop(indexFromItem(row));
        // Read-only and object rows are skipped, so Restore never tries to set them.
        if (!is_Editable(prop)) continue;
        std::string text;
        m_Tree.Get(Tree_Path(row), text);
        // The paths include the root, so Restore can pass them straight to the tree.
        values.emplace_back(Tree_Path(row), text);
    }
    return values;
}

void KxCPropGrid::Restore(const KxCValues& values)
{
    bool changed = false;
    // Each pass stores the values that differ from the object; the loop stops after the first pass
    // that stores nothing. For example, if a preset setter overwrites a density restored earlier,
    // the next pass stores the density again. After four passes it stops even if setters keep
    // undoing each other.
    for (int pass = 0; pass < kRestore_Passes; ++pass) {
        bool stored = false;
        for (const auto& [path, text] : values) {
            std::string now;
            // A value counts only when it can be read, differs and its setter accepts it, so
            // refused values do not keep the loop going.
            if (m_Tree.Get(path, now) && now != text && m_Tree.Set(path, text)) stored = true;
        }
        if (!stored) break;
        changed = true;
    }
    Refresh();
    if (changed) emit Property_Changed();
}

QTreeWidgetItem* KxCPropGrid::Row(const QString& path) const
{
    // A linear search; paths here have no root prefix, unlike Tree_Path.
    for (QTreeWidgetItem* row : m_Rows)
        if (row->data(1, Path_Role).toString() == path) return row;
    return nullptr;
}

} // namespace KxGui

#pragma once
// The inspector's property grid: the rows of one parameter or property object,
// built from its class descriptor (params/KxCPropDesc.h), so one grid serves
// every class. Each row shows the property's label; its tool tip says what the
// value does, the numbers it takes, its default and its code name. Top-level
// properties are grouped by category, every level is sorted by label, nested
// objects expand, hidden properties are left out and read-only ones are shown
// greyed. The label column is as wide as the longest label and can be resized.
// Values are written through the descriptor's setters, so clamping and other
// side effects apply, and read back after each edit.
#include <QTreeWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "params/KxCPropTable.h"

namespace KxGui {

class KxCPropGrid : public QTreeWidget {
    Q_OBJECT
public:
    /// Data roles of a value row's second column: its property descriptor and its dotted path.
    static constexpr int Prop_Role = Qt::UserRole + 1;
    static constexpr int Path_Role = Qt::UserRole + 2;
    /// The category of properties declared without one.
    static constexpr const char* Misc_Category = "Misc";

    explicit KxCPropGrid(QWidget* parent = nullptr);

    /// A value of the object by its path in the grid's tree, as text.
    using KxCValues = std::vector<std::pair<std::string, std::string>>;

    /// Shows object, of the class desc describes; defaults, when given, is an object of that class
    /// as a new one starts, whose values the tool tips give as the defaults. Rows are built anew
    /// only for another class; for the same class the values are read again and the expanded
    /// rows stay expanded.
    void Bind(const OrvaneImage::KxCClassDesc& desc, void* object, std::shared_ptr<void> defaults = nullptr);
    /// Shows nothing.
    void Unbind();
    const OrvaneImage::KxCClassDesc* Desc() const { return mp_Desc; }
    void* Object() const { return mp_Object; }

    /// Reads every shown value again.
    void Refresh();
    /// Every value the grid can edit.
    KxCValues Editable_Values() const;
    /// Stores values again, each through its setter, until the object holds them all (a setter
    /// may change others, as a difficulty fills its preset); sends Property_Changed when a value
    /// changed.
    void Restore(const KxCValues& values);
    /// The width the label column needs to show every label whole.
    int Label_Width() const;
    /// The row of a property path relative to the object ("Sample.Importance.Density"), or null.
    QTreeWidgetItem* Row(const QString& path) const;

signals:
    /// A value was stored (the object's own or one of a nested object).
    void Property_Changed();

private:
    void Build();
    QString Tool_Tip(const OrvaneImage::KxCPropDesc& prop, const QString& path) const;
    void Add_Props(QTreeWidgetItem* parent, const OrvaneImage::KxCClassDesc& desc, const QString& prefix,
                   bool by_category);
    QTreeWidgetItem* Category_Row(const std::string& category);
    QTreeWidgetItem* Add_Row(QTreeWidgetItem* parent, const OrvaneImage::KxCPropDesc& prop, const QString& path);
    void Show_Value(QTreeWidgetItem* row);
    void Store(QTreeWidgetItem* row, int column);
    void Edit_Color(QTreeWidgetItem* row, int column);
    std::string Tree_Path(const QTreeWidgetItem* row) const;

    OrvaneImage::KxCPropTree m_Tree;
    OrvaneImage::KxCPropTree m_Defaults; ///< over the defaults object, when there is one
    std::shared_ptr<void> mp_Defaults;
    const OrvaneImage::KxCClassDesc* mp_Desc = nullptr;
    void* mp_Object = nullptr;
    std::vector<QTreeWidgetItem*> m_Rows; ///< every property row, in building order
};

/// The descriptor a value row of the grid stands for, or null for category and other rows.
const OrvaneImage::KxCPropDesc* Row_Prop(const QModelIndex& index);

} // namespace KxGui

#pragma once
// The inspector's property grid: the rows of one parameter or property object,
// built from its class descriptor (params/KxCPropDesc.h), so one grid serves
// every class. Top-level properties are grouped by category, every level is
// sorted by name, nested objects expand, hidden properties are left out and
// read-only ones are shown greyed. Values are written through the descriptor's
// setters, so clamping and other side effects apply, and read back after each edit.
#include <QTreeWidget>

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

    /// Shows object, of the class desc describes. Rows are built anew only for another class;
    /// for the same class the values are read again and the expanded rows stay expanded.
    void Bind(const OrvaneImage::KxCClassDesc& desc, void* object);
    /// Shows nothing.
    void Unbind();
    const OrvaneImage::KxCClassDesc* Desc() const { return mp_Desc; }
    void* Object() const { return mp_Object; }

    /// Reads every shown value again.
    void Refresh();
    /// The row of a property path relative to the object ("Sample.Importance.Density"), or null.
    QTreeWidgetItem* Row(const QString& path) const;

signals:
    /// A value was stored (the object's own or one of a nested object).
    void Property_Changed();

private:
    void Build();
    void Add_Props(QTreeWidgetItem* parent, const OrvaneImage::KxCClassDesc& desc, const QString& prefix,
                   bool by_category);
    QTreeWidgetItem* Category_Row(const std::string& category);
    QTreeWidgetItem* Add_Row(QTreeWidgetItem* parent, const OrvaneImage::KxCPropDesc& prop, const QString& path);
    void Show_Value(QTreeWidgetItem* row);
    void Store(QTreeWidgetItem* row, int column);
    void Edit_Color(QTreeWidgetItem* row, int column);
    std::string Tree_Path(const QTreeWidgetItem* row) const;

    OrvaneImage::KxCPropTree m_Tree;
    const OrvaneImage::KxCClassDesc* mp_Desc = nullptr;
    void* mp_Object = nullptr;
    std::vector<QTreeWidgetItem*> m_Rows; ///< every property row, in building order
};

/// The descriptor a value row of the grid stands for, or null for category and other rows.
const OrvaneImage::KxCPropDesc* Row_Prop(const QModelIndex& index);

} // namespace KxGui

#pragma once
// The editors of the property grid's value column, one per kind of value: a
// spin box over the value type's range for numbers, a list of the value names
// for enumerations, a line of text for ranges and strings. Check boxes and
// the colour dialog are the grid's own (KxCPropGrid).
#include <QStyledItemDelegate>

namespace KxGui {

class KxCPropDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// The editor of an editable value row's second column; null elsewhere.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// Loads the row's text into the editor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    /// Writes the editor's value back as the row's text, which the grid then stores.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace KxGui

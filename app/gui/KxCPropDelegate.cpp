/*
 * Creates the value-column editors for the property grid and moves text between them and the
 * model. createEditor picks an editor from the row's property kind, found through Row_Prop;
 * setEditorData loads the row's display text into it; setModelData writes the editor's text back
 * in the edit role, and the grid then stores it through its property tree. Floating-point values
 * use a spin box that formats and parses with the parameter text functions, so they read the same
 * in the grid and in the files.
 */
#include "KxCPropDelegate.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

#include "KxCPropGrid.h"
#include "params/KxParamText.h"

namespace KxGui {

using OrvaneImage::KxCPropDesc;
using OrvaneImage::KxEnumPropKind;

namespace {

/// A spin box for floating-point values that shows them as the parameter files
/// write them (the shortest form with the type's digits, 0.0002 rather than 0.000200)
/// and steps by a tenth of the value's leading digit, within the property's bounds.
template <class N>
class KxCNumberSpin : public QDoubleSpinBox {
public:
    KxCNumberSpin(QWidget* parent, const KxCPropDesc& prop) : QDoubleSpinBox(parent)
    {
        // The most digits a double needs, so the spin box never rounds a value before
        // textFromValue formats it.
        setDecimals(std::numeric_limits<double>::max_digits10);
        const double most = std::numeric_limits<N>::max();
        // The property's bounds, clipped to what N can hold: for float, a property bound beyond
        // the float maximum becomes that maximum.
        setRange(std::max(prop.Lowest, -most), std::min(prop.Highest, most));
        setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    }
    QString textFromValue(double value) const override
    {
        // Casting to N first gives a float its own shortest form rather than the longer form of
        // the same value as a double.
        return QString::fromStdString(OrvaneImage::Format_Number(static_cast<N>(value)));
    }
    double valueFromText(const QString& text) const override
    {
        N value{};
        OrvaneImage::Parse_Number(text.toStdString(), value);
        return value;
    }
    QValidator::State validate(QString& text, int&) const override
    {
        N value{};
        // Unparsable text is Intermediate rather than Invalid, so partial input such as a lone
        // minus sign can still be typed on the way to a number.
        return OrvaneImage::Parse_Number(text.toStdString(), value) ? QValidator::Acceptable
                                                                    : QValidator::Intermediate;
    }
};

/// A spin box for whole numbers from minimum, within the property's bounds.
QSpinBox* Int_Spin(QWidget* parent, const KxCPropDesc& prop, int minimum)
{
    auto* spin = new QSpinBox(parent);
    const double most = std::numeric_limits<int>::max();
    // Bounds are rounded inward to whole numbers: a Lowest of 0.5 gives 1 and a Highest of 9.7
    // gives 9. A minimum of 0 keeps unsigned rows non-negative, and Highest is capped at the int
    // maximum before the cast.
    spin->setRange(static_cast<int>(std::ceil(std::max<double>(prop.Lowest, minimum))),
                   static_cast<int>(std::floor(std::min(prop.Highest, most))));
    return spin;
}

} // namespace

QWidget* KxCPropDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const KxCPropDesc* prop = Row_Prop(index);
    // Only the value column of an editable property row gets an editor; category rows have no
    // descriptor, so they get none.
    if (index.column() != 1 || !prop || prop->Read_Only) return nullptr;
    switch (prop->Kind) {
    case KxEnumPropKind::Int: return Int_Spin(parent, *prop, std::numeric_limits<int>::min());
    case KxEnumPropKind::Unsigned: return Int_Spin(parent, *prop, 0);
    case KxEnumPropKind::Float: return new KxCNumberSpin<float>(parent, *prop);
    case KxEnumPropKind::Double: return new KxCNumberSpin<double>(parent, *prop);
    case KxEnumPropKind::Enum: {
        auto* box = new QComboBox(parent);
        for (const std::string& name : prop->Choices) box->addItem(QString::fromStdString(name));
        return box;
    }
    case KxEnumPropKind::Range:
    // Ranges are edited as free text; the setter checks the text when the grid stores it.
    case KxEnumPropKind::String: return new QLineEdit(parent);
    default: return nullptr;
    }
}

void KxCPropDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // valueFromText is virtual, so a number spin parses the grid's text with the same format it
    // writes.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) spin->setValue(spin->valueFromText(text));
    else if (auto* spin = qobject_cast<QSpinBox*>(editor)) spin->setValue(text.toInt());
    else if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(text);
}

void KxCPropDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    // Spin boxes give back their displayed text rather than value(), so the stored text is the
    // formatted form the setter parses.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) text = spin->text();
    else if (auto* box = qobject_cast<QComboBox*>(editor)) text = box->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor)) text = line->text();
    model->setData(index, text, Qt::EditRole);
}

} // namespace KxGui

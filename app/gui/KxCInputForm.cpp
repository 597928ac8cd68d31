#include "KxCInputForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "KxCPropGrid.h"

namespace KxGui {

namespace {

QPushButton* Button(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumSize(74, 32);
    button->setAutoDefault(false);
    return button;
}

} // namespace

KxCInputForm::KxCInputForm(QWidget* owner) : QDialog(owner, Qt::Tool), mp_Grid(new KxCPropGrid(this))
{
    setWindowTitle("Input Form");
    // Edits take effect as they are made; the buttons only put the inspector away.
    QPushButton* ok = Button("OK", this);
    QPushButton* cancel = Button("Cancel", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addSpacing(16);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(mp_Grid, 1);
    layout->addLayout(buttons);
    resize(272, 333);
    connect(mp_Grid, &KxCPropGrid::Property_Changed, this,
            [this] { emit Property_Changed(*mp_Grid->Desc(), mp_Grid->Object()); });
}

void KxCInputForm::set_Selected_Object(const OrvaneImage::KxCClassDesc& desc, void* object)
{
    mp_Grid->Bind(desc, object);
}

void KxCInputForm::Clear_Selected_Object() { mp_Grid->Unbind(); }

void KxCInputForm::set_Caption(const QString& caption)
{
    m_Caption = caption;
    if (testAttribute(Qt::WA_Resized)) Show_Title();
}

void KxCInputForm::Show_Title()
{
    setWindowTitle(QString("(%1,%2)-%3").arg(width()).arg(height()).arg(m_Caption));
}

void KxCInputForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Show_Title();
}

void KxCInputForm::closeEvent(QCloseEvent* event)
{
    if (!m_Static) return QDialog::closeEvent(event);
    event->ignore();
    hide();
}

} // namespace KxGui

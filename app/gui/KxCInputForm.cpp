/*
 * Builds the inspector dialog around a KxCPropGrid and keeps a snapshot of the bound object's
 * editable values for Cancel. set_Selected_Object binds the grid and takes the snapshot, grid
 * edits are sent on as Property_Changed with the grid's class and object, and reject writes the
 * snapshot back before it hides the form.
 */
#include "KxCInputForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace KxGui {

namespace {

QPushButton* Button(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMinimumSize(74, 32);
    // With autoDefault off, neither button becomes the dialog's default when it has focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

KxCInputForm::KxCInputForm(QWidget* owner) : QDialog(owner, Qt::Tool), mp_Grid(new KxCPropGrid(this))
{
    setWindowTitle("Input Form");
    // Edits take effect as they are made; OK keeps them, Cancel puts the first values back.
    QPushButton* ok = Button("OK", this);
    ok->setToolTip("Keep the values and put the inspector away");
    QPushButton* cancel = Button("Cancel", this);
    cancel->setToolTip("Put back the values the inspector was opened with");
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
    // Desc and Object are read when the signal fires, so the signal follows whichever object is
    // bound at that moment.
    connect(mp_Grid, &KxCPropGrid::Property_Changed, this,
            [this] { emit Property_Changed(*mp_Grid->Desc(), mp_Grid->Object()); });
}

void KxCInputForm::set_Selected_Object(const OrvaneImage::KxCClassDesc& desc, void* object,
                                       std::shared_ptr<void> defaults)
{
    mp_Grid->Bind(desc, object, std::move(defaults));
    // The snapshot is taken right after binding, so it holds the values from before any edit.
    m_Opened_With = mp_Grid->Editable_Values();
}

void KxCInputForm::Clear_Selected_Object()
{
    mp_Grid->Unbind();
    // Emptying the snapshot stops a later Cancel from restoring values of an object no longer
    // shown.
    m_Opened_With.clear();
}

void KxCInputForm::set_Caption(const QString& caption) { setWindowTitle(caption); }

void KxCInputForm::reject()
{
    // With no object bound there is nothing to put back, and the form still hides.
    if (mp_Grid->Object()) mp_Grid->Restore(m_Opened_With);
    QDialog::reject();
}

void KxCInputForm::closeEvent(QCloseEvent* event)
{
    if (!m_Static) return QDialog::closeEvent(event);
    // Ignoring the close keeps the window alive; it is only hidden.
    event->ignore();
    hide();
}

} // namespace KxGui

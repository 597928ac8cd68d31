#pragma once
// An inspector: a tool window with a property grid over one parameter or
// property object and OK and Cancel buttons. Edits take effect as they are made;
// OK (or closing the window) keeps them, Cancel (or Escape) puts back the values
// the inspector was opened with. Its title is its caption. A Static inspector only
// hides when closed, so the window lives on and is shown again by its command.
#include <QDialog>

#include <memory>

#include "KxCPropGrid.h"
#include "params/KxCPropDesc.h"

namespace KxGui {

class KxCInputForm : public QDialog {
    Q_OBJECT
public:
    explicit KxCInputForm(QWidget* owner);

    /// The grid `InputPropGrid`.
    KxCPropGrid* InputPropGrid() const { return mp_Grid; }
    /// Shows object, of the class desc describes (defaults as for KxCPropGrid::Bind), and keeps
    /// its values for Cancel.
    void set_Selected_Object(const OrvaneImage::KxCClassDesc& desc, void* object,
                             std::shared_ptr<void> defaults = nullptr);
    /// Shows no object.
    void Clear_Selected_Object();
    /// Sets the caption, which is the title.
    void set_Caption(const QString& caption);
    /// A static form only hides when closed.
    void set_Static(bool on) { m_Static = on; }

    /// Cancel: the values the inspector was opened with go back into the object; the form hides.
    void reject() override;

signals:
    /// A value of the shown object changed, also one of a nested object: the top-level
    /// object and its class.
    void Property_Changed(const OrvaneImage::KxCClassDesc& type, void* object);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    KxCPropGrid* mp_Grid;
    KxCPropGrid::KxCValues m_Opened_With;
    bool m_Static = false;
};

} // namespace KxGui

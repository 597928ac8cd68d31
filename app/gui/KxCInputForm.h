#pragma once
// An inspector: a tool window with a property grid over one parameter or
// property object and OK and Cancel buttons. Its title reads
// "(width,height)-Caption" once it has a size; a Static inspector only hides
// when closed, so the window lives on and is shown again by its command.
#include <QDialog>

#include "params/KxCPropDesc.h"

namespace KxGui {

class KxCPropGrid;

class KxCInputForm : public QDialog {
    Q_OBJECT
public:
    explicit KxCInputForm(QWidget* owner);

    /// The grid `InputPropGrid`.
    KxCPropGrid* InputPropGrid() const { return mp_Grid; }
    /// Shows object, of the class desc describes, in the grid.
    void set_Selected_Object(const OrvaneImage::KxCClassDesc& desc, void* object);
    /// Shows no object.
    void Clear_Selected_Object();
    /// Sets the caption; a sized form shows it in its title at once.
    void set_Caption(const QString& caption);
    /// A static form only hides when closed.
    void set_Static(bool on) { m_Static = on; }

signals:
    /// A value of the shown object changed, also one of a nested object: the top-level
    /// object and its class.
    void Property_Changed(const OrvaneImage::KxCClassDesc& type, void* object);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Show_Title();

    KxCPropGrid* mp_Grid;
    QString m_Caption;
    bool m_Static = false;
};

} // namespace KxGui

// The inspector's property grid, over the real parameter and property sets: rows from the
// descriptors, categories and order, marks, editors, and edits through the setters.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include <limits>

#include "KxCPropGrid.h"
#include "params/KxCAppParam.h"
#include "params/KxCAppProp.h"
#include "params/KxCMeshParam.h"
#include "params/KxCMeshProp.h"
#include "params/KxCSummaryParams.h"
#include "gui_tests.h"

namespace gui_test {

namespace {

using KxGui::KxCPropGrid;
using namespace OrvaneImage;

/// Every value of object as the property tree lists them.
template <class T>
QStringList Values(T& object)
{
    // Adds object under the root "Object" and lists every row as "path=value". Comparing two such
    // lists finds any value that changed.
    KxCPropTree tree;
    tree.Add_Root("Object", object);
    QStringList values;
    for (const KxCPropRow& row : tree.List()) values << QString::fromStdString(row.Path + "=" + row.Value);
    return values;
}

/// The texts of item's children, in order.
QStringList Child_Texts(QTreeWidgetItem* item)
{
    QStringList texts;
    // Reads column 0 of each direct child, in tree order.
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
}

// The top-level rows are the children of the invisible root.
QStringList Top_Texts(const KxCPropGrid& grid) { return Child_Texts(grid.invisibleRootItem()); }

/// The model index of a row's column.
QModelIndex Index(KxCPropGrid& grid, QTreeWidgetItem* row, int column)
{
    // Makes row the current item at column and returns that index. As a side effect, this changes
    // the grid's current item.
    grid.setCurrentItem(row, column);
    return grid.currentIndex();
}

} // namespace

// Every test builds its own grid and objects, so no grid state carries over between tests.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void showing_an_object_changes_none_of_its_values();
    void categories_and_labels_are_sorted();
    void hidden_properties_are_left_out();
    void read_only_values_have_no_editor();
    void editors_follow_the_value_kind_data();
    void editors_follow_the_value_kind();
    void bounded_numbers_get_their_range();
    void an_editor_writes_its_value_data();
    void an_editor_writes_its_value();
    void an_edit_goes_through_the_setter();
    void a_bad_value_changes_nothing();
    void a_check_box_edits_a_switch();
    void another_object_of_the_class_keeps_the_rows();
    void rows_show_plain_words_and_what_a_value_takes();
    void the_label_column_shows_every_label_whole();
    void restore_brings_back_values_a_preset_overwrote();
};

void GridTest::showing_an_object_changes_none_of_its_values()
{
    KxCMeshParam mesh_param;
    KxCMeshProp mesh_prop;
    KxCAppParam app_param;
    KxCAppProp app_prop;
    KxCAnimeProp anime_prop;
    KxCOIParam oi_param;
    KxCPropGrid grid;
    // Binds each object through its own class's descriptor. decay_t removes the reference so that
    // Describe gets the plain class.
    const auto check = [&grid](auto& object) {
        const QStringList before = Values(object);
        grid.Bind(Describe<std::decay_t<decltype(object)>>(), &object);
        QCOMPARE(Values(object), before);
    };
    check(mesh_param);
    check(mesh_prop);
    check(app_param);
    check(app_prop);
    check(anime_prop);
    check(oi_param);
}

void GridTest::categories_and_labels_are_sorted()
{
    KxCMeshProp prop;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshProp>(), &prop);
    // Categories are sorted by name.
    QCOMPARE(Top_Texts(grid), QStringList({"Container - Decal", "Container - Decal Grid", "Container - Window Grid",
                                           "Mesh Info", "Render Options", "Sample Mask", "Select Options"}));
    // Top-level item 3 is "Mesh Info", and its labels are sorted as well.
    QCOMPARE(Child_Texts(grid.topLevelItem(3)), QStringList({"Edges", "Faces", "File", "Name", "Vertices"}));
    // A nested object expands into its own properties, sorted by label, without categories.
    QCOMPARE(Child_Texts(grid.Row("Render_Color")),
             QStringList({"Line colour", "Opacity", "Point colour", "Surface colour"}));
    // The nested object's own row shows "Color Info" in the value column, not an editable value.
    QCOMPARE(grid.Row("Render_Color")->text(1), QString("Color Info"));
}

void GridTest::hidden_properties_are_left_out()
{
    KxCAppParam param;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCAppParam>(), &param);
    // Row returns null when a path has no row, so the hidden Cur_Prob has none while Base_Prob is
    // there.
    QVERIFY(grid.Row("StampGrid.Base_Prob"));
    QVERIFY(!grid.Row("StampGrid.Cur_Prob"));
}

void GridTest::read_only_values_have_no_editor()
{
    KxCMeshProp prop;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshProp>(), &prop);
    for (const char* path : {"Name", "Vertex_Number"}) {
        QTreeWidgetItem* row = grid.Row(path);
        // A read-only row is neither flagged as editable nor given an editor by the delegate.
        QVERIFY(!(row->flags() & Qt::ItemIsEditable));
        QVERIFY(!grid.itemDelegate()->createEditor(&grid, {}, Index(grid, row, 1)));
    }
}

void GridTest::editors_follow_the_value_kind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("minimum");
    // The minimum column gives the range of the value's type: int's lowest value, 0 for unsigned,
    // and minus the largest float.
    const double float_max = std::numeric_limits<float>::max();
    QTest::newRow("int") << "WindowGrid_Cntr.Layer" << 1 << "QSpinBox" << double(std::numeric_limits<int>::min());
    QTest::newRow("unsigned") << "Render_Color.Alpha" << 1 << "QSpinBox" << 0.0;
    QTest::newRow("float") << "Render_Mode.Line_Width" << 1 << "QDoubleSpinBox" << -float_max;
    QTest::newRow("enum") << "Render_Mode.Render_Mode" << 1 << "QComboBox" << 0.0;
    // An empty editor name means the delegate must make no editor: for switches, colours, nested
    // objects, and the label column.
    QTest::newRow("bool") << "Render_Mode.Light" << 1 << "" << 0.0;
    QTest::newRow("colour") << "Render_Color.Mesh_Color" << 1 << "" << 0.0;
    QTest::newRow("nested object") << "Render_Color" << 1 << "" << 0.0;
    QTest::newRow("property name") << "Select_Mode" << 0 << "" << 0.0;
}

void GridTest::editors_follow_the_value_kind()
{
    QFETCH(QString, path);
    QFETCH(int, column);
    QFETCH(QString, editor);
    QFETCH(double, minimum);
    KxCMeshProp prop;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshProp>(), &prop);
    QWidget* made = grid.itemDelegate()->createEditor(&grid, {}, Index(grid, grid.Row(path), column));
    // An editor is made exactly when the row names one.
    QCOMPARE(made != nullptr, !editor.isEmpty());
    if (!made) return;
    // The class is checked by name through the meta-object.
    QVERIFY(made->inherits(qPrintable(editor)));
    // A combo box lists the enum's values, and its fifth item is Add_Point.
    if (auto* box = qobject_cast<QComboBox*>(made)) QCOMPARE(box->itemText(4), QString("Add_Point"));
    if (auto* spin = qobject_cast<QSpinBox*>(made)) QCOMPARE(double(spin->minimum()), minimum);
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(made)) QCOMPARE(spin->minimum(), minimum);
}

void GridTest::bounded_numbers_get_their_range()
{
    KxCMeshParam param;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshParam>(), &param);
    auto editor = [&grid](const QString& path) {
        return grid.itemDelegate()->createEditor(&grid, {}, Index(grid, grid.Row(path), 1));
    };
    // The descriptors bound these editors to 1..12 and 0.1..20, not to the full range of their
    // types.
    auto* layers = qobject_cast<QSpinBox*>(editor("DecalGrid.Multi_Resolution.Layer"));
    QVERIFY(layers);
    QCOMPARE(layers->minimum(), 1);
    QCOMPARE(layers->maximum(), 12);
    auto* radius = qobject_cast<QDoubleSpinBox*>(editor("Decal.Radius_Ratio"));
    QVERIFY(radius);
    QCOMPARE(radius->minimum(), 0.1);
    QCOMPARE(radius->maximum(), 20.0);
}

void GridTest::an_editor_writes_its_value_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::newRow("int") << "Sample.Importance.Density" << "100" << "85";
    QTest::newRow("double") << "DecalGrid.Filter.Area_Ratio" << "0.0002" << "0.0005";
    // A range is shown and typed as "minimum,maximum".
    QTest::newRow("range") << "Decal.Jitter_Range" << "0,0.4" << "0.1,0.3";
}

// The way a user edits: the editor is loaded with the shown text, changed, and written back.
void GridTest::an_editor_writes_its_value()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    KxCMeshParam param;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshParam>(), &param);
    const QModelIndex index = Index(grid, grid.Row(path), 1);
    QAbstractItemDelegate* delegate = grid.itemDelegate();
    std::unique_ptr<QWidget> editor(delegate->createEditor(&grid, {}, index));
    delegate->setEditorData(editor.get(), index);
    auto* spin = qobject_cast<QAbstractSpinBox*>(editor.get());
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    // The editor must first show the grid's text for the row.
    QCOMPARE(spin ? spin->text() : line->text(), shown);
    // The value is typed in the way each kind of editor takes it: an int, a double parsed as the
    // spin box parses text, or plain text.
    if (auto* ints = qobject_cast<QSpinBox*>(editor.get())) ints->setValue(typed.toInt());
    else if (auto* doubles = qobject_cast<QDoubleSpinBox*>(editor.get())) doubles->setValue(doubles->valueFromText(typed));
    else line->setText(typed);
    // setModelData writes the editor's value back through the grid into param.
    delegate->setModelData(editor.get(), grid.model(), index);
    KxCPropTree tree;
    tree.Add_Root("M", param);
    std::string stored;
    // Reading through a separate property tree shows what the object now stores, not what the grid
    // displays.
    QVERIFY(tree.Get("M." + path.toStdString(), stored));
    QCOMPARE(QString::fromStdString(stored), typed);
}

void GridTest::an_edit_goes_through_the_setter()
{
    KxCMeshParam param;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshParam>(), &param);
    QSignalSpy changed(&grid, &KxCPropGrid::Property_Changed);
    // Setting the edit role on the value column sends the text through the property's setter.
    grid.Row("Sample.Random.Vertex_Ratio")->setData(1, Qt::EditRole, "0.2");
    QCOMPARE(param.Sample().Random().Vertex_Ratio(), 0.2);
    // Cur_Ratio is not edited directly. Its row still shows the new value, because the grid
    // refreshes derived rows after an edit.
    QCOMPARE(grid.Row("Sample.Random.Cur_Ratio")->text(1), QString("0.2"));
    grid.Row("Sample.Random.Density")->setData(1, Qt::EditRole, "50");
    QCOMPARE(grid.Row("Sample.Random.Cur_Ratio")->text(1), QString("0.1")); // derived by the setter, shown again
    // Each of the two edits emits one Property_Changed.
    QCOMPARE(changed.count(), 2);
}

void GridTest::a_bad_value_changes_nothing()
{
    KxCMeshParam param;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshParam>(), &param);
    QSignalSpy changed(&grid, &KxCPropGrid::Property_Changed);
    QTreeWidgetItem* row = grid.Row("Decal.Jitter_Range");
    // A semicolon is not a range separator, so the setter rejects the text.
    row->setData(1, Qt::EditRole, "0.1;0.2");
    QCOMPARE(param.Decal().Jitter_Range().Maximum(), 0.4);
    // On a rejected value, the row shows the stored text again, the tooltip gives the reason, and
    // no signal is sent.
    QCOMPARE(row->text(1), QString("0,0.4"));
    QVERIFY(row->toolTip(1).contains("expected a range"));
    QCOMPARE(changed.count(), 0);
}

void GridTest::a_check_box_edits_a_switch()
{
    KxCAppProp prop;
    KxCPropGrid grid;
    grid.Bind(Describe<KxCAppProp>(), &prop);
    QSignalSpy changed(&grid, &KxCPropGrid::Property_Changed);
    // A switch is edited through its check state in the value column, which then reads "true".
    grid.Row("See_Through")->setCheckState(1, Qt::Checked);
    QVERIFY(prop.See_Through());
    QCOMPARE(grid.Row("See_Through")->text(1), QString("true"));
    QCOMPARE(changed.count(), 1);
}

void GridTest::another_object_of_the_class_keeps_the_rows()
{
    KxCMeshParam first, second;
    // The second object differs only in density (42), so the rows can be told apart by their
    // value.
    second.Sample().Importance().set_Density(42);
    KxCPropGrid grid;
    grid.Bind(Describe<KxCMeshParam>(), &first);
    QTreeWidgetItem* row = grid.Row("Sample.Importance.Density");
    grid.Row("Sample")->setExpanded(true);
    grid.Bind(Describe<KxCMeshParam>(), &second);
    // Binding another object of the same class keeps the same row items and their expansion, and
    // only the values are refreshed.
    QCOMPARE(grid.Row("Sample.Importance.Density"), row);
    QVERIFY(grid.Row("Sample")->isExpanded());
    QCOMPARE(row->text(1), QString("42"));
    // Unbind removes every row.
    grid.Unbind();
    QVERIFY(!grid.Row("Sample.Importance.Density") && grid.topLevelItemCount() == 0);
}

void GridTest::rows_show_plain_words_and_what_a_value_takes()
{
    KxCOIParam param;
    param.set_Splat_Size(7);
    KxCPropGrid grid;
    // The third argument is an object with default values. The tooltip's "default 4" comes from
    // it, not from the bound object's 7.
    grid.Bind(Describe<KxCOIParam>(), &param, std::make_shared<KxCOIParam>());
    QTreeWidgetItem* size = grid.Row("Splat_Size");
    QCOMPARE(size->text(0), QString("Splat size"));
    for (const char* part : {"The radius of a splat", "1 .. 20", "default 4", "Splat_Size"})
        QVERIFY2(size->toolTip(0).contains(part), qPrintable(size->toolTip(0)));
    // The value column repeats the label column's tooltip.
    QCOMPARE(size->toolTip(1), size->toolTip(0));
    const QString mode = grid.Row("Render_Mode")->toolTip(0);
    QVERIFY2(mode.contains("one of Develop, Orvane, Scene") && mode.contains("default Scene"), qPrintable(mode));
    // Read-only values say so and name no default.
    KxCMeshProp prop;
    grid.Bind(Describe<KxCMeshProp>(), &prop, std::make_shared<KxCMeshProp>());
    QCOMPARE(grid.Row("Decal_Cntr")->text(0), QString("Splats"));
    const QString vertices = grid.Row("Vertex_Number")->toolTip(0);
    // A read-only row's tooltip says "shown only" and names no default.
    QVERIFY2(vertices.contains("shown only") && !vertices.contains("default"), qPrintable(vertices));
}

void GridTest::the_label_column_shows_every_label_whole()
{
    KxCMeshProp mesh_prop;
    KxCMeshParam mesh_param;
    KxCOIParam oi_param;
    KxCPropGrid grid;
    // A narrow grid, 280 pixels wide, tests that labels fit even without room to spare.
    grid.resize(280, 360);
    const auto check = [&grid](auto& object) {
        grid.Bind(Describe<std::decay_t<decltype(object)>>(), &object);
        grid.expandAll();
        QCOMPARE(grid.header()->sectionResizeMode(0), QHeaderView::Interactive);
        const int column = grid.header()->sectionSize(0);
        for (QTreeWidgetItemIterator it(&grid); *it; ++it) {
            if ((*it)->isFirstColumnSpanned()) continue; // a category spans the grid
            // Depth counts the row and each of its ancestors. For example, a row two levels below
            // a category, with an indentation of 20 and a label 100 pixels wide, needs 3×20 + 100
            // = 160 pixels.
            int depth = 1;
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
            const int needed = depth * grid.indentation() + grid.fontMetrics().horizontalAdvance((*it)->text(0));
            QVERIFY2(needed < column, qPrintable((*it)->text(0)));
        }
    };
    check(mesh_prop);
    check(mesh_param);
    check(oi_param);
}

void GridTest::restore_brings_back_values_a_preset_overwrote()
{
    KxCOIParam param;
    // Density 90 differs from the preset values, so restoring it can be told apart from a preset.
    param.set_Density(90);
    KxCPropGrid grid;
    grid.Bind(Describe<KxCOIParam>(), &param);
    // The snapshot of editable values is taken when the object is opened.
    const KxCPropGrid::KxCValues opened = grid.Editable_Values();
    QSignalSpy changed(&grid, &KxCPropGrid::Property_Changed);
    // Choosing Hard applies its preset, which sets the density to 70.
    grid.Row("Difficulty")->setData(1, Qt::EditRole, "Hard");
    QCOMPARE(param.Density(), 70);
    // Restore puts back both the difficulty and the density 90. Two signals are counted across the
    // edit and the restore.
    grid.Restore(opened);
    QCOMPARE(param.Difficulty(), KxEnumDifficulty::Easy);
    QCOMPARE(param.Density(), 90); // not the Easy preset's 100
    QCOMPARE(grid.Row("Density")->text(1), QString("90"));
    QCOMPARE(changed.count(), 2);
    // When the values already match, Restore changes nothing and sends no signal.
    grid.Restore(opened); // nothing to put back
    QCOMPARE(changed.count(), 2);
}

// The suite is run under the name "grid".
std::unique_ptr<QObject> Make_Grid_Test() { return std::make_unique<GridTest>(); }

} // namespace gui_test

#include "test_prop_grid.moc"

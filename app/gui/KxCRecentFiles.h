#pragma once
// The "Open &Recent" menu: the models and animation descriptions opened last, newest first,
// kept between runs.
#include <QObject>
#include <QStringList>

class QMenu;
class QSettings;

namespace KxGui {

class KxCRecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int Max_Files = 8;

    /// Keeps menu filled with the list.
    explicit KxCRecentFiles(QMenu* menu);

    /// Puts file first (once); the oldest beyond Max_Files drops out.
    void Add(const QString& file);
    /// Reads the list from settings, or writes it there.
    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

signals:
    /// The user chose file from the menu.
    void Open_Requested(const QString& file);

private:
    void Fill_Menu();

    QMenu* mp_Menu;
    QStringList m_Files;
};

} // namespace KxGui

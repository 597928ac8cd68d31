/*
 * Keeps a list of recently used files, newest first, and rebuilds the given menu from it after
 * every change. Each entry's action sends Open_Requested with its full path. Load and Save keep
 * the list in QSettings under files/recent, and the list never holds more than Max_Files paths.
 */
#include "KxCRecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace KxGui {

KxCRecentFiles::KxCRecentFiles(QMenu* menu) : QObject(menu), mp_Menu(menu) { Fill_Menu(); }

void KxCRecentFiles::Add(const QString& file)
{
    // Absolute paths make one file reached by different relative names a single entry; removing it
    // before prepending moves an existing entry to the top.
    const QString path = QFileInfo(file).absoluteFilePath();
    m_Files.removeAll(path);
    m_Files.prepend(path);
    while (m_Files.size() > Max_Files) m_Files.removeLast();
    Fill_Menu();
}

void KxCRecentFiles::Fill_Menu()
{
    mp_Menu->clear();
    for (int i = 0; i < m_Files.size(); ++i) {
        const QString file = m_Files[i];
        // The ampersand makes the number a mnemonic, so the third entry reads &3 followed by the
        // file name.
        QAction* a = mp_Menu->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        a->setToolTip(QDir::toNativeSeparators(file));
        connect(a, &QAction::triggered, this, [this, file] { emit Open_Requested(file); });
    }
    mp_Menu->addSeparator();
    QAction* clear = mp_Menu->addAction("&Clear List");
    clear->setEnabled(!m_Files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        m_Files.clear();
        Fill_Menu();
    });
    // The menu is enabled even when the list is empty, so Clear List shows, greyed.
    mp_Menu->setEnabled(true);
}

void KxCRecentFiles::Load(QSettings& settings)
{
    // Saved lists longer than Max_Files are trimmed from the oldest end.
    m_Files = settings.value("files/recent").toStringList();
    while (m_Files.size() > Max_Files) m_Files.removeLast();
    Fill_Menu();
}

void KxCRecentFiles::Save(QSettings& settings) const { settings.setValue("files/recent", m_Files); }

} // namespace KxGui

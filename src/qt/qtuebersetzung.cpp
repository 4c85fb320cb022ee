#include "qt/qtuebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sudlino {

QString qtUebersetzungsordner() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool deutscheQtTexte() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Only the texts: numbers keep "." as the program writes them, whatever the locale.
    bool geladen = false;
    // qtbase holds the dialogs; qtmultimedia the sound's messages.
    for (const char* modul : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(app);
        if (t->load(QLocale(QLocale::German, QLocale::Germany), QString::fromLatin1(modul), QStringLiteral("_"),
                    qtUebersetzungsordner())) {
            QCoreApplication::installTranslator(t);
            geladen = geladen || QString::fromLatin1(modul) == QLatin1String("qtbase");
        } else {
            delete t;
        }
    }
    return geladen;
}

}  // namespace sudlino

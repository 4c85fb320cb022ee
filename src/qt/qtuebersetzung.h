#pragma once
// Qt's own texts (file and print dialogs, the buttons of message boxes) in German, from
// Qt's translations (Debian: qt6-translations-l10n). The program speaks German whatever
// the desktop's language, so its dialogs do too.
#include <QString>

namespace sudlino {

// Installs the translators on the running application; false when Qt's German
// translation is not installed (the dialogs then stay English).
bool deutscheQtTexte();

// The folder Qt's translations are read from.
QString qtUebersetzungsordner();

}  // namespace sudlino

/*
 * Turns a file request of the logic into a modal QFileDialog and returns the chosen path, or
 * nothing when the user cancels. The filter string is translated to Qt's form first, and the path
 * passes through mitStandardendung() on its way out.
 */
#include "qt/qtdateidialoge.h"

#include <QFileDialog>
#include <QTimer>

#include "ui/dialogplatzierung.h"

namespace sudlino {

// Reads the string in pairs of text and pattern. A last text without a pattern is dropped:
// "A|*.a|B" gives "A (*.a)", and an empty string gives an empty one.
std::string qtFilter(const std::string& filter) {
    std::string aus;
    size_t pos = 0;
    while (pos <= filter.size()) {
        const size_t a = filter.find('|', pos);
        if (a == std::string::npos) break;
        const size_t b = filter.find('|', a + 1);
        const std::string text = filter.substr(pos, a - pos);
        const std::string muster = filter.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
        if (!aus.empty()) aus += ";;";
        aus += text + " (" + muster + ")";
        if (b == std::string::npos) break;
        pos = b + 1;
    }
    return aus;
}

std::optional<std::filesystem::path> QtDateidialoge::zeige(const Dateianfrage& anfrage) {
    QFileDialog d(eltern_, QString::fromStdString(anfrage.titel), QString::fromStdString(anfrage.ordner.string()),
                  QString::fromStdString(qtFilter(anfrage.filter)));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    // Neither dialog asks before overwriting; the open dialog takes names that do not exist.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setAcceptMode(anfrage.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(QString::fromStdString(anfrage.standardendung));
    if (!anfrage.vorschlag.empty()) d.selectFile(QString::fromStdString(anfrage.vorschlag));
    // The window manager places a new dialog itself; move it once it is open.
    if (eltern_) {
        QWidget* fenster = eltern_->window();
        // The zero timer fires only once exec() runs the event loop, when the dialog is open. With
        // `d` as its context it is dropped if the dialog is gone before that.
        QTimer::singleShot(0, &d, [&d, fenster] {
            d.move(fenster->x() + Dialogplatzierung::Versatzlinks, fenster->y() + Dialogplatzierung::Versatzoben);
        });
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return mitStandardendung(std::filesystem::path(d.selectedFiles().first().toStdString()), anfrage);
}

}  // namespace sudlino

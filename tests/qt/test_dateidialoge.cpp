#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "gemeinsam/tempordner.h"
#include "qt/qtanwendung.h"
#include "qt/qtdateidialoge.h"

using namespace sudlino;

TEST(QtDateidialoge, FilterInQtSchreibweise) {
    EXPECT_EQ(qtFilter("Rezept-Datei|*.rzt|Alle Dateien|*.*"), "Rezept-Datei (*.rzt);;Alle Dateien (*.*)");
    EXPECT_EQ(qtFilter("Text|*.txt"), "Text (*.txt)");
}

// A save dialog opens in its folder with the proposed name selected, and OK takes it.
TEST(QtDateidialoge, SpeichernSchlaegtDenNamenVor) {
    qtAnwendung();
    sudlino::test::Tempordner tmp;
    Dateianfrage a;
    a.speichern = true;
    a.filter = "*.rzt|*.rzt";
    a.ordner = tmp.pfad;
    a.vorschlag = "Beispielsud-Kochen.rzt";
    QString gesehen;
    QTimer warten;  // until the dialog is up, then OK
    QObject::connect(&warten, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        warten.stop();
        gesehen = d->selectedFiles().value(0);
        static_cast<QDialog*>(d)->accept();  // public in QDialog; the file dialog's own runs
    });
    warten.start(10);
    // Should OK not take the name, the test must not hang.
    QTimer::singleShot(5000, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    const auto pfad = QtDateidialoge().zeige(a);
    const auto erwartet = tmp / "Beispielsud-Kochen.rzt";
    EXPECT_EQ(gesehen.toStdString(), erwartet.string());
    ASSERT_TRUE(pfad);
    EXPECT_EQ(*pfad, erwartet);
}

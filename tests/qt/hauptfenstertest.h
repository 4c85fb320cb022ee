#pragma once
// The real main window over the real program on a fresh copy of the installation, for
// the tests of the window and its pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/dialoge.h"
#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/testzugang.h"
#include "qt/hauptfenster.h"
#include "qt/qtanwendung.h"
#include "ui/sudlino.h"

namespace sudlino::test {

// Answers every dialog from a script (Ok when the script is empty) and keeps the texts;
// with `echt` set the dialogs go to that port instead, to be seen.
class Antworten : public Dialoge {
public:
    int zeige(const Meldung& m) override {
        texte.push_back(m.text);
        faktoren.push_back(m.platz.faktor);
        if (echt) return echt->zeige(m);
        if (folge.empty()) return Ergebnis::Ok;
        const int a = folge.front();
        folge.pop_front();
        return a;
    }
    std::deque<int> folge;
    std::vector<std::string> texte;
    std::vector<double> faktoren;
    Dialoge* echt = nullptr;
};

// A fresh installation: the folders of the build tree's installation copied into a
// temporary directory (the programs beside them are left out).
class Installationskopie {
public:
    Installationskopie() {
        namespace fs = std::filesystem;
        // Unique per process and moment: ctest runs these tests side by side.
        pfad_ = fs::temp_directory_path() /
                ("sudlino_fenster_" + std::to_string(::getpid()) + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(pfad_);
        for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
            if (e.is_directory()) fs::copy(e.path(), pfad_ / e.path().filename(), fs::copy_options::recursive);
    }
    ~Installationskopie() {
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    const std::filesystem::path& pfad() const { return pfad_; }

private:
    std::filesystem::path pfad_;
};

class Hauptfenstertest : public ::testing::Test {
protected:
    Hauptfenstertest() : uhr(schleife) { qtAnwendung(); }

    void SetUp() override {
        logik = std::make_unique<Sudlino>(schleife, uhr, dialoge, inst.pfad());
        logik->hochfahren();
        fenster = std::make_unique<Hauptfenster>(*logik);
        fenster->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        namespace fs = std::filesystem;
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const fs::path bild = fs::temp_directory_path() / (std::string("hauptfenster_") + info->name() + ".png");
            fenster->grab().save(QString::fromStdString(bild.string()));
            std::cerr << "Bildschirmfoto: " << bild << "\n";
        }
        // For looking at the window by eye: SUDLINO_FENSTERFOTO=/tmp/fenster.png test_qt --gtest_filter=…
        if (const char* foto = std::getenv("SUDLINO_FENSTERFOTO")) fenster->grab().save(QString::fromUtf8(foto));
        fenster->hide();
        fenster.reset();
        logik.reset();
    }

    // The widgets of the main window itself, not of the small windows it is the parent of.
    template <class W = QWidget>
    QList<W*> eigene(const QString& name = {}) {
        QList<W*> liste;
        for (W* x : fenster->findChildren<W*>(name))
            if (x->window() == fenster.get()) liste.append(x);
        return liste;
    }

    // A control of any page: the pages beside the first are built when first shown.
    template <class W = QWidget>
    W* w(const std::string& name) {
        fenster->alleSeitenBauen();
        const auto liste = eigene<W>(QString::fromStdString(name));
        W* x = liste.isEmpty() ? nullptr : liste.front();
        EXPECT_NE(x, nullptr) << name;
        return x;
    }

    // Types text into a field by key presses, as the user does.
    static void tippen(QWidget* feld, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
        }
    }
    static void taste(QWidget* ziel, int t) {
        QKeyEvent druck(QEvent::KeyPress, t, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druck);
    }

    SimSchleife schleife;
    SimUhr uhr;
    Antworten dialoge;
    Installationskopie inst;
    std::unique_ptr<Sudlino> logik;
    std::unique_ptr<Hauptfenster> fenster;
};

}  // namespace sudlino::test

#pragma once
// The log viewer of the log environment once more, on the real loop, with its own
// registry and buttons: "Log laden" as the window runs it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/steuerbefehle.h"
#include "log/logumgebung.h"
#include "qt/qtschleife.h"

namespace sudlino::test {

struct Echtansicht {
    Logumgebung& u;
    QtSchleife schleife;
    Anzeige anzeige;
    Steuerbefehle befehle;
    Bedienung bedienung;
    Prozesshaken haken;
    LogAnsicht ansicht{schleife, u.inst, u.bp, u.plan, u.log, u.einst, anzeige, u.meldungen, haken, befehle, bedienung};
    explicit Echtansicht(Logumgebung& umgebung) : u(umgebung) { ansicht.setzeDateidialoge(u.dateiwahl); }

    // Clicks "Log laden" and runs the loop until the rows are there (two minutes at
    // most); the longest the loop was held in between, in ms.
    int64_t laden(const std::filesystem::path& datei, int& takte) {
        u.dateiwahl.antworten.push_back(datei);
        Timer takt(schleife, "Takt", 10, true);
        takt.setzeHandler([&] { ++takte; });
        QElapsedTimer uhr;
        uhr.start();
        befehle.klick(Steuer::BitBtn12);
        int64_t laengste = uhr.elapsed(), zuletzt = uhr.elapsed();
        while (ansicht.laedt() && uhr.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            laengste = std::max<int64_t>(laengste, uhr.elapsed() - zuletzt);
            zuletzt = uhr.elapsed();
        }
        return laengste;
    }
};

}  // namespace sudlino::test

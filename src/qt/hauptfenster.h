#pragma once
// The main window: widgets with the control names of the logic, following its
// registry, bound to its model fields in both directions, and forwarding the user's
// clicks, field exits, double clicks and slider moves by name.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qt/bindung.h"
#include "qt/seiteeinstellungen.h"

class QLabel;
class QTabWidget;
class QTextBrowser;
class QSystemTrayIcon;
class QUrl;

namespace sudlino {

class Arduinoprotokollansicht;
class Aufbau;
class QtFunktionsdialog;
class QtMultistartfenster;
class QtZeitstartfenster;
class SeiteLogAuswertung;
class Fenstersicht;
class Sudlino;
struct Feldbindung;

class Hauptfenster : public QWidget {
public:
    static constexpr int Breite = 977;
    static constexpr int Hoehe = 632;

    explicit Hauptfenster(Sudlino& logik, QWidget* eltern = nullptr);
    ~Hauptfenster() override;
    // The window follows the logic no more (the display has gone, its widgets must not
    // be touched while the program ends).
    void loslassen();

    // Brings every bound widget whose model value differs up to date; run after each
    // loop event and each user event.
    void abgleichen();

    QWidget* steuerelement(Steuer s) const;
    QWidget* steuerelement(std::string_view name) const;
    QTabWidget* seiten() const { return seiten_; }
    // The pages beside "Brauprozess" are built when they are first shown.
    void seiteBauen(int index);
    void alleSeitenBauen();
    QTextBrowser* hilfe() {
        alleSeitenBauen();
        return hilfe_;
    }
    QtFunktionsdialog* funktionsdialog() const { return funktionsdialog_.get(); }
    QtZeitstartfenster* zeitstartfenster() const { return zeitstartfenster_.get(); }
    QtMultistartfenster* multistartfenster() const { return multistartfenster_.get(); }
    SeiteLogAuswertung* logseite() {
        seiteBauen(1);
        return logseite_;
    }
    // The outer size the window last took from the logic; the client area is that less
    // the reference frame (8 × 31), whatever frame the platform draws.
    QSize aussengroesse() const { return aussengroesse_; }
    // The tray icon (object name "Tray"): the state's picture, the taskbar text as tooltip.
    QSystemTrayIcon* tray() const { return tray_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void baueSeiten();
    void baueSeiteArduino(Aufbau& a, QWidget* seite);
    void baueSeiteHilfe(Aufbau& a, QWidget* seite);
    void baueSpeicherfehler(Aufbau& a);
    void warnfeldAnpassen(QLabel* l);
    void hilfeVerweis(const QUrl& ziel);
    void groesseFolgen();
    void aussengroesseSetzen();
    void registerFolgen();
    void leistenAbgleichen();
    void felderBinden();
    void ereignisseVerbinden(Steuer n, Steuerelement& s);
    void feldAbgleichen(const Feldbindung& f, std::optional<std::string>& zuletzt);
    bool hinweisZeigen(QObject* objekt, QEvent* e);
    const Steuerelement* eintrag(QObject* objekt) const;
    std::optional<Steuer> steuerVon(QObject* objekt) const;

    Sudlino& logik_;
    Fenstersicht& sicht_;
    Steuertafel tafel_;
    QTabWidget* seiten_ = nullptr;
    QTextBrowser* hilfe_ = nullptr;
    SeiteLogAuswertung* logseite_ = nullptr;
    QSize aussengroesse_;
    Einstellungswidgets einstellungswidgets_;
    std::vector<std::optional<std::string>> feldwerte_;  // what each bound field shows
    std::unique_ptr<QtFunktionsdialog> funktionsdialog_;
    std::unique_ptr<QtZeitstartfenster> zeitstartfenster_;
    std::unique_ptr<QtMultistartfenster> multistartfenster_;
    std::unique_ptr<Arduinoprotokollansicht> arduinoprotokoll_;  // Memo1, once its page is built
    QSystemTrayIcon* tray_ = nullptr;
    std::string traybild_;
    uint64_t beobachtung_ = 0;
    std::vector<bool> gebaut_;
    double skala_ = 1.0;  // the factor the window's contents are scaled by
};

}  // namespace sudlino

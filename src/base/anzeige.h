#pragma once
// What the window shows besides the data — visibility, enabled state, caption,
// picture, colours, positions — kept per control of the catalogue (`Steuer::Button31`,
// `zeile(Reihe::Balken, n)`). The Qt widgets carry the same objectName and follow this
// registry; tests and the dry run read it.
#include <array>
#include <cstdint>
#include <string>

#include "base/signal.h"
#include "base/steuer.h"

namespace sudlino {

struct Farbe {
    enum class Art : uint8_t { Keine, Rgb, Schaltflaeche, Hinweis, Hervorhebung };
    Art art = Art::Keine;
    uint8_t r = 0, g = 0, b = 0;

    static Farbe rgb(uint8_t r, uint8_t g, uint8_t b) { return {Art::Rgb, r, g, b}; }
    static Farbe schaltflaeche() { return {Art::Schaltflaeche, 0, 0, 0}; }  // button face
    static Farbe hinweis() { return {Art::Hinweis, 0, 0, 0}; }              // tooltip background
    static Farbe hervorhebung() { return {Art::Hervorhebung, 0, 0, 0}; }    // button highlight
    static Farbe weiss() { return rgb(255, 255, 255); }
    bool operator==(const Farbe&) const = default;
};

struct Steuerzustand {
    bool sichtbar = true;
    bool aktiv = true;
    std::string text;    // caption or text
    std::string bild;    // installation-relative picture path
    Farbe farbe;         // background
    Farbe balkenfarbe;   // bar colour of gauges
    int wert = 0;        // position of gauges, sliders, up-downs
    std::string hinweis; // hint text
    bool operator==(const Steuerzustand&) const = default;
};

class Anzeige {
public:
    const Steuerzustand& zustand(Steuer s) const { return steuer_[index(s)]; }
    bool sichtbar(Steuer s) const { return zustand(s).sichtbar; }
    bool aktiv(Steuer s) const { return zustand(s).aktiv; }
    const std::string& text(Steuer s) const { return zustand(s).text; }
    const std::string& bild(Steuer s) const { return zustand(s).bild; }
    int wert(Steuer s) const { return zustand(s).wert; }

    void setzeSichtbar(Steuer s, bool v);
    void setzeAktiv(Steuer s, bool v);
    void setzeText(Steuer s, std::string v);
    void setzeBild(Steuer s, std::string v);
    void setzeFarbe(Steuer s, Farbe v);
    void setzeBalkenfarbe(Steuer s, Farbe v);
    void setzeWert(Steuer s, int v);
    void setzeHinweis(Steuer s, std::string v);
    void zeigen(Steuer s) { setzeSichtbar(s, true); }
    void verbergen(Steuer s) { setzeSichtbar(s, false); }

    // After every change of a control's state.
    Signal<Steuer, const Steuerzustand&> geaendert;

    // Every control whose state was ever set, in catalogue order.
    template <class F>
    void fuerAlle(F&& f) const {
        for (size_t i = 0; i < Steueranzahl; ++i)
            if (gesetzt_[i]) f(static_cast<Steuer>(i), steuer_[i]);
    }
    bool gesetzt(Steuer s) const { return gesetzt_[index(s)]; }

private:
    template <class F>
    void aendere(Steuer s, F&& f);

    std::array<Steuerzustand, Steueranzahl> steuer_{};
    std::array<bool, Steueranzahl> gesetzt_{};
};

}  // namespace sudlino

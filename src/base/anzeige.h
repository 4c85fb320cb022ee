#pragma once
// What the window shows besides the data — visibility, enabled state, caption,
// picture, colours, positions — kept by control name (`Button31`, `Panel15`,
// `Image2`). The Qt widgets carry the same objectName and follow this registry;
// tests read it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    using Beobachter = std::function<void(const std::string& name, const Steuerzustand&)>;

    const Steuerzustand& zustand(std::string_view name) const;
    bool sichtbar(std::string_view name) const { return zustand(name).sichtbar; }
    bool aktiv(std::string_view name) const { return zustand(name).aktiv; }
    const std::string& text(std::string_view name) const { return zustand(name).text; }
    const std::string& bild(std::string_view name) const { return zustand(name).bild; }
    int wert(std::string_view name) const { return zustand(name).wert; }

    void setzeSichtbar(std::string_view name, bool v);
    void setzeAktiv(std::string_view name, bool v);
    void setzeText(std::string_view name, std::string v);
    void setzeBild(std::string_view name, std::string v);
    void setzeFarbe(std::string_view name, Farbe v);
    void setzeBalkenfarbe(std::string_view name, Farbe v);
    void setzeWert(std::string_view name, int v);
    void setzeHinweis(std::string_view name, std::string v);
    void zeigen(std::string_view name) { setzeSichtbar(name, true); }
    void verbergen(std::string_view name) { setzeSichtbar(name, false); }

    // Called after every change of a control's state.
    void beobachten(Beobachter b) { beobachter_ = std::move(b); }

    template <class F>
    void fuerAlle(F&& f) const {
        for (const auto& [name, z] : steuer_) f(name, z);
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class F>
    void aendere(std::string_view name, F&& f);

    std::unordered_map<std::string, Steuerzustand, Hash, std::equal_to<>> steuer_;
    Beobachter beobachter_;
};

}  // namespace sudlino

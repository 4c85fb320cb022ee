/*
 * Lets a script operate the main window by control names and reports what a control shows. An
 * action passes ausfuehren, which first asks unpassend whether the control's kind takes it and
 * then unerreichbar whether a user could get at it; only then does it write the value and call the
 * program's handler. A control's value may lie in a field binding, in a settings field or with a
 * module behind steuerwerte(), and the reading side looks in the same places. A returned text is
 * the reason for a refusal, nullopt means it was carried out.
 */
#include "sim/simfenster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/zahltext.h"
#include "ui/behaelter.h"
#include "ui/einstellungsfelder.h"
#include "base/anzeige.h"
#include "base/steuerwerte.h"
#include "ui/rasttabelle.h"

namespace sudlino {

namespace {

using S = Steuer;
using A = Steuerart;

// A kind not listed here counts as having text, so beobachten writes a "Text" for it.
bool hatText(A a) {
    switch (a) {
        case A::Panel:
        case A::Bild:
        case A::Balken:
        case A::Schieber:
        case A::AufAb:
        case A::Browser:
        case A::Kurve:
        case A::Seite: return false;
        default: return true;
    }
}

std::string zitiert(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The first entry of that text, -1 when there is none.
int eintragIndex(const std::vector<std::string>& liste, const std::string& eintrag) {
    const auto it = std::find(liste.begin(), liste.end(), eintrag);
    return it == liste.end() ? -1 : static_cast<int>(it - liste.begin());
}

// An index outside the list, such as the -1 for a value that is no number, shows as empty text.
std::string eintragText(const std::vector<std::string>& liste, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(liste.size()) ? liste[static_cast<size_t>(i)] : std::string();
}

// A password shows as one "*" per character, as the masked field does.
std::string maskiert(std::string_view t) {
    // Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "Bär" with its four
    // bytes gives three stars.
    const auto zeichen = std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return std::string(static_cast<size_t>(zeichen), '*');
}

bool tippbar(const Einstellungsfeld* f) {
    return f && (f->art == Feldart::Feld || f->art == Feldart::Passwortfeld || f->art == Feldart::EditierbareAuswahl);
}

}  // namespace

// Keeps pointers to the elements, not copies: both lists must stay in place as long as this object
// is used.
Simfenster::Simfenster(Sudlino& s) : s_(s) {
    for (const auto& f : s.trockenlauf().felder()) felder_[index(f.name)] = &f;
    for (const auto& f : einstellungsfelder()) einstellungen_[index(f.name)] = &f;
}

bool Simfenster::kennt(std::string_view name) const { return steuerNachName(name).has_value(); }

// Judges only the kind of control, not whether it is visible or enabled. The private methods rely
// on its answer when they dereference without a check.
std::optional<std::string> Simfenster::unpassend(Handlung h, std::string_view name) const {
    const auto s = steuerNachName(name);
    if (!s) return zitiert(name) + " ist kein Steuerelement des Hauptfensters";
    const A a = art(*s);
    const Feldbindung* fb = feld(*s);
    const Einstellungsfeld* ef = einstellung(*s);
    switch (h) {
        case Handlung::Klick:
            if (a == A::Knopf || a == A::Bildknopf || a == A::Kaestchen || a == A::Seite) return std::nullopt;
            return zitiert(name) + " ist weder Knopf noch Kästchen noch Seite";
        case Handlung::Text:
            // Text may go to a bound text field other than the remaining-time one, to a typeable
            // settings field, or to a control whose module accepts typing.
            if ((fb && fb->art == Feldbindung::Art::Text && a == A::Feld && eintrag(*s).reihe != Reihe::Restdauerfeld) ||
                tippbar(ef) || s_.trockenlauf().steuerwerte().tippbar(*s))
                return std::nullopt;
            return zitiert(name) + " ist kein Eingabefeld";
        case Handlung::Wahl:
            if ((fb && fb->art == Feldbindung::Art::Auswahl) ||
                (ef && (ef->art == Feldart::Auswahl || ef->art == Feldart::EditierbareAuswahl)) ||
                s_.trockenlauf().steuerwerte().eintraege(*s))
                return std::nullopt;
            return zitiert(name) + " ist keine Auswahlliste";
        case Handlung::Wert:
            // A list of the settings or the rest table is chosen by its entry (wahl).
            if (a == A::Schieber || a == A::AufAb || a == A::Rollbalken || (a == A::Auswahl && !fb && !ef))
                return std::nullopt;
            return zitiert(name) + " hat keine Position";
    }
    return std::nullopt;
}

std::optional<std::string> Simfenster::unerreichbar(Steuer s) const {
    const Anzeige& a = s_.trockenlauf().anzeige();
    if (!a.aktiv(S::Hauptfenster)) return std::string("das Hauptfenster ist gesperrt");
    // Walks from the control outwards through its containers, so a button that is itself visible
    // is still refused on a hidden page, and the reason names the innermost obstacle.
    for (std::optional<Steuer> c = s; c; c = behaelter(*c)) {
        if (!a.sichtbar(*c)) return std::string(name(*c)) + " ist verborgen";
        if (!a.aktiv(*c)) return std::string(name(*c)) + " ist gesperrt";
    }
    return std::nullopt;
}

std::optional<std::string> Simfenster::ausfuehren(Handlung h, std::string_view name, const std::string& wert) {
    // Has to come first: it also rejects unknown names, which makes the dereference below valid.
    if (auto warum = unpassend(h, name)) return warum;
    const Steuer s = *steuerNachName(name);
    if (auto warum = unerreichbar(s)) return warum;
    switch (h) {
        case Handlung::Klick: klicken(s); return std::nullopt;
        case Handlung::Text: return tippen(s, wert);
        case Handlung::Wahl: return waehlen(s, wert);
        case Handlung::Wert: {
            const auto n = alsGanzzahl(wert);
            // The range is checked before the cast to int, so "3000000000" is refused instead of
            // arriving as some other number.
            if (!n || *n < INT32_MIN || *n > INT32_MAX) return zitiert(wert) + " ist keine ganze Zahl";
            s_.positionGeaendert(s, static_cast<int>(*n));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void Simfenster::klicken(Steuer s) {
    // A tab takes the window's route of a page change.
    if (s_.hauptseiteGewaehlt(s)) return;
    if (art(s) == A::Kaestchen) {
        // The new state is stored before the click is passed on, so the handler already finds it.
        // A box with neither binding nor settings field is left to klick alone.
        const bool an = !haken(s);
        if (const Feldbindung* fb = feld(s)) {
            fb->schreiben(an ? "1" : "0");
        } else if (const auto* ef = einstellung(s)) {
            setzeFeldwert(s_.trockenlauf().einstellungen(), *ef, an ? "1" : "0");
            // A true result ends the click here; otherwise the ordinary click handler follows.
            if (s_.wertGeaendert(s)) return;
        }
    }
    s_.klick(s);
}

std::optional<std::string> Simfenster::tippen(Steuer s, const std::string& text) {
    if (const Feldbindung* fb = feld(s)) {
        fb->schreiben(text);
    } else if (s_.tippen(s, text)) {
        // kept by its module; leaving the field runs its check
    } else {
        // Neither a binding nor a module took the text, so this counts on unpassend having
        // admitted the control as a typeable settings field.
        const auto* ef = einstellung(s);
        setzeFeldwert(s_.trockenlauf().einstellungen(), *ef, text);
        s_.wertGeaendert(s);
        // An editable list takes the text when it is confirmed; it has nothing to leave.
        if (ef->art == Feldart::EditierbareAuswahl) return std::nullopt;
    }
    // Leaving the field comes after the text is stored, since the check it runs needs the new
    // content.
    s_.feldVerlassen(s);
    return std::nullopt;
}

std::optional<std::string> Simfenster::waehlen(Steuer s, const std::string& eintrag) {
    const Feldbindung* fb = feld(s);
    const auto* ef = einstellung(s);
    // Without binding and settings field, unpassend let the control through only because its
    // module has entries, so the list below exists.
    if (!fb && !ef) {
        // A list of a module: choosing an entry is its position.
        const int i = eintragIndex(*s_.trockenlauf().steuerwerte().eintraege(s), eintrag);
        if (i < 0) return zitiert(eintrag) + " ist kein Eintrag von " + std::string(name(s));
        s_.positionGeaendert(s, i);
        return std::nullopt;
    }
    // The entry is looked up among the texts as displayed; with duplicates the first one wins.
    const std::vector<std::string> liste =
        fb ? zusatzfunktionsliste(s_.trockenlauf().einstellungen()) : angezeigteEintraege(*ef);
    const int i = eintragIndex(liste, eintrag);
    if (i < 0) return zitiert(eintrag) + " ist kein Eintrag von " + std::string(name(s));
    if (fb) {
        // A binding stores the entry's position from 0 as text, which gezeigt turns back into the
        // entry.
        fb->schreiben(ganzzahlText(i));
        return std::nullopt;
    }
    // An editable list stores the text itself, a fixed one goes by the position. wertGeaendert
    // follows in both cases, after the value is in the settings.
    if (ef->art == Feldart::EditierbareAuswahl) setzeFeldwert(s_.trockenlauf().einstellungen(), *ef, eintrag);
    else waehleEintrag(s_.trockenlauf().einstellungen(), *ef, i);
    s_.wertGeaendert(s);
    return std::nullopt;
}

// Only a stored "1" counts as ticked, and a box that nobody knows a state for counts as not
// ticked.
bool Simfenster::haken(Steuer s) const {
    if (const Feldbindung* fb = feld(s)) return fb->lesen() == "1";
    if (const auto* ef = einstellung(s)) return feldwert(s_.trockenlauf().einstellungen(), *ef) == "1";
    return s_.trockenlauf().steuerwerte().haken(s).value_or(false);
}

// The order of the questions matters: lists turn their stored index into an entry first, and the
// password case stands before the general settings case, which would return the plain text.
std::string Simfenster::gezeigt(Steuer s) const {
    const Feldbindung* fb = feld(s);
    const auto* ef = einstellung(s);
    if (art(s) == A::Auswahl) {
        if (fb)
            return eintragText(zusatzfunktionsliste(s_.trockenlauf().einstellungen()), ganzzahlOder(fb->lesen(), -1));
        if (ef && ef->art == Feldart::Auswahl)
            return eintragText(angezeigteEintraege(*ef), angezeigterIndex(s_.trockenlauf().einstellungen(), *ef));
    }
    if (auto t = s_.trockenlauf().steuerwerte().text(s)) return *t;
    if (art(s) == A::Kaestchen) {
        const std::string& t = s_.trockenlauf().anzeige().text(s);
        // A box shows its caption here, not its state; that is written separately as "Haken".
        return t.empty() && ef ? std::string(ef->beschriftung) : t;
    }
    if (fb) return fb->lesen();
    if (ef && ef->art == Feldart::Passwortfeld) return maskiert(feldwert(s_.trockenlauf().einstellungen(), *ef));
    if (ef) return feldwert(s_.trockenlauf().einstellungen(), *ef);
    return s_.trockenlauf().anzeige().text(s);
}

void Simfenster::beobachten(std::string_view name, Zustandsschreiber& aus) const {
    const auto s = steuerNachName(name);
    if (!s) return;
    const A a = art(*s);
    const Anzeige& anz = s_.trockenlauf().anzeige();
    if (hatText(a)) aus.text("Text", gezeigt(*s));
    // Combines the control with all its containers, as unerreichbar does, but goes through to the
    // end because both flags are wanted. A locked main window makes every control inactive.
    bool sichtbar = true, aktiv = anz.aktiv(S::Hauptfenster);
    for (std::optional<Steuer> c = *s; c; c = behaelter(*c)) {
        sichtbar = sichtbar && anz.sichtbar(*c);
        aktiv = aktiv && anz.aktiv(*c);
    }
    aus.flag("sichtbar", sichtbar);
    aus.flag("aktiv", aktiv);
    if (a == A::Kaestchen) aus.flag("Haken", haken(*s));
    if (a == A::Bild || a == A::Bildknopf) aus.text("Bild", anz.bild(*s));
    if (a == A::Balken || a == A::Schieber || a == A::AufAb || a == A::Rollbalken) {
        const auto* ef = einstellung(*s);
        // A settings field that holds no number gives 0. Without such a field the module's value
        // counts, and failing that the one on display.
        aus.ganzzahl("Wert", ef ? ganzzahlOder(feldwert(s_.trockenlauf().einstellungen(), *ef), 0)
                                : s_.trockenlauf().steuerwerte().wert(*s).value_or(anz.wert(*s)));
    }
}

}  // namespace sudlino

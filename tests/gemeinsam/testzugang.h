#pragma once
// The program's parts for tests that set up a state or look at one the window does not
// show. The program itself offers only what the window and the dry run need.
#include "ui/sudlino.h"

namespace sudlino::test {

struct Testzugang {
    explicit Testzugang(Sudlino& s)
        : plan(s.plan_), bp(s.bp_), mw(s.mw_), aktoren(s.aktoren_), einst(s.einst_), anzeige(s.anzeige_),
          inst(s.inst_), warnungen(s.warnungen_), fenster(s.fenster_), meldungen(s.meldungen_), passwortschutz(s.passwortschutz_),
          befehle(s.befehle_), regelung(s.regelung_), temperatur(s.temperatur_), prozess(s.prozess_),
          prozessansicht(s.prozessansicht_), relaisausgabe(s.ausgabe_), handsteuerung(s.hand_),
          brauerruf(s.brauerruf_), ueberwachung(s.ueberwachung_), titel(s.titel_), tabelle(s.tabelle_),
          rasteditor(s.rasteditor_), seiten(s.seiten_), einstellungssicherung(s.sicherung_), rezeptbefehle(s.rezepte_),
          kbh(s.kbh_), braulog(s.braulog_), logansicht(s.logansicht_), ablauf(s.ablauf_), programmhaken(s.ablauf_.haken), treiber(s.treiber_), digitemp(s.digitemp_),
          trockenstarter(s.trocken_), stillstand(s.stillstand_) {}

    Rastplan& plan;
    Brauprozess& bp;
    Messwerte& mw;
    Aktoren& aktoren;
    Einstellungen& einst;
    Anzeige& anzeige;
    Installation& inst;
    Warnanzeige& warnungen;
    Fensterlage& fenster;
    Meldungen& meldungen;
    Passwortschutz& passwortschutz;
    Steuerbefehle& befehle;
    Regelung& regelung;
    Temperatureingang& temperatur;
    Prozess& prozess;
    Prozessansicht& prozessansicht;
    RelaisAusgabe& relaisausgabe;
    Handsteuerung& handsteuerung;
    Brauerruf& brauerruf;
    Ueberwachung& ueberwachung;
    Fenstertitel& titel;
    Rasttabelle& tabelle;
    Rasteditor& rasteditor;
    Einstellungsseiten& seiten;
    Einstellungssicherung& einstellungssicherung;
    Rezeptbefehle& rezeptbefehle;
    KbhSeite& kbh;
    BrauLog& braulog;
    LogAnsicht& logansicht;
    Programmablauf& ablauf;
    Programmhaken& programmhaken;
    Ausgabetreiber& treiber;
    Digitemp& digitemp;
    Trockenstarter& trockenstarter;
    Stillstandsfrage& stillstand;
};

inline Testzugang teile(Sudlino& s) { return Testzugang(s); }
// For looking only.
inline Testzugang teile(const Sudlino& s) { return Testzugang(const_cast<Sudlino&>(s)); }

}  // namespace sudlino::test

#include "ui/behaelter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/einstellungsfelder.h"

namespace sudlino {

namespace {

using S = Steuer;

// What lies on which holder on the page "Brauprozess". The settings controls lie on the
// group box or page their field names; a later page adds its holders here.
struct Auflage {
    Steuer behaelter;
    std::vector<Reihe> reihen;
    std::vector<Steuer> einzelne;
};
const std::vector<Auflage>& auflagen() {
    static const std::vector<Auflage> t = {
        {S::Panel2, {}, {S::Image2, S::Image3, S::Image4, S::Image5, S::Image6, S::Label136, S::Button1, S::Button17,
                         S::BitBtn65, S::BitBtn66}},
        {S::Panel6, {}, {S::BitBtn1, S::BitBtn2, S::BitBtn3, S::BitBtn17, S::BitBtn16, S::BitBtn4, S::BitBtn5,
                         S::BitBtn6, S::BitBtn7, S::Button29, S::Button30}},
        {S::Panel11, {Reihe::Rastwahl, Reihe::Rastname, Reihe::Solltempwahl, Reihe::Solldauerwahl, Reihe::Dauereinheit}, {}},
        {S::Panel9, {Reihe::Brauerrufwahl, Reihe::Ruehrwerkwahl, Reihe::RWEinWahl, Reihe::RWAusWahl, Reihe::Ruehreinheit}, {}},
        {S::Panel13, {Reihe::Balken, Reihe::Restdauerfeld, Reihe::Resteinheit}, {}},
        {S::Panel15, {Reihe::RastTypBtn, Reihe::PlusBtn, Reihe::XBtn, Reihe::DwnBtn, Reihe::UpBtn}, {}},
        {S::Panel12, {}, {S::Button9, S::Button13, S::Button8, S::Button14, S::Button10, S::Button15, S::Button11,
                          S::Button16, S::Button20}},
        {S::Panel8, {Reihe::RastNameWahl}, {}},
        {S::Panel10, {Reihe::RastMeldeWahl}, {}},
        {S::Panel14, {Reihe::ZF_HA, Reihe::ZF_RA, Reihe::ZF_RE}, {S::BitBtn67}},
        {S::Panel7, {}, {S::BitBtn10, S::BitBtn11, S::BitBtn8, S::BitBtn9}},
        {S::Panel3, {}, {S::Button31, S::Gauge11, S::Edit53, S::Label60, S::Panel5}},
        {S::Panel1, {}, {S::Label63, S::UpDown1}},
        {S::Panel4, {}, {S::Label64, S::UpDown2}},
        {S::GroupBox5, {}, {S::Button26, S::Button27, S::Button28}},
        // page "Log Auswertung": the rest bars and the on-times button on the temperature chart
        {S::Chart1, {Reihe::ProgressBar}, {S::Label61, S::SpeedButton1}},
    };
    return t;
}

std::optional<Steuer> suche(Steuer s) {
    const Steuereintrag& e = eintrag(s);
    for (const auto& a : auflagen()) {
        if (e.reihe != Reihe::Keine && std::find(a.reihen.begin(), a.reihen.end(), e.reihe) != a.reihen.end())
            return a.behaelter;
        if (std::find(a.einzelne.begin(), a.einzelne.end(), s) != a.einzelne.end()) return a.behaelter;
    }
    // A settings page is named by its title ("Arduino"), which may be a control's name too.
    if (const auto* f = einstellungsfeld(s))
        if (const auto h = steuerNachName(f->ort); h && (art(*h) == Steuerart::Gruppe || art(*h) == Steuerart::Seite))
            return h;
    return std::nullopt;
}

}  // namespace

std::optional<Steuer> behaelter(Steuer s) {
    // Looked up once per control: a watched control is asked every virtual second.
    static const auto tafel = [] {
        std::array<std::optional<Steuer>, Steueranzahl> t{};
        for (size_t i = 0; i < Steueranzahl; ++i) t[i] = suche(static_cast<Steuer>(i));
        return t;
    }();
    return tafel[index(s)];
}

}  // namespace sudlino

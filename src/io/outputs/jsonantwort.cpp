/*
 * Parses a text by recursive descent into a map from dotted path to value, and looks values up by
 * path and kind. leseJson() runs a Leser, whose wert() picks the kind by the first character;
 * objekt() and liste() call wert() again for each member with a longer path. The methods share the
 * position i_, which only moves forward. A failed value, name or separator fails the whole parse,
 * and the partly filled map is dropped.
 */
#include "io/outputs/jsonantwort.h"

#include "base/zahltext.h"

namespace sudlino {

namespace {

class Leser {
public:
    Leser(std::string_view t, Jsonantwort& aus) : t_(t), aus_(aus) {}

    // Whitespace may follow the value, but "1 2" is refused because the position stops before the
    // 2.
    bool ganz() {
        if (!wert("", 0)) return false;
        leer();
        return i_ == t_.size();
    }

private:
    void leer() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n')) ++i_;
    }
    bool zeichen(char c) {
        leer();
        if (i_ >= t_.size() || t_[i_] != c) return false;
        ++i_;
        return true;
    }
    // Compares a prefix only: "truex" matches and leaves the x, which the caller then refuses.
    bool wort(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    // The root's empty path adds no dot: "" and "a" give "a", then "a" and "0" give "a.0".
    static std::string unter(const std::string& pfad, const std::string& name) {
        return pfad.empty() ? name : pfad + "." + name;
    }

    bool wert(const std::string& pfad, int tiefe) {
        // The outermost value has depth 0, so depth 16 still passes and 17 fails. This bounds the
        // recursion.
        if (tiefe > JsonTiefe) return false;
        leer();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        Jsonwert w;
        if (c == '{') {
            w.art = Jsonwert::Art::Objekt;
            aus_[pfad] = w;
            return objekt(pfad, tiefe);
        }
        if (c == '[') {
            w.art = Jsonwert::Art::Liste;
            aus_[pfad] = w;
            return liste(pfad, tiefe);
        }
        if (c == '"') {
            w.art = Jsonwert::Art::Text;
            if (!text(w.text)) return false;
        } else if (wort("true")) {
            w.art = Jsonwert::Art::Wahr;
        } else if (wort("false")) {
            w.art = Jsonwert::Art::Falsch;
        } else if (wort("null")) {
            w.art = Jsonwert::Art::Null;
        } else {
            // Whatever starts like no other kind is tried as a number, and zahl() refuses it if it
            // is none.
            w.art = Jsonwert::Art::Zahl;
            if (!zahl(w.text)) return false;
        }
        aus_[pfad] = std::move(w);
        return true;
    }

    bool objekt(const std::string& pfad, int tiefe) {
        ++i_;
        // The empty object is settled here because the loop demands a name each time round; for
        // the same reason a comma before the closing brace fails.
        if (zeichen('}')) return true;
        do {
            leer();
            std::string name;
            if (i_ >= t_.size() || t_[i_] != '"' || !text(name) || !zeichen(':')) return false;
            if (!wert(unter(pfad, name), tiefe + 1)) return false;
        } while (zeichen(','));
        return zeichen('}');
    }

    bool liste(const std::string& pfad, int tiefe) {
        ++i_;
        if (zeichen(']')) return true;
        int n = 0;
        do {
            if (!wert(unter(pfad, std::to_string(n++)), tiefe + 1)) return false;
        } while (zeichen(','));
        return zeichen(']');
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // U+00FC becomes C3 BC: 0xFC >> 6 is 3, and the low six bits are 0x3C. Three bytes are enough,
    // as four hex digits reach FFFF at most.
    static void utf8(std::string& aus, unsigned cp) {
        if (cp < 0x80) {
            aus += static_cast<char>(cp);
        } else if (cp < 0x800) {
            aus += static_cast<char>(0xC0 | (cp >> 6));
            aus += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            aus += static_cast<char>(0xE0 | (cp >> 12));
            aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            aus += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // A string; \uXXXX of the basic plane only (a plug's answers hold nothing else).
    bool text(std::string& aus) {
        ++i_;
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            // JSON allows control characters in a string only as escapes, so a raw line break ends
            // the parse.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                aus += c;
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
                case '"': case '\\': case '/': aus += e; break;
                case 'b': aus += '\b'; break;
                case 'f': aus += '\f'; break;
                case 'n': aus += '\n'; break;
                case 'r': aus += '\r'; break;
                case 't': aus += '\t'; break;
                case 'u': {
                    // Checked once for all four digits, so the loop below can read without testing
                    // the end.
                    if (i_ + 4 > t_.size()) return false;
                    unsigned cp = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int h = hex(t_[i_++]);
                        if (h < 0) return false;
                        cp = cp * 16 + static_cast<unsigned>(h);
                    }
                    // Surrogate halves have no UTF-8 form of their own. Each becomes a question
                    // mark, so an escaped pair gives two.
                    if (cp >= 0xD800 && cp <= 0xDFFF) cp = '?';
                    utf8(aus, cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    static bool ziffer(char c) { return c >= '0' && c <= '9'; }
    bool zahl(std::string& aus) {
        const size_t anfang = i_;
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        if (i_ >= t_.size() || !ziffer(t_[i_])) return false;
        // A leading zero ends the integer part: "012" reads as "0", and the caller refuses the
        // rest.
        if (t_[i_] == '0') ++i_;
        else
            while (i_ < t_.size() && ziffer(t_[i_])) ++i_;
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (i_ >= t_.size() || !ziffer(t_[i_])) return false;
            while (i_ < t_.size() && ziffer(t_[i_])) ++i_;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (i_ >= t_.size() || !ziffer(t_[i_])) return false;
            while (i_ < t_.size() && ziffer(t_[i_])) ++i_;
        }
        // Keeps the digits as written; the conversion to double waits until jsonZahl() asks for
        // it.
        aus = std::string(t_.substr(anfang, i_ - anfang));
        return true;
    }

    std::string_view t_;
    Jsonantwort& aus_;
    size_t i_ = 0;
};

// The map's transparent comparison lets a string_view be looked up without building a string.
const Jsonwert* finde(const Jsonantwort& a, std::string_view pfad) {
    const auto it = a.find(pfad);
    return it == a.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<Jsonantwort> leseJson(std::string_view text) {
    Jsonantwort a;
    Leser l(text, a);
    if (!l.ganz()) return std::nullopt;
    return a;
}

// The kind must match: a quoted "130" is a text and gives nothing here, just like a missing path.
std::optional<double> jsonZahl(const Jsonantwort& a, std::string_view pfad) {
    const Jsonwert* w = finde(a, pfad);
    if (!w || w->art != Jsonwert::Art::Zahl) return std::nullopt;
    return alsZahl(w->text);
}

// Only the literals true and false count; 0, 1 or a quoted "true" give no value, which differs
// from false.
std::optional<bool> jsonWahrheit(const Jsonantwort& a, std::string_view pfad) {
    const Jsonwert* w = finde(a, pfad);
    if (!w || (w->art != Jsonwert::Art::Wahr && w->art != Jsonwert::Art::Falsch)) return std::nullopt;
    return w->art == Jsonwert::Art::Wahr;
}

std::optional<std::string> jsonText(const Jsonantwort& a, std::string_view pfad) {
    const Jsonwert* w = finde(a, pfad);
    if (!w || w->art != Jsonwert::Art::Text) return std::nullopt;
    return w->text;
}

}  // namespace sudlino

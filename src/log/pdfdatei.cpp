/*
 * Collects the drawing operators of each page as text and builds the file around them only in
 * bytes(). Drawing goes to the last page, and seite() opens one if there is none yet. Callers
 * measure y from the top, PDF from the bottom, so each drawing method converts with Hoehe - y: 100
 * becomes 742.
 */
#include "log/pdfdatei.h"

#include <algorithm>
#include <cstdio>

#include "base/text8bit.h"
#include "base/textdatei.h"

namespace sudlino {

namespace {

std::string zahl(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// A literal string: the bytes of Windows-1252, with ( ) \ escaped and control bytes dropped.
std::string zeichenkette(std::string_view utf8) {
    std::string aus = "(";
    for (const char c : utf8NachCp1252(utf8)) {
        // Without the backslash a single parenthesis in the text could end the string too early or
        // leave it open.
        if (c == '(' || c == ')' || c == '\\') aus += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) aus += c;
    }
    return aus + ")";
}

}  // namespace

void Pdfdatei::neueSeite() { seiten_.emplace_back(); }

std::string& Pdfdatei::seite() {
    if (seiten_.empty()) neueSeite();
    return seiten_.back();
}

void Pdfdatei::text(double x, double y, double punkte, bool fett, std::string_view utf8) {
    seite() += "BT /" + std::string(fett ? "F2 " : "F1 ") + zahl(punkte) + " Tf " + zahl(x) + " " + zahl(Hoehe - y) +
               " Td " + zeichenkette(utf8) + " Tj ET\n";
}

void Pdfdatei::linie(const std::vector<Punkt>& punkte, double staerke, double grau) {
    // Returns before seite() is called, so a line too short to draw opens no page.
    if (punkte.size() < 2) return;
    std::string& s = seite();
    s += zahl(grau) + " G " + zahl(staerke) + " w ";
    for (size_t i = 0; i < punkte.size(); ++i)
        s += zahl(punkte[i].first) + " " + zahl(Hoehe - punkte[i].second) + (i == 0 ? " m " : " l ");
    s += "S\n";
}

void Pdfdatei::rahmen(double x, double y, double breite, double hoehe) {
    // The operator "re" starts at the lower left corner, so the height is subtracted as well: y
    // 100 with height 50 gives 692.
    seite() += "0.4 G 0.5 w " + zahl(x) + " " + zahl(Hoehe - y - hoehe) + " " + zahl(breite) + " " + zahl(hoehe) + " re S\n";
}

std::string Pdfdatei::bytes() const {
    std::vector<std::string> objekte;  // object n is objekte[n - 1]
    // A document without pages still gets one blank page.
    const size_t n = std::max<size_t>(seiten_.size(), 1);
    // 1 catalog, 2 pages, 3 and 4 the fonts, then page and content of each page.
    std::string kinder;
    // Page i is object 5 + 2i and its content 6 + 2i, so the second page is 7 and 8. The order of
    // the push_back calls below must match these numbers.
    for (size_t i = 0; i < n; ++i) kinder += std::to_string(5 + 2 * i) + " 0 R ";
    objekte.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objekte.push_back("<< /Type /Pages /Kids [" + kinder + "] /Count " + std::to_string(n) + " >>");
    for (const char* schrift : {"Helvetica", "Helvetica-Bold"})
        objekte.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + schrift +
                          " /Encoding /WinAnsiEncoding >>");
    for (size_t i = 0; i < n; ++i) {
        const std::string inhalt = i < seiten_.size() ? seiten_[i] : std::string();
        objekte.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + zahl(Breite) + " " + zahl(Hoehe) +
                          "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + std::to_string(6 + 2 * i) +
                          " 0 R >>");
        // The length counts the content alone, not the line break before endstream.
        objekte.push_back("<< /Length " + std::to_string(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream");
    }
    // The four bytes above 127 tell transfer programs that the file is binary.
    std::string aus = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> lage;
    for (size_t i = 0; i < objekte.size(); ++i) {
        // The offset has to be noted before the object is appended, since the table points to its
        // first byte.
        lage.push_back(aus.size());
        aus += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const size_t xref = aus.size();
    // One entry more than there are objects: entry 0 is the head of the free list.
    aus += "xref\n0 " + std::to_string(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t l : lage) {
        char b[24];
        // Each entry must be exactly 20 bytes, so the blank before the line break belongs to the
        // format.
        std::snprintf(b, sizeof b, "%010zu 00000 n \n", l);
        aus += b;
    }
    aus += "trailer\n<< /Size " + std::to_string(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return aus;
}

bool Pdfdatei::schreiben(const std::filesystem::path& pfad) const { return schreibeBytes(pfad, bytes()); }

}  // namespace sudlino

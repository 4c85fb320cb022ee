#pragma once
// A plain PDF without a toolkit: A4 pages of text lines in Helvetica (regular or bold) and
// strokes, in points from the page's top left corner. Text is UTF-8 and goes out in
// Windows-1252, which is the PDF's WinAnsiEncoding of the standard fonts (what is not in
// it becomes "?"). For the places that have no window to print with (the dry run).
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sudlino {

class Pdfdatei {
public:
    static constexpr double Breite = 595.0, Hoehe = 842.0;
    using Punkt = std::pair<double, double>;

    void neueSeite();
    // `y` is the baseline.
    void text(double x, double y, double punkte, bool fett, std::string_view utf8);
    // An open line through the points, `grau` 0 black … 1 white.
    void linie(const std::vector<Punkt>& punkte, double staerke = 0.5, double grau = 0.0);
    void rahmen(double x, double y, double breite, double hoehe);
    size_t seiten() const { return seiten_.size(); }

    std::string bytes() const;
    bool schreiben(const std::filesystem::path& pfad) const;

private:
    std::string& seite();
    std::vector<std::string> seiten_;  // content streams
};

}  // namespace sudlino

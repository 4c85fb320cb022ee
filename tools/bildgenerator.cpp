// Draws every picture of the installation folder "Graphics" at build time, so the
// repository holds no binary picture. The output depends only on this code and the
// installed fonts, so repeated runs give the same files.
//
//   bildgenerator <Zielordner> [--kontaktbogen <datei.png>]
//   bildgenerator --symbole <Zielordner>
//
// The contact sheet shows all pictures on one page for a quick look. --symbole draws the
// programs' menu icons into an icon theme folder (<n>x<n>/apps/<program>.png).

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Flat palette shared by all pictures.
namespace farbe {
// Ground around the tile of the status and thermometer pictures. The bitmaps are saved without
// transparency, so this colour stays visible around the drawing.
const QColor hintergrund(0xF1, 0xF3, 0xF5);
// Ground of the button and small pictures. timerKnopf also draws with it to cut a gap, so both
// uses must stay the same colour.
const QColor knopfgrund(0xF0, 0xF0, 0xF0);
const QColor kachel(0xFF, 0xFF, 0xFF);
const QColor kachelrand(0xC9, 0xCF, 0xD6);
const QColor dunkel(0x34, 0x3A, 0x40);
const QColor rot(0xE0, 0x31, 0x31);
const QColor orange(0xF7, 0x8C, 0x1E);
const QColor gelb(0xFF, 0xD2, 0x3F);
const QColor gruen(0x2F, 0x9E, 0x44);
const QColor bernstein(0xE8, 0xA3, 0x17);
const QColor blau(0x1C, 0x7E, 0xD6);
const QColor dunkelblau(0x1C, 0x5D, 0x99);
const QColor eisblau(0x3B, 0x9A, 0xE1);
const QColor petrol(0x17, 0x8A, 0x78);
const QColor grau(0x86, 0x8E, 0x96);
const QColor wuerze(0xF2, 0xB1, 0x3A);
const QColor kupfer(0xC4, 0x6A, 0x2B);
const QColor kupferhell(0xE3, 0x8F, 0x52);
const QColor kupferdunkel(0x8F, 0x4A, 0x1D);
const QColor fluessigkeit(0xD6, 0x24, 0x2A);
const QColor glas(0xE9, 0xF1, 0xF7);
const QColor glasrand(0x8E, 0x9B, 0xA8);
}  // namespace farbe

// The size is in pixels, not points, so it does not depend on the screen resolution. Hinting is
// off because the text is mostly drawn through a scaled painter, where snapping to the pixel grid
// would distort it.
QFont schrift(int pixel, QFont::Weight gewicht = QFont::Normal) {
  QFont f;
  f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  f.setPixelSize(pixel);
  f.setWeight(gewicht);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Filling is required: a new QImage holds uninitialised memory. The premultiplied format is the
// one QPainter draws to efficiently.
QImage leinwand(int breite, int hoehe, const QColor& grund) {
  QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
  bild.fill(grund);
  return bild;
}

void glatt(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Round caps reach half the width beyond the end points, so a line drawn with this pen is longer
// than its coordinates say.
QPen stift(const QColor& c, qreal breite) {
  return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF dreieck(QPointF a, QPointF b, QPointF c) { return QPolygonF({a, b, c}); }

// Fills a polygon with rounded corners (stroke of the same colour around it).
void rundesPolygon(QPainter& p, const QPolygonF& poly, const QColor& c, qreal rundung = 6) {
  // The stroke lies centred on the outline, so the shape grows by half of rundung on each side, 3
  // units with the default of 6. Leave that room when placing it.
  p.setPen(stift(c, rundung));
  p.setBrush(c);
  p.drawPolygon(poly);
}

// Symbols are drawn in a 100 × 100 design box and scaled to the picture.
using Zeichner = std::function<void(QPainter&)>;

// Maps the design box onto ziel, so drawing code can use the same coordinates for each picture
// size. Width and height scale separately; a ziel that is not square would stretch the symbol. The
// painter ends with this function, which leaves the image free for the next one.
void imEntwurf(QImage& bild, const QRectF& ziel, const Zeichner& zeichne) {
  QPainter p(&bild);
  glatt(p);
  p.translate(ziel.topLeft());
  p.scale(ziel.width() / 100.0, ziel.height() / 100.0);
  zeichne(p);
}

QImage symbolBild(int groesse, const QColor& grund, qreal anteil, const Zeichner& zeichne) {
  QImage bild = leinwand(groesse, groesse, grund);
  // anteil is the share of the edge the symbol gets, the rest is split evenly. For 57 pixels and
  // 0.72 the symbol is 41.04 wide with a margin of 7.98.
  const qreal seite = groesse * anteil;
  const qreal rand = (groesse - seite) / 2.0;
  imEntwurf(bild, QRectF(rand, rand, seite, seite), zeichne);
  return bild;
}

// "Off" pictures: the same drawing, grey and faded towards the background.
QImage vergrauen(const QImage& ein) {
  // Works on a copy without premultiplied alpha, so the grey is computed from the real colour
  // values and ein stays unchanged.
  QImage bild = ein.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < bild.height(); ++y) {
    auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
    for (int x = 0; x < bild.width(); ++x) {
      const int g = qGray(zeile[x]);
      // Halves the distance to white: 0 becomes 255 - 127 = 128, 100 becomes 178, and white stays
      // 255. The picture fades without its light ground turning darker.
      const int hell = 255 - (255 - g) * 50 / 100;
      zeile[x] = qRgba(hell, hell, hell, qAlpha(zeile[x]));
    }
  }
  return bild;
}

// ---------------------------------------------------------------- symbols

QPainterPath flammenumriss() {
  QPainterPath pfad;
  // Starts at the middle of the base, runs up the left side over the small tongue to the tip at
  // (57, 4) and down the right side. flamme uses the same base point as its anchor, so move both
  // together.
  pfad.moveTo(50, 96);
  pfad.cubicTo(29, 96, 17, 81, 19, 63);
  pfad.cubicTo(21, 47, 32, 39, 34, 22);
  pfad.cubicTo(42, 30, 45, 38, 44, 47);
  pfad.cubicTo(52, 37, 61, 24, 57, 4);
  pfad.cubicTo(74, 17, 83, 40, 81, 63);
  pfad.cubicTo(79, 83, 67, 96, 50, 96);
  pfad.closeSubpath();
  return pfad;
}

QPainterPath geschrumpft(const QPainterPath& pfad, qreal faktor, QPointF anker) {
  QTransform t;
  // Qt applies the last call first: the anchor goes to the origin, the path is scaled, then moved
  // back. The anchor therefore stays in place. With 0.72 and (50, 96) the tip (57, 4) lands at
  // about (55, 30).
  t.translate(anker.x(), anker.y());
  t.scale(faktor, faktor);
  t.translate(-anker.x(), -anker.y());
  return t.map(pfad);
}

void flamme(QPainter& p) {
  const QPainterPath aussen = flammenumriss();
  // All three flames share this base point, so the smaller ones stand on the bottom of the large
  // one instead of floating in its middle. They are drawn from large to small, since each covers
  // part of the one before.
  const QPointF anker(50, 96);
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::rot);
  p.drawPath(aussen);
  p.setBrush(farbe::orange);
  p.drawPath(geschrumpft(aussen, 0.72, anker));
  p.setBrush(farbe::gelb);
  p.drawPath(geschrumpft(aussen, 0.42, anker));
}

void schneeflocke(QPainter& p, const QColor& c, qreal staerke = 7) {
  // The origin moves to the centre and turns with each arm; restore gives the caller its own
  // coordinates back.
  p.save();
  p.translate(50, 50);
  p.setPen(stift(c, staerke));
  for (int arm = 0; arm < 6; ++arm) {
    p.drawLine(QPointF(0, 0), QPointF(0, -44));
    for (qreal auf : {-20.0, -32.0}) {
      // The outer pair of twigs is shorter, 9 against 13. Its ends reach 32 + 9 = 41 and so stay
      // inside the arm's length of 44.
      const qreal laenge = auf < -25 ? 9 : 13;
      p.drawLine(QPointF(0, auf), QPointF(-laenge, auf - laenge));
      p.drawLine(QPointF(0, auf), QPointF(laenge, auf - laenge));
    }
    p.rotate(60);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(0, 0), staerke, staerke);
  p.restore();
}

void uhr(QPainter& p, const QColor& c, QPointF mitte = {50, 50}, qreal radius = 42, bool striche = true) {
  // The ring is a fifth of the radius wide. Its ellipse is drawn half a ring smaller, so the outer
  // edge meets the radius: for 42 that is 37.8 + 4.2.
  const qreal rand = radius * 0.2;
  p.setPen(stift(c, rand));
  p.setBrush(Qt::white);
  p.drawEllipse(mitte, radius - rand / 2, radius - rand / 2);
  p.save();
  p.translate(mitte);
  if (striche) {
    p.setPen(stift(farbe::dunkel, radius * 0.07));
    // Marks at 12, 3, 6 and 9 only. Four turns of 90 degrees add up to a full circle, so the hands
    // below are drawn in the upright position again.
    for (int stunde = 0; stunde < 12; stunde += 3) {
      p.drawLine(QPointF(0, -radius * 0.72), QPointF(0, -radius * 0.6));
      p.rotate(90);
    }
  }
  p.setPen(stift(farbe::dunkel, radius * 0.14));
  p.drawLine(QPointF(0, 0), QPointF(0, -radius * 0.55));               // minute hand at 12
  p.drawLine(QPointF(0, 0), QPointF(radius * 0.36, radius * 0.2));     // hour hand at 4
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(0, 0), radius * 0.1, radius * 0.1);
  p.restore();
}

void ruehrwerk(QPainter& p) {
  const QColor motor = farbe::dunkelblau;
  // Wort in the kettle.
  QPainterPath kessel;
  // The kettle's path is left open at the top so that its outline has no lid. The filling is a
  // closed copy of the same path.
  kessel.moveTo(15, 36);
  kessel.lineTo(15, 78);
  kessel.quadTo(15, 92, 29, 92);
  kessel.lineTo(71, 92);
  kessel.quadTo(85, 92, 85, 78);
  kessel.lineTo(85, 36);
  QPainterPath fuellung = kessel;
  fuellung.closeSubpath();
  p.save();
  // Clips away the upper half, so the full kettle shape is filled only from y = 50 down and the
  // wort follows the round corners. The restore below lifts the clip; without it the motor would
  // not appear.
  p.setClipRect(QRectF(0, 50, 100, 50));
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::wuerze);
  p.drawPath(fuellung);
  p.restore();
  p.setPen(stift(farbe::dunkel, 6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(kessel);
  // Motor, shaft and paddle.
  p.setPen(Qt::NoPen);
  p.setBrush(motor);
  p.drawRoundedRect(QRectF(35, 4, 30, 20), 5, 5);
  p.setPen(stift(motor, 6));
  p.drawLine(QPointF(50, 24), QPointF(50, 78));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(37, 78), 13, 5.5);
  p.drawEllipse(QPointF(63, 78), 13, 5.5);
  // Rotation arrow around the shaft.
  p.setPen(stift(farbe::blau, 5));
  p.setBrush(Qt::NoBrush);
  const QRectF bahn(24, 46, 52, 18);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. From 200
  // over 140 degrees this is the lower, front part of the ellipse, with the arrow head set at its
  // right end.
  p.drawArc(bahn, 200 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::blau);
  p.drawPolygon(dreieck({72, 50}, {84, 57}, {70, 62}));
}

void pumpe(QPainter& p) {
  const QColor c = farbe::petrol;
  p.setPen(stift(c, 8));
  // The pipes come before the housing, whose white filling then covers the inner end of the inlet.
  // Drawn afterwards, the pipe would run into the circle.
  p.drawLine(QPointF(4, 54), QPointF(22, 54));    // inlet
  p.drawLine(QPointF(50, 22), QPointF(95, 22));   // outlet, tangent at the top
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::dunkel);
  p.drawPolygon(QPolygonF({QPointF(32, 80), QPointF(68, 80), QPointF(76, 94), QPointF(24, 94)}));
  p.setPen(stift(c, 7));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(50, 54), 30, 30);
  rundesPolygon(p, dreieck({40, 38}, {40, 70}, {68, 54}), c, 4);
}

void glocke(QPainter& p, bool wellen) {
  QPainterPath koerper;
  koerper.moveTo(50, 16);
  koerper.cubicTo(31, 16, 27, 33, 27, 48);
  koerper.lineTo(27, 62);
  koerper.lineTo(17, 74);
  koerper.lineTo(83, 74);
  koerper.lineTo(73, 62);
  koerper.lineTo(73, 48);
  koerper.cubicTo(73, 33, 69, 16, 50, 16);
  koerper.closeSubpath();
  const QColor gold(0xF4, 0xB4, 0x00);
  const QColor golddunkel(0xB9, 0x7E, 0x00);
  p.setPen(Qt::NoPen);
  p.setBrush(golddunkel);
  // Clapper and knob are drawn before the body, which covers the halves that lie inside it.
  p.drawEllipse(QPointF(50, 81), 8, 8);
  p.drawEllipse(QPointF(50, 13), 6, 6);
  p.setPen(stift(golddunkel, 3));
  p.setBrush(gold);
  p.drawPath(koerper);
  if (!wellen) return;
  p.setPen(stift(farbe::rot, 5));
  p.setBrush(Qt::NoBrush);
  // Two arcs on each side around (50, 46). The left ones span 145 to 190 degrees, the right ones
  // -10 to 35, which is their mirror image.
  for (qreal r : {32.0, 44.0}) {
    const QRectF kreis(50 - r, 46 - r, 2 * r, 2 * r);
    p.drawArc(kreis, 145 * 16, 45 * 16);
    p.drawArc(kreis, -10 * 16, 45 * 16);
  }
}

void play(QPainter& p, const QRectF& box, const QColor& c) {
  rundesPolygon(p, dreieck(box.topLeft(), box.bottomLeft(), QPointF(box.right(), box.center().y())), c);
}

void pauseBalken(QPainter& p, const QRectF& box, const QColor& c) {
  // Each bar takes 34 % of the width, leaving 32 % as the gap. In a box 64 wide the bars are about
  // 21.8 and the gap about 20.5.
  const qreal b = box.width() * 0.34;
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(box.left(), box.top(), b, box.height()), b * 0.25, b * 0.25);
  p.drawRoundedRect(QRectF(box.right() - b, box.top(), b, box.height()), b * 0.25, b * 0.25);
}

void stopQuadrat(QPainter& p, const QRectF& box, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(box, box.width() * 0.14, box.width() * 0.14);
}

// Arrow head at angle grad (degrees, counter-clockwise) of a circle, pointing along
// the counter-clockwise direction.
void pfeilspitze(QPainter& p, QPointF mitte, qreal radius, qreal grad, qreal groesse) {
  // The sines are negated because y grows downwards on the screen. At 90 degrees aussen is (0,
  // -1), the top of the circle, and richtung is (-1, 0), to the left and so counter-clockwise.
  const qreal w = grad * std::numbers::pi / 180.0;
  const QPointF aussen(std::cos(w), -std::sin(w));   // radial, screen coordinates
  const QPointF richtung(-std::sin(w), -std::cos(w));
  const QPointF ende = mitte + aussen * radius;
  // The base spans groesse to both sides of the circle line, and the tip lies 1.3 times groesse
  // ahead of it.
  p.drawPolygon(dreieck(ende + aussen * groesse, ende - aussen * groesse, ende + richtung * groesse * 1.3));
}

// Automatic mode: two circling arrows around the state symbol.
void automatik(QPainter& p, const QColor& c, const Zeichner& innen) {
  // Above the middle of the box, to leave a strip for the text: the ring ends at 44 + 36 + 4 = 84,
  // where the text field begins.
  const QPointF mitte(50, 44);
  constexpr qreal radius = 36;
  p.setPen(stift(c, 8));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
  // The arcs run from 100 to 235 and from 280 to 415, which is 55 degrees. The heads sit at these
  // ends, and the gaps of 45 degrees give them room. Changing start or length means changing the
  // angles of the heads too.
  p.drawArc(ring, 100 * 16, 135 * 16);
  p.drawArc(ring, 280 * 16, 135 * 16);
  p.setPen(stift(c, 2));
  p.setBrush(c);
  pfeilspitze(p, mitte, radius, 235, 10);
  pfeilspitze(p, mitte, radius, 55, 10);
  innen(p);
  // Pen and font are set after innen, because the inner symbol leaves its own pen behind.
  p.setPen(c);
  p.setFont(schrift(14, QFont::Bold));
  p.drawText(QRectF(0, 84, 100, 16), Qt::AlignCenter, QStringLiteral("AUTO"));
}

void spring(QPainter& p, bool vor, const QColor& c) {
  p.save();
  if (!vor) {
    // Mirrors the drawing for the backward button: x becomes 100 - x, so the bar at 80 to 89
    // appears at 11 to 20. Both buttons thus share one set of coordinates.
    p.translate(100, 0);
    p.scale(-1, 1);
  }
  play(p, QRectF(12, 24, 32, 52), c);
  play(p, QRectF(44, 24, 32, 52), c);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(80, 24, 9, 52), 3, 3);
  p.restore();
}

void minuten(QPainter& p, const QString& zeichen, const QColor& c) {
  p.setPen(c);
  // Font sizes are design units here, since the painter is scaled. On a button picture 52 becomes
  // about 21 pixels.
  p.setFont(schrift(52, QFont::Bold));
  p.drawText(QRectF(0, 6, 100, 60), Qt::AlignCenter, zeichen + QStringLiteral("1"));
  p.setFont(schrift(26, QFont::Bold));
  p.drawText(QRectF(0, 62, 100, 30), Qt::AlignCenter, QStringLiteral("min"));
}

void multiplay(QPainter& p) {
  play(p, QRectF(8, 18, 50, 64), farbe::gruen);
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::dunkelblau);
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(66, 22 + i * 22, 27, 11), 3, 3);
}

void timerKnopf(QPainter& p) {
  uhr(p, farbe::blau, {44, 46}, 40);
  // The outline in the button's ground colour cuts a gap between the clock and the green disc that
  // overlaps it.
  p.setPen(stift(farbe::knopfgrund, 4));
  p.setBrush(farbe::gruen);
  p.drawEllipse(QPointF(76, 76), 19, 19);
  rundesPolygon(p, dreieck({70, 66}, {70, 86}, {86, 76}), Qt::white, 3);
}

void arduino(QPainter& p, const QColor& c) {
  p.setPen(stift(c.darker(140), 5));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(14, 20, 82, 62), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xB8, 0xC0, 0xC8));
  p.drawRect(QRectF(2, 36, 20, 26));               // USB socket
  p.setBrush(Qt::white);
  // Five pins, 12 apart, from x = 32 to 87, so they stay inside the board that ends at 96.
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(32 + i * 12, 26, 7, 8));  // header pins
  p.setBrush(farbe::dunkel);
  p.drawRoundedRect(QRectF(44, 48, 36, 22), 3, 3);  // chip
}

// ---------------------------------------------------------------- thermometer

namespace thermo {
constexpr int breite = 177;
constexpr int hoehe = 470;
constexpr qreal mitte = 64;       // tube axis
// The two fixed points of the scale. Column and ticks both go through hoeheVon, so shifting these
// values keeps them aligned.
constexpr qreal nullY = 394;      // 0 °C
constexpr qreal hundertY = 54;    // 100 °C
constexpr qreal kugelY = 424;
constexpr qreal kugelRadius = 26;
constexpr qreal rohrBreite = 24;
constexpr qreal saeuleBreite = 10;

// Straight line between the fixed points, 3.4 pixels per degree: 0 gives 394, 50 gives 224 and 100
// gives 54. Higher temperatures have smaller y values.
qreal hoeheVon(qreal grad) { return nullY - (nullY - hundertY) * grad / 100.0; }

void platte(QPainter& p) {
  p.setPen(QPen(farbe::kachelrand, 2));
  p.setBrush(farbe::kachel);
  p.drawRoundedRect(QRectF(5, 5, breite - 10, hoehe - 10), 16, 16);
  p.setPen(farbe::dunkel);
  p.setFont(schrift(17, QFont::Bold));
  p.drawText(QRectF(mitte + 20, 12, 70, 26), Qt::AlignCenter, QStringLiteral("°C"));
}

void glasrohr(QPainter& p) {
  QPainterPath rohr;
  // The tube reaches down to the centre of the bulb so that both shapes overlap. United, they have
  // one common outline with no line between tube and bulb.
  rohr.addRoundedRect(QRectF(mitte - rohrBreite / 2, 30, rohrBreite, kugelY - 30), rohrBreite / 2, rohrBreite / 2);
  QPainterPath kugel;
  kugel.addEllipse(QPointF(mitte, kugelY), kugelRadius, kugelRadius);
  p.setPen(QPen(farbe::glasrand, 2));
  p.setBrush(farbe::glas);
  p.drawPath(rohr.united(kugel));
}

void saeule(QPainter& p, int grad) {
  const qreal oben = hoeheVon(grad);
  p.setPen(Qt::NoPen);
  p.setBrush(farbe::fluessigkeit);
  // Six pixels smaller than the glass bulb, which leaves a rim of glass around the liquid.
  p.drawEllipse(QPointF(mitte, kugelY), kugelRadius - 6, kugelRadius - 6);
  // The column runs to the centre of the bulb and so joins its liquid. At 0 degrees it still shows
  // ten pixels, from 394 down to the liquid's upper edge at 404.
  p.drawRect(QRectF(mitte - saeuleBreite / 2, oben, saeuleBreite, kugelY - oben));
  p.drawEllipse(QPointF(mitte, oben), saeuleBreite / 2, 2.0);  // meniscus
  // Glare on the glass keeps it looking like a tube.
  p.setPen(stift(QColor(255, 255, 255, 190), 3));
  p.drawLine(QPointF(mitte - 7, 40), QPointF(mitte - 7, nullY + 4));
  p.drawArc(QRectF(mitte - 18, kugelY - 18, 36, 36), 110 * 16, 50 * 16);
}

void skala(QPainter& p) {
  // The ticks start five pixels beside the tube, at x = 81. Long ones end at 98, and the numbers
  // are set right-aligned from 101 to 149, inside the plate.
  const qreal start = mitte + rohrBreite / 2 + 5;
  p.setFont(schrift(15, QFont::DemiBold));
  // One tick for every second degree, a long and thick one with a number at the tens.
  for (int grad = 0; grad <= 100; grad += 2) {
    const qreal y = hoeheVon(grad);
    const bool zehner = grad % 10 == 0;
    // Flat caps end the ticks exactly at their coordinates; round ones would make the thick ticks
    // look longer.
    p.setPen(QPen(farbe::dunkel, zehner ? 2.0 : 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(start, y), QPointF(start + (zehner ? 17 : 8), y));
    // Short ticks on the other side make the level easy to read.
    p.drawLine(QPointF(mitte - rohrBreite / 2 - 5, y), QPointF(mitte - rohrBreite / 2 - (zehner ? 14 : 9), y));
    if (zehner) {
      p.drawText(QRectF(start + 20, y - 10, 48, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(grad));
    }
  }
}

QImage bild(int grad) {
  QImage b = leinwand(breite, hoehe, farbe::hintergrund);
  QPainter p(&b);
  glatt(p);
  // From back to front. The glass is filled opaque, so the column must come after it to be seen,
  // and the plate must come first because it covers the ground.
  platte(p);
  skala(p);
  glasrohr(p);
  saeule(p, grad);
  return b;
}
}  // namespace thermo

// ---------------------------------------------------------------- picture kinds

QImage statusBild(const Zeichner& symbol) {
  QImage bild = leinwand(81, 81, farbe::hintergrund);
  {
    // This painter has to end before imEntwurf opens its own, because an image can be painted by
    // only one painter at a time. The inner block takes care of that.
    QPainter p(&bild);
    glatt(p);
    p.setPen(QPen(farbe::kachelrand, 1.5));
    p.setBrush(farbe::kachel);
    p.drawRoundedRect(QRectF(2.5, 2.5, 76, 76), 12, 12);
  }
  // The symbol gets 61 pixels from 10 to 71, which leaves a margin inside the tile from 2.5 to
  // 78.5.
  imEntwurf(bild, QRectF(10, 10, 61, 61), symbol);
  return bild;
}

QImage knopfBild(const Zeichner& symbol) { return symbolBild(57, farbe::knopfgrund, 0.72, symbol); }

QImage kleinBild(const Zeichner& symbol) { return symbolBild(24, farbe::knopfgrund, 0.92, symbol); }

QImage dauerFeuer() {
  return statusBild([](QPainter& p) {
    p.save();
    // Moves the flame left to make room for the badge at the lower right. The restore keeps the
    // badge at its own coordinates.
    p.translate(-8, 0);
    flamme(p);
    p.restore();
    // The badge's outline has the colour of the tile, so it separates the badge from the flame. It
    // reaches 103.5 in the design box, which still lies on the tile because the painter does not
    // clip there.
    p.setPen(stift(farbe::kachel, 5));
    p.setBrush(farbe::dunkelblau);
    p.drawEllipse(QPointF(80, 80), 21, 21);
    p.setPen(Qt::white);
    p.setFont(schrift(34, QFont::Bold));
    p.drawText(QRectF(59, 57, 42, 42), Qt::AlignCenter, QString(QChar(0x221E)));
  });
}

QImage fehler85() {
  QImage bild = leinwand(150, 130, farbe::kachel);
  QPainter p(&bild);
  glatt(p);
  p.setPen(QPen(farbe::rot, 3));
  p.setBrush(farbe::kachel);
  p.drawRoundedRect(QRectF(1.5, 1.5, 147, 127), 10, 10);
  const QPolygonF dreieckAussen = dreieck({75, 8}, {135, 96}, {15, 96});
  // The larger red triangle lies under the yellow one, and what remains visible of it forms the
  // red border of the sign.
  rundesPolygon(p, dreieckAussen, farbe::rot, 12);
  rundesPolygon(p, dreieck({75, 24}, {120, 89}, {30, 89}), farbe::gelb, 6);
  p.setPen(farbe::dunkel);
  p.setFont(schrift(21, QFont::Bold));
  p.drawText(QRectF(30, 50, 90, 36), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("85°C"));
  p.setPen(farbe::rot);
  p.setFont(schrift(14, QFont::Bold));
  p.drawText(QRectF(0, 102, 150, 22), Qt::AlignCenter, QStringLiteral("Fehler detektiert"));
  return bild;
}

QImage programmSymbol(int groesse = 64) {
  QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
  // Transparent ground, unlike the bitmaps: the program icon is saved as PNG, which keeps the
  // alpha channel.
  bild.fill(Qt::transparent);
  imEntwurf(bild, QRectF(0, 0, groesse, groesse), [](QPainter& p) {
    p.setPen(stift(QColor(0x9A, 0xA8, 0xB6), 4));
    for (qreal x : {40.0, 58.0}) {
      QPainterPath dampf;
      dampf.moveTo(x, 14);
      dampf.cubicTo(x - 6, 10, x + 6, 6, x, 1);
      p.drawPath(dampf);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(farbe::kupferdunkel);
    p.drawRoundedRect(QRectF(2, 28, 14, 8), 3, 3);
    p.drawRoundedRect(QRectF(84, 28, 14, 8), 3, 3);
    p.setBrush(farbe::kupfer);
    p.drawRoundedRect(QRectF(14, 20, 72, 40), 10, 10);
    p.setBrush(farbe::kupferhell);
    p.drawRoundedRect(QRectF(21, 28, 8, 24), 4, 4);
    p.setBrush(farbe::kupferdunkel);
    p.drawRoundedRect(QRectF(9, 17, 82, 9), 4, 4);
    p.save();
    // Fits the flame under the pan, whose bottom is at y = 60. With the factors 0.56 and 0.42 it
    // spans about 33 to 67 across and 62 to 100 down, flatter than in the other pictures.
    p.translate(22, 60);
    p.scale(0.56, 0.42);
    flamme(p);
    p.restore();
  });
  return bild;
}

// Sensorlog: a thermometer beside a chart of the logged readings.
QImage sensorlogSymbol(int groesse = 64) {
  QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  // A margin of 4 % on each side; at 64 pixels it is 2.56 and leaves 58.88 for the drawing. It
  // grows with the size, so the proportions are the same in each icon.
  const qreal rand = groesse * 0.04;
  imEntwurf(bild, QRectF(rand, rand, groesse - 2 * rand, groesse - 2 * rand), [](QPainter& p) {
    p.setPen(QPen(farbe::kachelrand, 3));
    p.setBrush(farbe::kachel);
    p.drawRoundedRect(QRectF(30, 12, 66, 62), 10, 10);
    p.setPen(stift(farbe::dunkelblau, 6));
    const QPolygonF kurve({{38, 62}, {52, 50}, {64, 54}, {76, 34}, {88, 26}});
    p.drawPolyline(kurve);
    p.setPen(Qt::NoPen);
    p.setBrush(farbe::dunkelblau);
    // Uses the points of the curve itself, so the markers stay on the line when its values are
    // changed.
    for (const QPointF& punkt : kurve) p.drawEllipse(punkt, 5, 5);

    QPainterPath rohr;
    rohr.addRoundedRect(QRectF(8, 4, 22, 70), 11, 11);
    QPainterPath kugel;
    kugel.addEllipse(QPointF(19, 80), 17, 17);
    p.setPen(QPen(farbe::glasrand, 3));
    p.setBrush(farbe::glas);
    p.drawPath(rohr.united(kugel));
    p.setPen(Qt::NoPen);
    p.setBrush(farbe::fluessigkeit);
    p.drawEllipse(QPointF(19, 80), 11, 11);
    // Ends at the centre of the bulb, so column and bulb liquid join without a gap.
    p.drawRoundedRect(QRectF(14, 28, 10, 52), 5, 5);
  });
  return bild;
}

// ---------------------------------------------------------------- catalogue

struct Bild {
  QString name;
  // Draws the picture when called. The catalogue thus holds only names and functions, and main
  // needs just one finished picture in memory at a time.
  std::function<QImage()> erzeuge;
};

std::vector<Bild> katalog() {
  std::vector<Bild> liste;
  // The 101 thermometers from 0 to 100 must stay at the front of the list, because the contact
  // sheet takes entry 101 as the first other picture.
  for (int grad = 0; grad <= 100; ++grad) {
    // grad is captured by value, since the function runs long after the loop has moved on.
    liste.push_back({QStringLiteral("Thermo%1.jpg").arg(grad), [grad] { return thermo::bild(grad); }});
  }
  const auto feuer = [] { return statusBild(flamme); };
  const auto ruehr = [] { return statusBild(ruehrwerk); };
  const auto kuehl = [] { return statusBild([](QPainter& p) { schneeflocke(p, farbe::eisblau, 8); }); };
  const auto pump = [] { return statusBild(pumpe); };
  const auto alarmEin = [] { return statusBild([](QPainter& p) { glocke(p, true); }); };
  // The "off" bell has no sound waves and is greyed afterwards; the other "off" pictures are
  // greyed copies of their "on" drawing.
  const auto alarmAus = [] { return statusBild([](QPainter& p) { glocke(p, false); }); };
  // Builds the picture function for one automatic state. Colour and inner symbol are kept by value
  // because the result is called after this function has returned; innen gets the same colour as
  // the ring.
  const auto autoBild = [](QColor c, std::function<void(QPainter&, QColor)> innen) {
    return [c, innen] { return statusBild([c, innen](QPainter& p) { automatik(p, c, [&](QPainter& q) { innen(q, c); }); }); };
  };
  // One drawing for two file names, so both pictures stay alike.
  const auto multi = [] { return knopfBild(multiplay); };
  const std::vector<Bild> feste = {
      {QStringLiteral("Feuer-ein.bmp"), feuer},
      {QStringLiteral("Feuer-aus.bmp"), [=] { return vergrauen(feuer()); }},
      {QStringLiteral("Feuer-dauerein.bmp"), dauerFeuer},
      {QStringLiteral("Ruehrwerk-ein.bmp"), ruehr},
      {QStringLiteral("Ruehrwerk-aus.bmp"), [=] { return vergrauen(ruehr()); }},
      {QString::fromUtf8("K\xC3\xBChlung-ein.bmp"), kuehl},
      {QString::fromUtf8("K\xC3\xBChlung-aus.bmp"), [=] { return vergrauen(kuehl()); }},
      {QStringLiteral("Pumpe-ein.bmp"), pump},
      {QStringLiteral("Pumpe-aus.bmp"), [=] { return vergrauen(pump()); }},
      {QStringLiteral("Alarm-ein.bmp"), alarmEin},
      {QStringLiteral("Alarm-aus.bmp"), [=] { return vergrauen(alarmAus()); }},
      {QStringLiteral("Automatik-aktiv.bmp"),
       autoBild(farbe::gruen, [](QPainter& p, QColor c) { play(p, QRectF(39, 30, 28, 28), c); })},
      {QStringLiteral("Automatik-pause.bmp"),
       autoBild(farbe::bernstein, [](QPainter& p, QColor c) { pauseBalken(p, QRectF(37, 31, 26, 26), c); })},
      {QStringLiteral("Automatik-inaktiv.bmp"),
       autoBild(farbe::grau, [](QPainter& p, QColor c) { stopQuadrat(p, QRectF(38, 32, 24, 24), c); })},
      {QStringLiteral("Automatik-timer.bmp"),
       autoBild(farbe::blau, [](QPainter& p, QColor c) { uhr(p, c, {50, 44}, 20, false); })},
      {QStringLiteral("play.bmp"), [] { return knopfBild([](QPainter& p) { play(p, QRectF(24, 12, 64, 76), farbe::gruen); }); }},
      {QStringLiteral("pause.bmp"), [] { return knopfBild([](QPainter& p) { pauseBalken(p, QRectF(18, 14, 64, 72), farbe::bernstein); }); }},
      {QStringLiteral("stop.bmp"), [] { return knopfBild([](QPainter& p) { stopQuadrat(p, QRectF(16, 16, 68, 68), farbe::rot); }); }},
      {QStringLiteral("Multiplay.bmp"), multi},
      {QStringLiteral("multistart.bmp"), multi},
      {QStringLiteral("timer.bmp"), [] { return knopfBild(timerKnopf); }},
      {QStringLiteral("zurueck.bmp"), [] { return knopfBild([](QPainter& p) { spring(p, false, farbe::dunkelblau); }); }},
      {QStringLiteral("vor.bmp"), [] { return knopfBild([](QPainter& p) { spring(p, true, farbe::dunkelblau); }); }},
      {QStringLiteral("plus.bmp"), [] { return knopfBild([](QPainter& p) { minuten(p, QStringLiteral("+"), farbe::gruen); }); }},
      {QStringLiteral("minus.bmp"), [] { return knopfBild([](QPainter& p) { minuten(p, QString(QChar(0x2212)), farbe::rot); }); }},
      {QStringLiteral("Feuer.bmp"), [] { return kleinBild(flamme); }},
      {QStringLiteral("Eis.bmp"), [] { return kleinBild([](QPainter& p) { schneeflocke(p, farbe::eisblau, 9); }); }},
      {QStringLiteral("Uhr.bmp"), [] { return kleinBild([](QPainter& p) { uhr(p, farbe::dunkelblau, {50, 50}, 48, false); }); }},
      {QStringLiteral("arduino_gruen.bmp"), [] { return kleinBild([](QPainter& p) { arduino(p, farbe::gruen); }); }},
      {QStringLiteral("arduino_rot.bmp"), [] { return kleinBild([](QPainter& p) { arduino(p, farbe::rot); }); }},
      {QStringLiteral("Fehler85.bmp"), fehler85},
      {QStringLiteral("sudlino.png"), [] { return programmSymbol(); }},
      {QStringLiteral("sensorlog.png"), [] { return sensorlogSymbol(); }},
  };
  liste.insert(liste.end(), feste.begin(), feste.end());
  return liste;
}

bool speichern(const QImage& bild, const QString& pfad) {
  // BMP and JPEG are written from RGB888, which has no alpha channel, so their pictures need an
  // opaque ground. The ending decides the format; an ending other than .bmp or .jpg is saved as
  // PNG with its transparency.
  if (pfad.endsWith(QStringLiteral(".bmp"))) return bild.convertToFormat(QImage::Format_RGB888).save(pfad, "BMP");
  if (pfad.endsWith(QStringLiteral(".jpg"))) return bild.convertToFormat(QImage::Format_RGB888).save(pfad, "JPEG", 92);
  return bild.convertToFormat(QImage::Format_ARGB32).save(pfad, "PNG");
}

// Menu icons of the programs, at the sizes desktops look for in an icon theme.
bool symbole(const QDir& ordner) {
  const std::pair<QString, std::function<QImage(int)>> programme[] = {
      {QStringLiteral("sudlino"), [](int n) { return programmSymbol(n); }},
      {QStringLiteral("sensorlog"), [](int n) { return sensorlogSymbol(n); }},
  };
  // Each size is drawn anew from the shapes rather than scaled from one picture, which keeps the
  // edges sharp.
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // arg replaces both places with the same number, so 16 gives "16x16/apps".
    const QString unter = QStringLiteral("%1x%1/apps").arg(n);
    if (!ordner.mkpath(unter)) return false;
    for (const auto& [name, zeichne] : programme)
      if (!speichern(zeichne(n), ordner.filePath(unter + QStringLiteral("/") + name + QStringLiteral(".png"))))
        return false;
  }
  return true;
}

// ---------------------------------------------------------------- contact sheet

bool kontaktbogen(const QDir& ordner, const std::vector<Bild>& liste, const QString& ziel) {
  const QStringList thermometer = {"Thermo0.jpg", "Thermo21.jpg", "Thermo50.jpg", "Thermo68.jpg",
                                   "Thermo85.jpg", "Thermo100.jpg"};
  constexpr int spalten = 8;
  constexpr int zelle = 150;
  // The thermometers are left out of the grid, apart from the six samples in the top row. The 33
  // other entries of the catalogue remain.
  const int weitere = static_cast<int>(liste.size()) - 101;
  // Rounds up to full rows: 33 pictures in 8 columns give (33 + 7) / 8 = 5 rows and a sheet 530 +
  // 750 = 1280 pixels high.
  const int zeilen = (weitere + spalten - 1) / spalten;
  QImage bogen = leinwand(spalten * zelle, 530 + zeilen * zelle, Qt::white);
  QPainter p(&bogen);
  glatt(p);
  p.setFont(schrift(12));
  const auto zeige = [&](const QString& name, QPointF ort, qreal breite) {
    // Loads the saved file instead of drawing again, so the sheet shows what really lies in the
    // folder. A missing or unreadable file makes the sheet fail.
    const QImage bild(ordner.filePath(name));
    if (bild.isNull()) return false;
    const qreal zoom = bild.width() <= 30 ? 3 : 1;  // tiny glyphs are shown enlarged as well
    p.drawImage(QPointF(ort.x() + (breite - bild.width()) / 2, ort.y()), bild);
    if (zoom > 1) {
      // Scaled without smoothing, so the single pixels can be judged. A picture of 24 becomes 72
      // high, starts 30 below the top of its cell and ends at 102, just above the name at 110.
      const QImage gross = bild.scaled(bild.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      p.drawImage(QPointF(ort.x() + (breite - gross.width()) / 2, ort.y() + bild.height() + 6), gross);
    }
    p.setPen(farbe::dunkel);
    // The name stands at least 85 pixels below the top, so the names under buttons of 57 and
    // status pictures of 81 line up in one row.
    p.drawText(QRectF(ort.x(), ort.y() + (zoom > 1 ? 110 : std::max(bild.height(), 81) + 4), breite, 18),
               Qt::AlignCenter, name);
    return true;
  };
  bool alle = true;
  // The compound assignment evaluates each call even after a failure, so one bad picture does not
  // keep the others from being tried.
  for (int i = 0; i < thermometer.size(); ++i) alle &= zeige(thermometer[i], QPointF(10 + i * 195, 10), 180);
  for (int i = 0; i < weitere; ++i) {
    // The grid starts at 520, below the thermometers: they end at 480 and their names at 502.
    const QPointF ort((i % spalten) * zelle, 520 + (i / spalten) * zelle);
    alle &= zeige(liste[static_cast<std::size_t>(101 + i)].name, ort, zelle);
  }
  // The sheet is written only when all its pictures could be loaded.
  return alle && bogen.save(ziel, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need the GUI application
  const QStringList argumente = app.arguments();
  // Comes before the general check of the arguments, which accepts two or four entries including
  // the program name and would reject these three.
  if (argumente.size() == 3 && argumente[1] == QStringLiteral("--symbole")) {
    if (symbole(QDir(argumente[2]))) return 0;
    std::fprintf(stderr, "Symbole nicht schreibbar: %s\n", qPrintable(argumente[2]));
    return 1;
  }
  if (argumente.size() != 2 && !(argumente.size() == 4 && argumente[2] == QStringLiteral("--kontaktbogen"))) {
    std::fprintf(stderr, "Aufruf: bildgenerator <Zielordner> [--kontaktbogen <datei.png>]\n"
                         "       bildgenerator --symbole <Zielordner>\n");
    return 2;
  }
  const QDir ordner(argumente[1]);
  // Creates the folder itself with its parents, and also succeeds when it already exists.
  if (!ordner.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "Ordner nicht anlegbar: %s\n", qPrintable(argumente[1]));
    return 1;
  }
  const std::vector<Bild> liste = katalog();
  for (const Bild& bild : liste) {
    // Stops at the first picture that cannot be saved; those written before it stay in the folder.
    if (!speichern(bild.erzeuge(), ordner.filePath(bild.name))) {
      std::fprintf(stderr, "Bild nicht schreibbar: %s\n", qPrintable(bild.name));
      return 1;
    }
  }
  // Must follow the loop above, because the contact sheet reads its pictures back from the folder.
  if (argumente.size() == 4 && !kontaktbogen(ordner, liste, argumente[3])) {
    std::fprintf(stderr, "Kontaktbogen nicht schreibbar\n");
    return 1;
  }
  return 0;
}

// The pictures of the installation are drawn at build time; the program loads them
// by name, so every one must exist, load and have the size its frame expects.

#include <gtest/gtest.h>
#include "gemeinsam/steuerausgabe.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace {

// Loads the pictures from the Graphics folder of the installation data and checks that they exist
// in the expected format and size. The thermometer pictures are also measured: the count of red
// pixels stands for the height of the column, which must rise with the value and stay close to a
// linear scale. The on and off pictures are told apart by how many of their pixels have colour.
QString grafikPfad(const QString& name) {
  return QDir(QString::fromUtf8(SUDLINO_DATEN)).filePath(QStringLiteral("Graphics/") + name);
}

struct Erwartet {
  const char* name;  // UTF-8
  int breite;
  int hoehe;
};

// Names are UTF-8 bytes, so the ü is written as C3 BC. The escape ends before the h, which is no
// hex digit; before a letter from a to f the literal would have to be split.
const std::vector<Erwartet>& festeBilder() {
  static const std::vector<Erwartet> liste = {
      {"Feuer-ein.bmp", 81, 81},        {"Feuer-aus.bmp", 81, 81},          {"Feuer-dauerein.bmp", 81, 81},
      {"Ruehrwerk-ein.bmp", 81, 81},    {"Ruehrwerk-aus.bmp", 81, 81},      {"K\xC3\xBChlung-ein.bmp", 81, 81},
      {"K\xC3\xBChlung-aus.bmp", 81, 81}, {"Pumpe-ein.bmp", 81, 81},        {"Pumpe-aus.bmp", 81, 81},
      {"Alarm-ein.bmp", 81, 81},        {"Alarm-aus.bmp", 81, 81},          {"Automatik-aktiv.bmp", 81, 81},
      {"Automatik-pause.bmp", 81, 81},  {"Automatik-inaktiv.bmp", 81, 81},  {"Automatik-timer.bmp", 81, 81},
      {"play.bmp", 57, 57},             {"pause.bmp", 57, 57},              {"stop.bmp", 57, 57},
      {"Multiplay.bmp", 57, 57},        {"multistart.bmp", 57, 57},         {"timer.bmp", 57, 57},
      {"zurueck.bmp", 57, 57},          {"vor.bmp", 57, 57},                {"plus.bmp", 57, 57},
      {"minus.bmp", 57, 57},            {"Feuer.bmp", 24, 24},              {"Eis.bmp", 24, 24},
      {"Uhr.bmp", 24, 24},              {"arduino_gruen.bmp", 24, 24},      {"arduino_rot.bmp", 24, 24},
      {"Fehler85.bmp", 150, 130},       {"sudlino.png", 64, 64},            {"sensorlog.png", 64, 64},
  };
  return liste;
}

// A failed load leaves the image null, which the tests check. A null image has no width or height,
// so rotePixel counts 0 for it.
QImage laden(const QString& name, const char* format) {
  QImage bild;
  bild.load(grafikPfad(name), format);  // the format must match the suffix, not only the content
  return bild;
}

// Liquid of the thermometer: strongly red pixels (JPEG blurs the edges a little).
int rotePixel(const QImage& bild) {
  int anzahl = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      const QRgb p = bild.pixel(x, y);
      // A pixel of (200, 40, 40) counts; a paler one of (200, 120, 120) doesn't.
      if (qRed(p) > 170 && qGreen(p) < 90 && qBlue(p) < 90) ++anzahl;
    }
  }
  return anzahl;
}

TEST(Bilder, FesteBilderLadenMitIhrerGroesse) {
  for (const Erwartet& e : festeBilder()) {
    const QString name = QString::fromUtf8(e.name);
    const char* format = name.endsWith(QStringLiteral(".png")) ? "PNG" : "BMP";
    const QImage bild = laden(name, format);
    // A missing picture ends the test here, while a wrong size is noted and the rest are still
    // checked.
    ASSERT_FALSE(bild.isNull()) << e.name;
    EXPECT_EQ(bild.size(), QSize(e.breite, e.hoehe)) << e.name;
  }
}

TEST(Bilder, AlleThermometerLadenMitIhrerGroesse) {
  for (int grad = 0; grad <= 100; ++grad) {
    const QString name = QStringLiteral("Thermo%1.jpg").arg(grad);
    const QImage bild = laden(name, "JPEG");
    ASSERT_FALSE(bild.isNull()) << name.toStdString();
    EXPECT_EQ(bild.size(), QSize(177, 470)) << name.toStdString();
  }
}

int roteThermoPixel(int grad) { return rotePixel(laden(QStringLiteral("Thermo%1.jpg").arg(grad), "JPEG")); }

TEST(Bilder, ThermometersaeuleSteigtMitDemWert) {
  // Starts below zero so that Thermo0 passes even without a single red pixel.
  int vorher = -1;
  // The neighbours 0, 1, 2 and 99, 100 show that a single degree already adds red pixels, also at
  // the ends of the scale.
  for (int grad : {0, 1, 2, 50, 99, 100}) {
    const int rot = roteThermoPixel(grad);
    EXPECT_GT(rot, vorher) << "Thermo" << grad;
    vorher = rot;
  }
}

TEST(Bilder, ThermometersaeuleZeigtDenWertAufDerSkala) {
  // The scale is linear: each picture's column stands within 1.5 degrees of where
  // a straight line through Thermo0 and Thermo100 puts it.
  const int leer = roteThermoPixel(0);
  // Red pixels per degree. If Thermo0 had 500 and Thermo100 had 3500, this would be 30, and a
  // picture with 2000 would read as 50 degrees.
  const double proGrad = (roteThermoPixel(100) - leer) / 100.0;
  // Also stops the test before a zero slope could be used as a divisor.
  ASSERT_GT(proGrad, 10.0);  // a column of a few pixels' width over most of the height
  for (int grad : {5, 21, 37, 50, 62, 68, 78, 85, 96}) {
    const double angezeigt = (roteThermoPixel(grad) - leer) / proGrad;
    EXPECT_NEAR(angezeigt, grad, 1.5) << "Thermo" << grad;
  }
}

TEST(Bilder, AusBilderSindGrauUndUnterscheidenSichVonEin) {
  const std::vector<std::pair<const char*, const char*>> paare = {
      {"Feuer-ein.bmp", "Feuer-aus.bmp"},           {"Ruehrwerk-ein.bmp", "Ruehrwerk-aus.bmp"},
      {"K\xC3\xBChlung-ein.bmp", "K\xC3\xBChlung-aus.bmp"}, {"Pumpe-ein.bmp", "Pumpe-aus.bmp"},
      {"Alarm-ein.bmp", "Alarm-aus.bmp"},
  };
  const auto buntePixel = [](const QImage& bild) {
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y) {
      for (int x = 0; x < bild.width(); ++x) {
        const QColor c = bild.pixelColor(x, y);
        // Saturation runs from 0 for grey to 255. A faint tint such as (200, 200, 180) comes to
        // about 25 and doesn't count, while (200, 100, 100) comes to about 127 and does.
        if (c.hsvSaturation() > 60) ++anzahl;
      }
    }
    return anzahl;
  };
  for (const auto& [ein, aus] : paare) {
    const QImage bildEin = laden(QString::fromUtf8(ein), "BMP");
    const QImage bildAus = laden(QString::fromUtf8(aus), "BMP");
    // Checked first, because a picture that failed to load has no coloured pixels and would pass
    // as a grey one.
    ASSERT_FALSE(bildEin.isNull() || bildAus.isNull()) << ein;
    // More than 200 of the 6561 pixels in an 81 by 81 picture must be coloured.
    EXPECT_GT(buntePixel(bildEin), 200) << ein;
    EXPECT_EQ(buntePixel(bildAus), 0) << aus;
  }
}

}  // namespace

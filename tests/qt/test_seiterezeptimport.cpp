// The page "Rezept Import" with a recipe file: the source choice in the window changes
// what the open button opens, and a BeerXML file's recipe shows and imports.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>

#include "gemeinsam/listendialoge.h"
#include "qt/hauptfenstertest.h"

using namespace sudlino;
using namespace sudlino::test;

TEST_F(Hauptfenstertest, RezeptImportAusBeerXmlDatei) {
    const auto xml = inst.pfad() / "alt.xml";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything opens it.
    std::ofstream(xml) << "<RECIPE><NAME>Altbier</NAME><BOIL_TIME>70</BOIL_TIME><MASH><MASH_STEPS><MASH_STEP>"
                          "<NAME>Verzuckerung</NAME><STEP_TEMP>66</STEP_TEMP><STEP_TIME>60</STEP_TIME>"
                          "</MASH_STEP></MASH_STEPS></MASH></RECIPE>";
    Listendateidialoge dateien;
    dateien.antworten = {xml};
    logik->trockenlauf().setzeDateidialoge(dateien);
    fenster->seiten()->setCurrentIndex(4);
    QApplication::processEvents();

    auto* quelle = w<QComboBox>("ComboBoxQuelle");
    ASSERT_NE(quelle, nullptr);
    ASSERT_EQ(quelle->count(), 3);
    EXPECT_EQ(quelle->itemText(1), "BeerXML Datei");
    quelle->setCurrentIndex(1);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
    // emits it by hand to stand for the brewer's choice.
    emit quelle->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(w<QPushButton>("btnOpen")->text(), "BeerXML Datei laden");
    EXPECT_FALSE(w("ComboBox43")->isEnabled());

    w<QPushButton>("btnOpen")->click();
    ASSERT_EQ(dateien.anfragen.size(), 1u);
    EXPECT_EQ(w<QLineEdit>("ebName")->text(), "Altbier");
    EXPECT_EQ(w<QLineEdit>("Edit89")->text(), "1 / 1");
    // The file has one mash step, at 66 °C, yet the text starts with an Einmaischen line at that
    // same temperature and 0 minutes.
    EXPECT_TRUE(w<QPlainTextEdit>("memMaisch")->toPlainText().startsWith("Einmaischen - 66°C - 0 min.\n"));
    ASSERT_TRUE(w("Button3")->isEnabled());
    w<QPushButton>("Button3")->click();
    // Index 2, since Einmaischen comes before the file's own step.
    EXPECT_EQ(logik->trockenlauf().rastplan()[2].RastName, "Verzuckerung");
}

// Memo1 over the Arduinoprotokoll on the offscreen platform.
#include <QFont>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>

#include "io/arduino/arduinoprotokoll.h"
#include "qt/arduinoprotokollansicht.h"
#include "qtanwendung.h"

using namespace sudlino;

namespace {

std::string block(const QPlainTextEdit& m, int n) { return m.document()->findBlockByNumber(n).text().toStdString(); }

}  // namespace

TEST(Arduinoprotokollansicht, HaengtNurNeueZeilenAnUndHaeltZehntausend) {
    qtAnwendung();
    Arduinoprotokoll p;
    p.hinzufuegen("Connected");
    QPlainTextEdit memo;
    memo.setObjectName("Memo1");
    memo.setFont(QFont("Arial", 9));
    memo.resize(265, 561);
    Arduinoprotokollansicht ansicht(memo, p);
    EXPECT_EQ(memo.blockCount(), 1);
    EXPECT_EQ(block(memo, 0), "Connected");

    for (int i = 1; i <= 3; ++i) p.hinzufuegen("USB-IN - 14.03.2026 09:30:0" + std::to_string(i) + " - 6" + std::to_string(i) + ".5 °C");
    p.hinzufuegen("Temperaturwert unplausibel");
    ansicht.abgleichen();
    ansicht.abgleichen();  // nothing new: nothing appended twice
    ASSERT_EQ(memo.blockCount(), 5);
    EXPECT_EQ(block(memo, 1), "USB-IN - 14.03.2026 09:30:01 - 61.5 °C");
    EXPECT_EQ(block(memo, 4), "Temperaturwert unplausibel");
    EXPECT_TRUE(memo.isReadOnly());

    // Days of running: the view keeps the last 10 000 lines, like the protocol.
    for (int i = 6; i <= 10010; ++i) p.hinzufuegen("Zeile " + std::to_string(i));
    ansicht.abgleichen();
    EXPECT_EQ(memo.blockCount(), 10000);
    EXPECT_EQ(block(memo, 0), "Zeile 11");
    EXPECT_EQ(block(memo, 9999), "Zeile 10010");
    p.hinzufuegen("IP antwortet nicht");
    ansicht.abgleichen();
    EXPECT_EQ(memo.blockCount(), 10000);
    EXPECT_EQ(block(memo, 0), "Zeile 12");
    EXPECT_EQ(block(memo, 9999), "IP antwortet nicht");
    EXPECT_EQ(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());  // follows the newest

    // More than it can hold since the last look: the newest 10 000, none twice.
    for (int i = 0; i < 25000; ++i) p.hinzufuegen("Flut " + std::to_string(i));
    ansicht.abgleichen();
    EXPECT_EQ(memo.blockCount(), 10000);
    EXPECT_EQ(block(memo, 0), "Flut 15000");
    EXPECT_EQ(block(memo, 9999), "Flut 24999");
}

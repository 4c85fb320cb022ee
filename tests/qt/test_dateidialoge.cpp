#include <gtest/gtest.h>

#include "qt/qtdateidialoge.h"

using namespace sudlino;

TEST(QtDateidialoge, FilterInQtSchreibweise) {
    EXPECT_EQ(qtFilter("Rezept-Datei|*.rzt|Alle Dateien|*.*"), "Rezept-Datei (*.rzt);;Alle Dateien (*.*)");
    EXPECT_EQ(qtFilter("Text|*.txt"), "Text (*.txt)");
}

#pragma once
// One QApplication for the whole test program, made by whichever test needs it first.
// It is never destroyed: tearing it down among the exit handlers crashes inside Qt.
#include <QApplication>

inline QApplication& qtAnwendung() {
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen plugin says so for every fixed-size dialog.
        static const QtMessageHandler vorher = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType art, const QMessageLogContext& ort, const QString& text) {
            if (!text.contains("does not support propagateSizeHints")) vorher(art, ort, text);
        });
        static int argc = 1;
        static char name[] = "test_qt";
        static char* argv[] = {name, nullptr};
        static QApplication* anwendung = new QApplication(argc, argv);
        (void)anwendung;
    }
    return *qApp;
}

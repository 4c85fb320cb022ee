// The close requests at the end of the program, against a private X server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gemeinsam/xserver.h"
#include "qt/fensterschliesser.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace sudlino;
using sudlino::test::programmImPfad;
using sudlino::test::Xserver;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using test::programmImPfad;
using test::Xserver;

namespace {

// An empty optional leaves the property off the window altogether, which is not the same as an
// empty title.
struct Titel {
    std::optional<std::string> netWmName;  // UTF-8
    std::optional<std::string> wmName;     // Latin-1
};

// A client message cut down to what the tests compare. l0 is the protocol atom for WM_PROTOCOLS
// and the timestamp for _NET_CLOSE_WINDOW.
struct Nachricht {
    Window fenster;
    Atom art;
    long l0;
    bool operator==(const Nachricht&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable values when a match
// fails.
void PrintTo(const Nachricht& n, std::ostream* os) {
    *os << "{fenster " << n.fenster << ", art " << n.art << ", l0 " << n.l0 << "}";
}

// One X server serves the whole suite, while each test opens its own connection. The tests create
// windows there, let the closer run and then read from the same connection which requests arrived.
class Fensterschliessen : public ::testing::Test {
protected:
    static inline Xserver* server = nullptr;
    // Tells a missing Xvfb, which skips the tests, from one that does not start, which fails them.
    static inline bool ohneXvfb = false;

    static void SetUpTestSuite() {
        const auto programm = programmImPfad("Xvfb");
        ohneXvfb = !programm;
        if (programm) server = new Xserver(*programm);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (ohneXvfb) GTEST_SKIP() << "Xvfb fehlt";
        ASSERT_FALSE(server->anzeige().empty()) << "Xvfb startet nicht";
        d = XOpenDisplay(server->anzeige().c_str());
        ASSERT_NE(d, nullptr);
        wurzel = DefaultRootWindow(d);
        // With False the atom is created if it does not exist yet. Atoms belong to the server, so
        // they can be compared across connections.
        atom = [this](const char* name) { return XInternAtom(d, name, False); };
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when there is no connection.
        if (!d) return;
        // The windows go with the connection, but root properties do not belong to it. They are
        // deleted so that the next test does not see a window manager announced.
        XDeleteProperty(d, wurzel, atom("_NET_CLIENT_LIST"));
        XDeleteProperty(d, wurzel, atom("_NET_SUPPORTED"));
        XCloseDisplay(d);
    }

    // Parent 0 means the root window. The new window is mapped, and the server knows it before its
    // id is returned.
    Window fenster(const Titel& titel, bool loeschbar, Window eltern = 0) {
        const Window w = XCreateSimpleWindow(d, eltern ? eltern : wurzel, 0, 0, 10, 10, 0, 0, 0);
        if (titel.netWmName) {
            XChangeProperty(d, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(titel.netWmName->data()),
                            static_cast<int>(titel.netWmName->size()));
        }
        if (titel.wmName) XStoreName(d, w, titel.wmName->c_str());
        if (loeschbar) {
            Atom loeschen = atom("WM_DELETE_WINDOW");
            XSetWMProtocols(d, w, &loeschen, 1);
        }
        XMapWindow(d, w);
        // The closer works on a connection of its own, so the server must have processed these
        // requests before it looks.
        XSync(d, False);
        return w;
    }

    // What a window manager announces on the root window.
    void wurzelliste(const char* name, Atom typ, std::vector<unsigned long> werte) {
        // For format 32 Xlib expects an array of long, even where long has 64 bits, hence the
        // element type of werte.
        XChangeProperty(d, wurzel, atom(name), typ, 32, PropModeReplace, reinterpret_cast<unsigned char*>(werte.data()),
                        static_cast<int>(werte.size()));
        XSync(d, False);
    }

    // Root messages reach whoever listens for substructure changes there.
    void wieFenstermanagerZuhoeren() {
        XSelectInput(d, wurzel, SubstructureNotifyMask);
        XSync(d, False);
    }

    // The closer syncs before it returns, so its events are queued here once this
    // connection's own round trip is answered.
    std::vector<Nachricht> nachrichten() {
        XSync(d, False);
        std::vector<Nachricht> v;
        while (XPending(d) > 0) {
            XEvent ev;
            XNextEvent(d, &ev);
            // Other events, such as the map notifications that come with listening on the root,
            // are dropped. data.l is valid only for format 32. Reading empties the queue, so a
            // second call returns only what came since.
            if (ev.type == ClientMessage && ev.xclient.format == 32)
                v.push_back({ev.xclient.window, ev.xclient.message_type, ev.xclient.data.l[0]});
        }
        return v;
    }

    Nachricht loeschen(Window w) { return {w, atom("WM_PROTOCOLS"), static_cast<long>(atom("WM_DELETE_WINDOW"))}; }
    // The message names the window to close, although it is delivered through the root window.
    Nachricht wmSchliessen(Window w) { return {w, atom("_NET_CLOSE_WINDOW"), CurrentTime}; }

    Display* d = nullptr;
    Window wurzel = 0;
    // Set in SetUp, since it needs the open connection.
    std::function<Atom(const char*)> atom;
};

TEST_F(Fensterschliessen, OhneFenstermanagerBekommtNurDerGenaueTitelWmDeleteWindow) {
    const Window netName = fenster({"Digitemp", {}}, true);
    const Window altName = fenster({{}, "Digitemp"}, true);
    fenster({{}, "Digitemp_variabel"}, true);
    fenster({"Digitemp_variabel", "Digitemp"}, true);  // the UTF-8 name is the title
    fenster({{}, "Administrator:  Digitemp"}, true);
    fenster({{}, "digitemp"}, true);
    fenster({{}, "Digitemp"}, false);  // takes no close request: left alone
    const Window rahmen = fenster({}, false);
    // The match lies one level below an untitled frame, so looking only at the root's direct
    // children would miss it.
    const Window imRahmen = fenster({{}, "Digitemp"}, true, rahmen);

    EXPECT_EQ(schliesseFensterMitTitelAuf("Digitemp", server->anzeige()), 3);
    // No events are selected on these windows. A message sent with an empty event mask goes to the
    // client that created the window, which is this connection.
    EXPECT_THAT(nachrichten(), UnorderedElementsAre(loeschen(netName), loeschen(altName), loeschen(imRahmen)));

    EXPECT_EQ(schliesseFensterMitTitelAuf("Sudlino Arduino USB Server", server->anzeige()), 0);
    EXPECT_THAT(nachrichten(), IsEmpty());
}

TEST_F(Fensterschliessen, TitelMitUmlautenAusBeidenNamensarten) {
    const Window netName = fenster({"Kühlung", {}}, true);
    // In Latin-1 the ü is the single byte FC, in UTF-8 it is C3 BC, so the two properties match
    // the same title only after conversion. The hex escape ends before the h, which is not a hex
    // digit.
    const Window altName = fenster({{}, "K\xFChlung"}, true);  // WM_NAME is Latin-1
    fenster({{}, "Kuhlung"}, true);

    EXPECT_EQ(schliesseFensterMitTitelAuf("Kühlung", server->anzeige()), 2);
    EXPECT_THAT(nachrichten(), UnorderedElementsAre(loeschen(netName), loeschen(altName)));
}

TEST_F(Fensterschliessen, FenstermanagerSchliesstUeberSeineClientListe) {
    const Window gelistet = fenster({"Digitemp", {}}, true);
    const Window ohneProtokoll = fenster({{}, "Digitemp"}, false);
    const Window anderer = fenster({{}, "Digitemp_variabel"}, true);
    fenster({{}, "Digitemp"}, true);  // not one of the manager's clients
    wurzelliste("_NET_CLIENT_LIST", XA_WINDOW, {gelistet, ohneProtokoll, anderer});
    wurzelliste("_NET_SUPPORTED", XA_ATOM, {atom("_NET_CLIENT_LIST"), atom("_NET_CLOSE_WINDOW")});
    wieFenstermanagerZuhoeren();

    // The window without WM_DELETE_WINDOW counts here too, because the request goes to the manager
    // and not to the window. The third listed window has another title.
    EXPECT_EQ(schliesseFensterMitTitelAuf("Digitemp", server->anzeige()), 2);
    EXPECT_THAT(nachrichten(), UnorderedElementsAre(wmSchliessen(gelistet), wmSchliessen(ohneProtokoll)));
}

TEST_F(Fensterschliessen, ClientListeOhneNetCloseWindowSchicktWmDeleteWindow) {
    const Window gelistet = fenster({"Digitemp", {}}, true);
    const Window ohneProtokoll = fenster({"Digitemp", {}}, false);
    fenster({{}, "Digitemp"}, true);  // not listed
    wurzelliste("_NET_CLIENT_LIST", XA_WINDOW, {gelistet, ohneProtokoll});
    wurzelliste("_NET_SUPPORTED", XA_ATOM, {atom("_NET_CLIENT_LIST")});
    // Listening on the root makes a request to the manager visible as well, so the single expected
    // message also shows that none was sent there.
    wieFenstermanagerZuhoeren();

    // The list still limits the search, but each window is asked directly: the one without the
    // protocol gets nothing and is not counted.
    EXPECT_EQ(schliesseFensterMitTitelAuf("Digitemp", server->anzeige()), 1);
    EXPECT_THAT(nachrichten(), UnorderedElementsAre(loeschen(gelistet)));
}

// Restores $DISPLAY after the test.
class Umgebung {
public:
    Umgebung() {
        if (const char* a = std::getenv("DISPLAY")) alt_ = a;
    }
    ~Umgebung() {
        if (alt_) {
            ::setenv("DISPLAY", alt_->c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }

private:
    std::optional<std::string> alt_;
};

TEST_F(Fensterschliessen, DieAnzeigeKommtAusDisplay) {
    // Must come before setenv, since the constructor records the value to restore.
    Umgebung umgebung;
    const Window w = fenster({"Digitemp", {}}, true);
    ::setenv("DISPLAY", server->anzeige().c_str(), 1);
    schliesseFensterMitTitel("Digitemp");
    EXPECT_THAT(nachrichten(), UnorderedElementsAre(loeschen(w)));
}

// Does not use the fixture, so it runs even where Xvfb is missing. It goes through an unset, an
// empty and an unserved display.
TEST(FensterschliessenOhneAnzeige, KehrtStillZurueck) {
    Umgebung umgebung;
    ::unsetenv("DISPLAY");
    schliesseFensterMitTitel("Digitemp");
    ::setenv("DISPLAY", "", 1);
    schliesseFensterMitTitel("Digitemp");

    // Counts up past existing socket files: if X900 exists and X901 does not, the display is :901.
    int frei = 900;  // a display number nobody serves
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(frei))) ++frei;
    const std::string niemand = ":" + std::to_string(frei);
    ::setenv("DISPLAY", niemand.c_str(), 1);
    schliesseFensterMitTitel("Digitemp");
    EXPECT_EQ(schliesseFensterMitTitelAuf("Digitemp", niemand), 0);
    EXPECT_EQ(schliesseFensterMitTitelAuf("Digitemp", ""), 0);
}

}  // namespace

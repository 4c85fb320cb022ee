/*
 * Finds top-level X11 windows whose title equals a given text and asks them to close. The public
 * functions open a separate display connection, run schliessen on it and close it again.
 * schliessen lists the windows, reads each title as UTF-8 and sends a request through the window
 * manager if it supports that, otherwise directly to the window. Properties are read through
 * leseEigenschaft, which copies Xlib's data so that callers have nothing to free.
 */
#include "qt/fensterschliesser.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace sudlino {

namespace {

// Windows can vanish between listing and reading them; their errors must not end the program.
int fehlerUebergehen(Display*, XErrorEvent*) { return 0; }

enum Atomname { NetClientList, NetSupported, NetCloseWindow, NetWmName, Utf8String, WmProtocols, WmDeleteWindow, Anzahl };

// The names must stand in the order of Atomname, since its values index the array. False makes the
// server create unknown atoms, so a missing feature shows up as an absent property, not as an atom
// of None.
struct Atome {
    Atom a[Anzahl];
    explicit Atome(Display* d) {
        const char* namen[Anzahl] = {"_NET_CLIENT_LIST", "_NET_SUPPORTED",  "_NET_CLOSE_WINDOW", "_NET_WM_NAME",
                                     "UTF8_STRING",      "WM_PROTOCOLS",    "WM_DELETE_WINDOW"};
        XInternAtoms(d, const_cast<char**>(namen), Anzahl, False, a);
    }
    Atom operator[](Atomname n) const { return a[n]; }
};

struct Eigenschaft {
    Atom typ = None;
    int format = 0;
    std::vector<unsigned char> bytes;   // format 8
    std::vector<unsigned long> werte;   // format 32 (Xlib hands them out as longs)
};

// Returns false when the request fails or the window lacks the property, and e then keeps its
// defaults. The length limit counts 32-bit units, so at most 4 MiB are read and a longer value is
// cut off there.
bool leseEigenschaft(Display* d, Window w, Atom name, Eigenschaft& e) {
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char* daten = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 1L << 20, False, AnyPropertyType, &typ, &format, &anzahl, &rest,
                           &daten) != Success) {
        return false;
    }
    const bool da = typ != None && daten != nullptr;
    if (da) {
        e.typ = typ;
        e.format = format;
        if (format == 8) e.bytes.assign(daten, daten + anzahl);
        if (format == 32) {
            // Xlib delivers format 32 items as longs, 8 bytes each on 64-bit Linux, so the data
            // must be read as unsigned long and not as 32-bit integers.
            const auto* l = reinterpret_cast<const unsigned long*>(daten);
            e.werte.assign(l, l + anzahl);
        }
    }
    // Xlib can allocate a buffer even for an empty property, so it is freed whether or not the
    // content was used.
    if (daten) XFree(daten);
    return da;
}

// A missing property, a wrong type and a wrong format all give an empty list, so callers can
// search the result without further checks.
std::vector<unsigned long> atomliste(Display* d, Window w, Atom name, Atom typ) {
    Eigenschaft e;
    if (!leseEigenschaft(d, w, name, e) || e.typ != typ || e.format != 32) return {};
    return e.werte;
}

bool enthaelt(const std::vector<unsigned long>& liste, unsigned long x) {
    return std::find(liste.begin(), liste.end(), x) != liste.end();
}

std::string latin1AlsUtf8(const std::vector<unsigned char>& b) {
    std::string s;
    for (unsigned char c : b) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            // Codes from 0x80 up become two UTF-8 bytes: ä is 0xE4, which gives 0xC3 (0xC0 | 3)
            // and 0xA4 (0x80 | 0x24).
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// _NET_WM_NAME (UTF-8) wins over WM_NAME (Latin-1, or compound text converted by Xlib).
bool titelVon(Display* d, const Atome& at, Window w, std::string& titel) {
    // Returns false when no title can be read; an empty title that exists still counts as read.
    Eigenschaft e;
    if (leseEigenschaft(d, w, at[NetWmName], e) && e.typ == at[Utf8String] && e.format == 8) {
        titel.assign(e.bytes.begin(), e.bytes.end());
        return true;
    }
    Eigenschaft alt;
    if (!leseEigenschaft(d, w, XA_WM_NAME, alt) || alt.format != 8) return false;
    if (alt.typ == XA_STRING) {
        titel = latin1AlsUtf8(alt.bytes);
        return true;
    }
    if (alt.typ == at[Utf8String]) {
        titel.assign(alt.bytes.begin(), alt.bytes.end());
        return true;
    }
    // tp only borrows the bytes of alt, which must therefore live until the conversion is done.
    XTextProperty tp{alt.bytes.data(), alt.typ, alt.format, alt.bytes.size()};
    char** liste = nullptr;
    int n = 0;
    // Negative results are errors; a positive one counts characters that could not be converted,
    // and the text is still used.
    if (Xutf8TextPropertyToTextList(d, &tp, &liste, &n) < Success || !liste) return false;
    titel.clear();
    for (int i = 0; i < n; ++i) titel += liste[i];
    XFreeStringList(liste);
    return true;
}

// The window manager's client list; without one the root's children and, for WM frames,
// their children.
std::vector<Window> oberfenster(Display* d, const Atome& at, Window wurzel) {
    const auto liste = atomliste(d, wurzel, at[NetClientList], XA_WINDOW);
    if (!liste.empty()) return {liste.begin(), liste.end()};
    std::vector<Window> fenster;
    auto kinder = [d](Window w) {
        Window r = 0, eltern = 0, *k = nullptr;
        unsigned int n = 0;
        std::vector<Window> v;
        if (XQueryTree(d, w, &r, &eltern, &k, &n) && k) v.assign(k, k + n);
        if (k) XFree(k);
        return v;
    };
    for (Window w : kinder(wurzel)) {
        // The child itself is listed before its own children, because without a window manager it
        // is the application's window and not a frame.
        fenster.push_back(w);
        for (Window k : kinder(w)) fenster.push_back(k);
    }
    return fenster;
}

void sendeNachricht(Display* d, Window ziel, Window fenster, Atom art, long l0, long l1, long maske) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = fenster;
    ev.xclient.message_type = art;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    XSendEvent(d, ziel, False, maske, &ev);
}

int schliessen(Display* d, const std::string& gesucht) {
    const Atome at(d);
    const Window wurzel = DefaultRootWindow(d);
    // _NET_SUPPORTED on the root window lists what the window manager understands; without one the
    // list is empty and the direct route is taken.
    const bool wmSchliesst = enthaelt(atomliste(d, wurzel, at[NetSupported], XA_ATOM), at[NetCloseWindow]);
    constexpr long QuelleAnderesProgramm = 2;
    int gesendet = 0;
    for (Window w : oberfenster(d, at, wurzel)) {
        std::string titel;
        if (!titelVon(d, at, w, titel) || titel != gesucht) continue;
        if (wmSchliesst) {
            sendeNachricht(d, wurzel, w, at[NetCloseWindow], CurrentTime, QuelleAnderesProgramm,
                           SubstructureRedirectMask | SubstructureNotifyMask);
        } else if (enthaelt(atomliste(d, w, at[WmProtocols], XA_ATOM), at[WmDeleteWindow])) {
            // This message goes to the window itself with an empty event mask, which delivers it
            // to the client that created the window.
            sendeNachricht(d, w, w, at[WmProtocols], static_cast<long>(at[WmDeleteWindow]), CurrentTime, NoEventMask);
        } else {
            continue;
        }
        // Counts requests, not closed windows: a program may still ask its user or refuse. The
        // loop goes on, so several windows with the same title each get one.
        ++gesendet;
    }
    return gesendet;
}

}  // namespace

int schliesseFensterMitTitelAuf(const std::string& titel, const std::string& anzeigename) {
    if (anzeigename.empty()) return 0;
    Display* d = XOpenDisplay(anzeigename.c_str());
    if (!d) return 0;
    // The handler is process-wide: only ours while our own requests are answered.
    const auto vorher = XSetErrorHandler(fehlerUebergehen);
    const int gesendet = schliessen(d, titel);
    // Waits until the server has handled the queued requests, so that late errors still meet our
    // handler; restored earlier, the previous one would receive them.
    XSync(d, False);
    XSetErrorHandler(vorher);
    XCloseDisplay(d);
    return gesendet;
}

void schliesseFensterMitTitel(const std::string& titel) {
    const char* anzeige = std::getenv("DISPLAY");
    if (anzeige) schliesseFensterMitTitelAuf(titel, anzeige);
}

}  // namespace sudlino

#!/usr/bin/python3
"""The phone page in a real headless Chromium, against the real-time dry run or the real
program running offscreen.

Dry run: a brew of four hours is made first in virtual time and broken off; the
real-time run continues it, so the page's chart gets a four-hour log, and the next rest
calls the brewer. Program: a scratch installation with remote access switched on in its
Zusatz.txt, a sensor writing 20.0 °C, the brew started from the page; what the window
does is seen through the page, the state and the program's command log. Exit 77
(skipped) only when the browser cannot start.

Usage: seite_im_browser.py SUDLINO_SIM [--programm SUDLINO]
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

UEBERSPRUNGEN = 77
TOKEN = "0123456789abcdef0123456789abcdef"
RUFTEXT = "Jodprobe machen"
VIER_STUNDEN = 4 * 3600

try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError as e:
    print(f"übersprungen: python3-selenium fehlt ({e})")
    sys.exit(UEBERSPRUNGEN)


def rezept(pfad, erste_rast="241"):
    """Rest 1: four hours and a minute (or as given); rest 2 calls the brewer with its own
    text; rest 3 follows."""
    rasten = [("20", erste_rast, False, ""), ("20", "0", True, RUFTEXT), ("20", "30", False, "")]
    rasten += [("20", "0", False, "")] * (10 - len(rasten))
    z = []
    for t, d, _, _ in rasten:
        z += [t, d]
    z += ["0"] * 20
    z += ["TRUE" if i < 3 else "FALSE" for i in range(10)]
    z += ["TRUE" if r[2] else "FALSE" for r in rasten]
    z += ["FALSE"] * 10
    z += [r[3] for r in rasten]
    z += [f"Rast {i + 1}" for i in range(10)]
    z += [""] * 10 + ["0"] * 30
    with open(pfad, "wb") as f:
        f.write(("\r\n".join(z) + "\r\n").encode("cp1252"))


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def beenden(p):
    if p and p.poll() is None:
        p.terminate()
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


class Trockenlauf:
    """The real-time dry run on an installation that a broken-off four-hour brew left."""
    anfangszustand = "läuft"
    vier_stunden = True

    def __init__(self, sim, ordner, port):
        self.sim, self.port, self.p = sim, port, None
        self.fehlerausgabe = open(os.path.join(ordner, "stderr"), "ab")
        self.inst = os.path.join(ordner, "inst")
        os.mkdir(self.inst)
        rezept(os.path.join(ordner, "test.rzt"))
        beginn = time.strftime("%d.%m.%Y %H:%M:%S", time.localtime(time.time() - VIER_STUNDEN - 60))
        subprocess.run([sim, "--verzeichnis", self.inst, "--rezept", os.path.join(ordner, "test.rzt"),
                        "--aktion", "1:start", "--abbruch-bei", str(VIER_STUNDEN + 50), "--start-datum", beginn],
                       check=True, stdout=subprocess.DEVNULL)

    def starten(self):
        self.p = subprocess.Popen(
            [self.sim, "--echtzeit", "--verzeichnis", self.inst, "--dauer", "300", "--brauer", "600:ok,600:ok,600:ok",
             "--setze", "Fernzugriff=1", "--setze", "Fernzugriff-Steuern=1",
             "--setze", f"Fernzugriff-Port={self.port}", "--setze", "Fernzugriff-Adresse=127.0.0.1",
             "--setze", f"Fernzugriff-Token={TOKEN}"],
            stdout=subprocess.DEVNULL, stderr=self.fehlerausgabe)

    def ende(self):
        beenden(self.p)

    def brauen(self, d, w):
        """The brew goes on by itself."""

    def aufraeumen(self):
        self.ende()
        self.fehlerausgabe.close()


class Programmlauf:
    """The program itself offscreen on a scratch installation (made by the dry run in
    virtual time), remote access and its rights written into Zusatz.txt before the start,
    the rest program as the start-up one, a sensor writing 20.0 °C into the temperature
    file; the user's own folders inside the scratch folder."""
    anfangszustand = "beendet"
    vier_stunden = False

    def __init__(self, programm, sim, ordner, port):
        self.programm, self.p = programm, None
        self.fehlerausgabe = open(os.path.join(ordner, "stderr"), "ab")
        self.inst = os.path.join(ordner, "inst")
        os.mkdir(self.inst)
        subprocess.run([sim, "--verzeichnis", self.inst, "--dauer", "1"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rezept(os.path.join(self.inst, "Setup", "settings.txt"), erste_rast="0")
        zusatz_setzen(os.path.join(self.inst, "Setup", "Zusatz.txt"), {
            "Fernzugriff": "1", "Fernzugriff-Port": str(port), "Fernzugriff-Adresse": "127.0.0.1",
            "Fernzugriff-Token": TOKEN, "Fernzugriff-Steuern": "1", "Fernzugriff-Start": "1"})
        self.umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                             XDG_CONFIG_HOME=os.path.join(ordner, "konfig"), XDG_DATA_HOME=os.path.join(ordner, "daten"))
        self.fuehler_an = True
        self.fuehler = threading.Thread(target=self.messen, daemon=True)
        self.fuehler.start()

    def messen(self):
        # Every start lays the file anew: the sensor keeps appending as a real one does.
        datei = os.path.join(self.inst, "Temperatur", "log.txt")
        while self.fuehler_an:
            with open(datei, "ab") as f:
                f.write(time.strftime("%d.%m.%y %H:%M:%S;20.0\r\n").encode())
            time.sleep(0.3)

    def starten(self):
        self.p = subprocess.Popen([self.programm, "--verzeichnis", self.inst], env=self.umgebung,
                                  stdout=subprocess.DEVNULL, stderr=self.fehlerausgabe)

    def ende(self):
        beenden(self.p)

    def brauen(self, d, w):
        """Started from the page, after its question."""
        d.find_element(By.ID, "start").click()
        d.find_element(By.ID, "ja").click()
        w.until(lambda _: d.find_element(By.ID, "zustand").text == "läuft")

    def aufraeumen(self):
        self.ende()
        self.fehlerausgabe.close()
        self.fuehler_an = False
        self.fuehler.join()


def zusatz_setzen(pfad, werte):
    """Sets lines "SCHLUESSEL;WERT" of a Zusatz.txt, the others as they were."""
    with open(pfad, "rb") as f:
        zeilen = f.read().decode("cp1252").split("\r\n")
    for i, z in enumerate(zeilen):
        schluessel = z.split(";", 1)[0]
        if schluessel in werte:
            zeilen[i] = f"{schluessel};{werte.pop(schluessel)}"
    while zeilen and not zeilen[-1]:
        zeilen.pop()
    zeilen += [f"{k};{v}" for k, v in werte.items()] + [""]
    with open(pfad, "wb") as f:
        f.write("\r\n".join(zeilen).encode("cp1252"))


def fernlog(inst):
    try:
        with open(os.path.join(inst, "log", "Fernzugriff.log"), "rb") as f:
            return f.read().decode("cp1252")
    except FileNotFoundError:
        return ""


def abfrage(port, pfad, token):
    req = urllib.request.Request(f"http://127.0.0.1:{port}{pfad}", headers={"Authorization": f"Bearer {token}"})
    try:
        with urllib.request.urlopen(req, timeout=5) as r:
            return r.status, r.read().decode()
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode()


def warte_auf_server(port, frist=30):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        try:
            if abfrage(port, "/api/zustand", TOKEN)[0] == 200:
                return
        except OSError:
            pass
        time.sleep(0.1)
    raise AssertionError("der Server antwortet nicht")


def browser():
    """A phone-sized headless Chromium; root, or a container without user namespaces,
    needs it without the sandbox."""
    treiber = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    grund = "chromedriver fehlt"
    for ohne_sandbox in ([True] if os.geteuid() == 0 else [False, True]):
        o = webdriver.ChromeOptions()
        for a in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=412,915"):
            o.add_argument(a)
        if ohne_sandbox:
            o.add_argument("--no-sandbox")
        o.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        try:
            return webdriver.Chrome(service=Service(treiber), options=o)
        except (WebDriverException, OSError) as e:
            grund = str(e).strip().splitlines()[0] if str(e).strip() else type(e).__name__
    print(f"übersprungen: Chromium startet nicht ({grund})")
    sys.exit(UEBERSPRUNGEN)


def main():
    sim = sys.argv[1]
    programm = sys.argv[3] if len(sys.argv) == 4 and sys.argv[2] == "--programm" else None
    fehler = []

    def pruefe(bedingung, text):
        print(("ok   " if bedingung else "FEHLER ") + text, flush=True)
        if not bedingung:
            fehler.append(text)

    ordner = tempfile.mkdtemp(prefix="sudlino-browser-")
    port = freier_port()
    lauf = Programmlauf(programm, sim, ordner, port) if programm else Trockenlauf(sim, ordner, port)
    d = None
    try:
        d = browser()
        lauf.starten()
        warte_auf_server(port)
        w = WebDriverWait(d, 30, poll_frequency=0.05)
        text = lambda i: d.find_element(By.ID, i).text
        sichtbar = lambda i: d.find_element(By.ID, i).is_displayed()

        start = time.monotonic()
        d.get(f"http://127.0.0.1:{port}/?token={TOKEN}")
        WebDriverWait(d, 2, poll_frequency=0.05).until(
            lambda _: text("zustand") == lauf.anfangszustand and text("ist") == "20.0")
        pruefe(time.monotonic() - start < 2, "der Zustand steht nach %.2f s auf der Seite" % (time.monotonic() - start))
        pruefe("token" not in d.current_url, "der Token ist aus der Adresszeile")
        lauf.brauen(d, w)

        # The chart of the four-hour log.
        if lauf.vier_stunden:
            w.until(lambda _: d.execute_script("return window.kurvenzeit !== null && document.querySelector('#kurve canvas') !== null"))
            punkte = d.execute_script("return verlauf.x.length")
            spanne = d.execute_script("return verlauf.x[verlauf.x.length - 1] - verlauf.x[0]")
            erste = d.execute_script("return window.kurvenzeit")
            pruefe(punkte > 2800 and spanne >= VIER_STUNDEN, f"die Kurve hat {punkte} Punkte über {spanne / 3600:.2f} h")
            d.execute_script("window.kurvenzeit = null; kurve.destroy(); kurve = null; zeichnen();")
            w.until(lambda _: d.execute_script("return window.kurvenzeit !== null"))
            neu = d.execute_script("return window.kurvenzeit")
            pruefe(erste < 300 and neu < 300, f"die Kurve ist in {erste:.0f} ms gezeichnet, neu in {neu:.0f} ms (< 300)")

        # The brewer call: full screen with the rest's own text, answered from the page.
        w.until(lambda _: sichtbar("brauerruf"))
        w.until(lambda _: RUFTEXT in text("ruftext"))
        pruefe(RUFTEXT in text("ruftext"), "der Brauerruf zeigt den Text der Rast: " + repr(text("ruftext")))
        pruefe(text("rufheizung") == "Heizung Aus", "die Knöpfe des Dialogs: " + text("rufheizung"))
        d.find_element(By.ID, "rufheizung").click()
        w.until(lambda _: text("rufheizung") == "Heizung Ein")
        pruefe(text("rufheizung") == "Heizung Ein", "Heizung gedrückt, der Dialog kommt mit dem neuen Knopf wieder")
        d.find_element(By.ID, "rufok").click()
        w.until(lambda _: not sichtbar("brauerruf"))
        w.until(lambda _: text("rast") == "3")
        zustand = json.loads(abfrage(port, "/api/zustand", TOKEN)[1])
        pruefe(not zustand["Brauerrufoffen"] and zustand["AktuelleRast"] == 3,
               "der Dialog ist zu, der Brauvorgang geht mit Rast 3 weiter")

        # Pause, resume and stop, each after a question on the phone.
        d.find_element(By.ID, "pause").click()
        pruefe(sichtbar("frage") and "anhalten" in text("fragetext"), "Pause fragt zuerst")
        d.find_element(By.ID, "nein").click()
        time.sleep(1.5)
        pruefe(json.loads(abfrage(port, "/api/zustand", TOKEN)[1])["Zustand"] == "Laeuft", "Abbrechen hält nichts an")
        d.find_element(By.ID, "pause").click()
        d.find_element(By.ID, "ja").click()
        w.until(lambda _: text("zustand") == "pausiert")
        pruefe(json.loads(abfrage(port, "/api/zustand", TOKEN)[1])["Zustand"] == "Pausiert", "Ja hält an")
        d.find_element(By.ID, "start").click()
        d.find_element(By.ID, "ja").click()
        w.until(lambda _: text("zustand") == "läuft")
        d.find_element(By.ID, "stopp").click()
        pruefe("beenden" in text("fragetext"), "Stopp fragt zuerst")
        d.find_element(By.ID, "ja").click()
        w.until(lambda _: text("zustand") == "beendet")
        pruefe(json.loads(abfrage(port, "/api/zustand", TOKEN)[1])["Zustand"] == "Beendet", "Ja beendet den Brauvorgang")
        # The program's own record of what the page did, in order, with the sender.
        befehle = [z.split(" ", 2)[2] for z in fernlog(lauf.inst).splitlines() if "Fernbefehl" in z]
        erwartet = ["Brauerruf heizung", "Brauerruf ok", "Pause", "Start", "Stopp"]
        pruefe(befehle[-5:] == [f"Fernbefehl: {b} von 127.0.0.1" for b in erwartet],
               "das Log der Fernbefehle: " + repr(befehle))

        # The program restarts: the page finds it again by itself.
        lauf.ende()
        w.until(lambda _: text("verbindung") == "keine Verbindung")
        lauf.starten()
        warte_auf_server(port)
        WebDriverWait(d, 15, poll_frequency=0.1).until(lambda _: text("verbindung") == "verbunden")
        pruefe(text("verbindung") == "verbunden", "nach dem Neustart verbindet sich die Seite wieder")

        # A wrong token gets nothing: no state on the page, 401 without state from the API.
        d.get(f"http://127.0.0.1:{port}/?token=ffffffffffffffffffffffffffffffff")
        time.sleep(2)
        pruefe(text("ist") == "–" and text("verbindung") == "keine Verbindung", "mit falschem Token zeigt die Seite nichts")
        status, koerper = abfrage(port, "/api/zustand", "falsch")
        pruefe(status in (401, 429) and "Zustand" not in koerper, f"die API antwortet {status} ohne Zustand")
    except Exception as e:
        fehler.append(f"{type(e).__name__}: {e}")
    finally:
        if d:
            d.quit()
        lauf.aufraeumen()
        with open(os.path.join(ordner, "stderr"), "rb") as f:
            ausgabe = f.read().decode(errors="replace").splitlines()
        shutil.rmtree(ordner, ignore_errors=True)
    if fehler:
        print("Fehlerausgabe des Programms (Ende):\n  " + "\n  ".join(ausgabe[-30:]))
        print("gescheitert: " + "; ".join(fehler))
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()

// The brew on the phone: the state from the push stream, commands with the token.
'use strict';

const abfrage = new URLSearchParams(location.search);
if (abfrage.get('token')) sessionStorage.setItem('token', abfrage.get('token'));
const token = sessionStorage.getItem('token') || '';
// The token stays out of the address bar, the history and shared links.
if (abfrage.get('token')) history.replaceState(null, '', location.pathname);

const $ = (id) => document.getElementById(id);
// The brew log so far, then the stream: seconds of the log's clock (local time counted
// as if it were UTC), kettle and target; null breaks the line.
const verlauf = { x: [], ist: [], soll: [] };
const Hoechstpunkte = 50000;
let versatz = null;   // ms of the log's clock at t = 0 of the stream
let logEnde = null;
let letzter = null;
let strom = null;

function zahl(x) { return typeof x === 'number' ? x.toFixed(1) : '–'; }

function dauer(min) {
  if (typeof min !== 'number' || min <= 0) return '–';
  const h = Math.floor(min / 60), m = min % 60;
  return h ? `${h} h ${m} min` : `${m} min`;
}

const zustaende = { Laeuft: 'läuft', Pausiert: 'pausiert', Beendet: 'beendet' };

function zeigen(z) {
  letzter = z;
  $('titel').textContent = z.Titel || 'Sudlino';
  $('ist').textContent = zahl(z.Isttemperatur);
  $('soll').textContent = zahl(z.Solltemperatur);
  $('zustand').textContent = zustaende[z.Zustand] || z.Zustand;
  const n = z.AktuelleRast;
  $('rast').textContent = n >= 1 && n <= 10 ? String(n) : '–';
  $('restzeit').textContent = n >= 1 && n <= 10 && z.Restdauer ? dauer(z.Restdauer[n - 1]) : '–';
  const a = z.Aktor || {};
  $('aktoren').innerHTML = '';
  for (const [name, an] of Object.entries(a)) {
    const s = document.createElement('span');
    s.textContent = name.replace('ue', 'ü') + (an ? ' an' : ' aus');
    if (an) s.className = 'an';
    $('aktoren').appendChild(s);
  }
  rastenZeigen(z);
  $('pause').disabled = z.Zustand !== 'Laeuft';
  $('start').disabled = z.Zustand === 'Laeuft';
  $('stopp').disabled = z.Zustand === 'Beendet';
  $('alarm').textContent = z.Alarmmodus || 'Alarmmodus';
  brauerruf(!!z.Brauerrufoffen);
  if (z.Zustand !== 'Beendet' && typeof z.t === 'number') {
    // Without a log the stream keeps the wall clock as the log writes it.
    if (versatz === null) versatz = (logEnde === null ? Date.now() - new Date().getTimezoneOffset() * 60000 : logEnde) - z.t * 1000;
    const x = (z.t * 1000 + versatz) / 1000;
    const n = verlauf.x.length;
    if (n && x < verlauf.x[n - 1]) for (const k in verlauf) verlauf[k].length = 0;  // a new run
    punkt(x, z.Isttemperatur, z.Solltemperatur);
  }
  zeichnen();
}

function rastenZeigen(z) {
  const tbody = document.querySelector('#rasttabelle tbody');
  tbody.innerHTML = '';
  for (let i = 0; i < 10; i++) {
    const rest = z.Restdauer ? z.Restdauer[i] : 0;
    const fort = z.Fortschritt ? z.Fortschritt[i] : 0;
    if (!rest && !fort && z.AktuelleRast !== i + 1) continue;
    const tr = document.createElement('tr');
    if (z.AktuelleRast === i + 1) tr.className = 'aktuell';
    tr.innerHTML = `<td>${i + 1}</td><td>${dauer(rest)}</td><td><div class="balken"><div></div></div></td>`;
    tr.querySelector('.balken div').style.width = `${Math.max(0, Math.min(100, fort))}%`;
    tbody.appendChild(tr);
  }
}

function zahlOderNull(v) { return typeof v === 'number' ? v : null; }
function punkt(x, ist, soll) {
  verlauf.x.push(x); verlauf.ist.push(zahlOderNull(ist)); verlauf.soll.push(zahlOderNull(soll));
  if (verlauf.x.length > Hoechstpunkte) for (const k in verlauf) verlauf[k].splice(0, verlauf[k].length - Hoechstpunkte);
}

let kurve = null;
function kurvengroesse() {
  const breite = Math.max(200, $('kurve').clientWidth || 600);
  return { width: breite, height: Math.round(Math.min(320, Math.max(180, breite * 0.45))) };
}
function grad(u, v) { return v == null ? '–' : v.toFixed(1) + ' °C'; }
// The milliseconds from new data to the finished drawing (uPlot draws a moment later),
// for the page's test.
window.kurvenzeit = null;
let zeichenbeginn = 0;
function zeichnen() {
  zeichenbeginn = performance.now();
  const daten = [verlauf.x, verlauf.ist, verlauf.soll];
  if (!kurve && typeof uPlot === 'function') {
    kurve = new uPlot({
      ...kurvengroesse(),
      // The log's times are shown as they were written.
      tzDate: (s) => uPlot.tzDate(new Date(s * 1000), 'Etc/UTC'),
      scales: { x: { time: true } },
      series: [
        { value: '{HH}:{mm}:{ss}' },
        { label: 'Kessel', stroke: '#c62828', width: 2, value: grad },
        { label: 'Ziel', stroke: '#90a4ae', width: 2, dash: [6, 4], value: grad },
      ],
      axes: [{}, { values: (u, werte) => werte.map((v) => v + ' °C'), size: 60 }],
      hooks: { draw: [() => { window.kurvenzeit = performance.now() - zeichenbeginn; }] },
    }, daten, $('kurve'));
  } else if (kurve) {
    kurve.setData(daten);
  }
}
window.addEventListener('resize', () => { if (kurve) kurve.setSize(kurvengroesse()); });

// The brewer call: full screen, with sound and vibration until it is answered.
let rufTakt = null;
let ton = null;
const rufVorgabe = { text: $('ruftext').textContent, knoepfe: ['rufok', 'rufalarm', 'rufruehrwerk', 'rufheizung'].map((id) => $(id).textContent) };
function brauerruf(offen) {
  // The next call must not show this one's text before its own arrives.
  if (!offen && !$('brauerruf').hidden) rufZeigen(rufVorgabe);
  $('brauerruf').hidden = !offen;
  if (offen && !rufTakt) {
    rufTakt = setInterval(() => {
      if (navigator.vibrate) navigator.vibrate([400, 200, 400]);
      piepen();
    }, 2000);
  } else if (!offen && rufTakt) {
    clearInterval(rufTakt);
    rufTakt = null;
  }
}
function rufZeigen(r) {
  $('ruftext').textContent = r.text;
  ['rufok', 'rufalarm', 'rufruehrwerk', 'rufheizung'].forEach((id, i) => { if (r.knoepfe[i]) $(id).textContent = r.knoepfe[i]; });
}
function piepen() {
  try {
    ton = ton || new (window.AudioContext || window.webkitAudioContext)();
    const o = ton.createOscillator(), v = ton.createGain();
    o.frequency.value = 880; v.gain.value = 0.3;
    o.connect(v).connect(ton.destination);
    o.start(); o.stop(ton.currentTime + 0.4);
  } catch (e) { /* no sound on this browser */ }
}
// Browsers play sound only after a touch.
document.addEventListener('click', () => { if (ton && ton.state === 'suspended') ton.resume(); }, { once: false });

const fehlertexte = {
  401: 'Zugang verweigert: Token fehlt oder ist falsch (QR-Code neu scannen).',
  403: 'Nicht erlaubt: in den Einstellungen unter „Fernzugriff“ freigeben.',
  409: 'Jetzt nicht möglich.',
  429: 'Zu viele falsche Versuche – eine Minute gesperrt.',
  503: 'Das Programm antwortet nicht.',
};

async function befehl(koerper) {
  $('meldung').textContent = '';
  try {
    const r = await fetch('/api/befehl', {
      method: 'POST',
      headers: { 'Authorization': 'Bearer ' + token, 'Content-Type': 'application/json' },
      body: JSON.stringify(koerper),
    });
    if (!r.ok && r.status !== 202) $('meldung').textContent = fehlertexte[r.status] || `Fehler ${r.status}`;
  } catch (e) {
    $('meldung').textContent = 'Keine Verbindung zum Programm.';
  }
}

function fragen(text) {
  return new Promise((fertig) => {
    $('fragetext').textContent = text;
    $('frage').hidden = false;
    $('ja').onclick = () => { $('frage').hidden = true; fertig(true); };
    $('nein').onclick = () => { $('frage').hidden = true; fertig(false); };
  });
}

for (const k of document.querySelectorAll('#steuerung button')) {
  k.addEventListener('click', async () => {
    if (k.dataset.frage && !(await fragen(k.dataset.frage))) return;
    befehl({ befehl: k.dataset.befehl });
  });
}
$('notgesehen').addEventListener('click', () => {
  sessionStorage.setItem('notgesehen', $('notzeit').textContent);
  $('notabschaltung').hidden = true;
});
for (const k of document.querySelectorAll('#brauerruf button')) {
  k.addEventListener('click', () => befehl({ befehl: 'brauerruf', antwort: k.dataset.antwort }));
}

// The stream reconnects by itself; after a refusal (a new token after a restart) it
// is opened again every few seconds.
function verbinden() {
  if (strom) strom.close();
  strom = new EventSource('/api/ereignisse?token=' + encodeURIComponent(token));
  // The dialog's own text and captions: the rest's call text, what Rührwerk and Heizung do next.
  strom.addEventListener('brauerruf', (e) => rufZeigen(JSON.parse(e.data)));
  strom.addEventListener('notabschaltung', (e) => {
    const n = JSON.parse(e.data);
    if (sessionStorage.getItem('notgesehen') === n.zeit) return;
    $('nottext').textContent = n.text;
    $('notzeit').textContent = n.zeit;
    $('notabschaltung').hidden = false;
  });
  strom.addEventListener('zustand', (e) => {
    $('verbindung').textContent = 'verbunden';
    $('verbindung').className = '';
    zeigen(JSON.parse(e.data));
  });
  strom.onerror = () => {
    $('verbindung').textContent = 'keine Verbindung';
    $('verbindung').className = 'getrennt';
    if (strom.readyState === EventSource.CLOSED) setTimeout(verbinden, 3000);
  };
}
// The chart starts with the brew log so far.
async function logLaden() {
  try {
    const r = await fetch('/api/log', { headers: { 'Authorization': 'Bearer ' + token } });
    if (!r.ok) return;
    const l = await r.json();
    for (let i = 0; i < l.ms.length; i++) punkt(l.ms[i] / 1000, l.ist[i], l.soll[i]);
    if (l.ms.length) logEnde = l.ms[l.ms.length - 1];
    zeichnen();
  } catch (e) { /* the stream still draws */ }
}

if (!token) $('meldung').textContent = fehlertexte[401];
logLaden().finally(verbinden);

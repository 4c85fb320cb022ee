// The brew on the phone: the state from the push stream, commands with the token.
'use strict';

const abfrage = new URLSearchParams(location.search);
if (abfrage.get('token')) sessionStorage.setItem('token', abfrage.get('token'));
const token = sessionStorage.getItem('token') || '';
// The token stays out of the address bar, the history and shared links.
if (abfrage.get('token')) history.replaceState(null, '', location.pathname);

const $ = (id) => document.getElementById(id);
const verlauf = [];  // [ms, Ist, Soll]: the brew log so far, then the stream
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
    if (versatz === null) versatz = logEnde === null ? 0 : logEnde - z.t * 1000;
    const ms = z.t * 1000 + versatz;
    if (verlauf.length && ms < verlauf[verlauf.length - 1][0]) verlauf.length = 0;  // a new run
    verlauf.push([ms, z.Isttemperatur, z.Solltemperatur]);
    if (verlauf.length > 20000) verlauf.splice(0, verlauf.length - 20000);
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

function zeichnen() {
  const c = $('kurve');
  const g = c.getContext('2d');
  g.clearRect(0, 0, c.width, c.height);
  if (verlauf.length < 2) return;
  const t0 = verlauf[0][0], t1 = verlauf[verlauf.length - 1][0];
  let lo = Infinity, hi = -Infinity;
  for (const [, ist, soll] of verlauf) for (const v of [ist, soll]) if (v > 0) { lo = Math.min(lo, v); hi = Math.max(hi, v); }
  if (!isFinite(lo)) return;
  lo = Math.floor(lo - 2); hi = Math.ceil(hi + 2);
  const x = (t) => 30 + (c.width - 40) * (t - t0) / Math.max(1, t1 - t0);
  const y = (v) => c.height - 20 - (c.height - 30) * (v - lo) / (hi - lo);
  g.fillStyle = '#607d8b'; g.font = '12px sans-serif';
  g.fillText(`${hi} °C`, 0, 12); g.fillText(`${lo} °C`, 0, c.height - 22);
  for (const [k, farbe] of [[2, '#90a4ae'], [1, '#c62828']]) {
    g.strokeStyle = farbe; g.lineWidth = 2; g.beginPath();
    let luecke = true;  // a row without a number breaks the line
    for (const p of verlauf) {
      if (typeof p[k] !== 'number') { luecke = true; continue; }
      if (luecke) g.moveTo(x(p[0]), y(p[k])); else g.lineTo(x(p[0]), y(p[k]));
      luecke = false;
    }
    g.stroke();
  }
}

// The brewer call: full screen, with sound and vibration until it is answered.
let rufTakt = null;
let ton = null;
function brauerruf(offen) {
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
  strom.addEventListener('brauerruf', (e) => {
    const r = JSON.parse(e.data);
    $('ruftext').textContent = r.text;
    ['rufok', 'rufalarm', 'rufruehrwerk', 'rufheizung'].forEach((id, i) => { if (r.knoepfe[i]) $(id).textContent = r.knoepfe[i]; });
  });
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
    for (let i = 0; i < l.ms.length; i++) verlauf.push([l.ms[i], l.ist[i], l.soll[i]]);
    if (l.ms.length) logEnde = l.ms[l.ms.length - 1];
    zeichnen();
  } catch (e) { /* the stream still draws */ }
}

if (!token) $('meldung').textContent = fehlertexte[401];
logLaden().finally(verbinden);

#pragma once
// Every control the logic knows, one line each, in the order of the window: its name
// (the objectName of its widget and the name the dry run uses) and its kind.
//   S(name, kind)               a single control
//   Z(stem, kind)               the ten controls stem1 … stem10 of a rest-table row kind
//   R(row kind, name, kind, n)  row n of a row kind whose names do not follow its stem
// A control that is not here cannot be named in the code (its key does not exist).
// clang-format off
#define SUDLINO_STEUERKATALOG(S, Z, R) \
    /* the window, its frame and the regions beside the pages */ \
    S(Hauptfenster, Fenster) \
    S(Taskleiste, Taskleiste) \
    S(PageControl1, Seitensteuerung) \
    S(TabSheet1, Seite) \
    S(TabSheet2, Seite) \
    S(TabSheet3, Seite) \
    S(TabSheet8, Seite) \
    S(TabSheetKBH, Seite) \
    S(TabSheet6, Seite) \
    S(LabelSpeicherfehler, Beschriftung) \
    S(Label66, Beschriftung) \
    S(Image1, Bild) \
    S(Image7, Bild) \
    S(TrackBar1, Schieber) \
    S(Panel1, Digital) \
    S(Label63, Beschriftung) \
    S(UpDown1, AufAb) \
    S(Panel4, Digital) \
    S(Label64, Beschriftung) \
    S(UpDown2, AufAb) \
    S(Edit51, Feld) \
    S(Edit52, Feld) \
    /* page "Brauprozess": indicators, process bar */ \
    S(Panel2, Panel) \
    S(Image2, Bild) \
    S(Image3, Bild) \
    S(Image4, Bild) \
    S(Image5, Bild) \
    S(Image6, Bild) \
    S(Label136, Beschriftung) \
    S(Button1, Knopf) \
    S(Button17, Knopf) \
    S(BitBtn65, Bildknopf) \
    S(BitBtn66, Knopf) \
    S(Panel6, Panel) \
    S(BitBtn1, Bildknopf) \
    S(BitBtn2, Bildknopf) \
    S(BitBtn3, Bildknopf) \
    S(BitBtn17, Bildknopf) \
    S(BitBtn16, Bildknopf) \
    S(BitBtn4, Bildknopf) \
    S(BitBtn5, Bildknopf) \
    S(BitBtn6, Bildknopf) \
    S(BitBtn7, Bildknopf) \
    S(Button29, Knopf) \
    S(Button30, Knopf) \
    /* the rest table and the panels that share its place */ \
    S(Panel11, Panel) \
    Z(Rastwahl, Kaestchen) \
    Z(Rastname, Beschriftung) \
    Z(Solltempwahl, Feld) \
    Z(Solldauerwahl, Feld) \
    R(Dauereinheit, Label4, Beschriftung, 1) \
    R(Dauereinheit, Label6, Beschriftung, 2) \
    R(Dauereinheit, Label8, Beschriftung, 3) \
    R(Dauereinheit, Label10, Beschriftung, 4) \
    R(Dauereinheit, Label12, Beschriftung, 5) \
    R(Dauereinheit, Label14, Beschriftung, 6) \
    R(Dauereinheit, Label16, Beschriftung, 7) \
    R(Dauereinheit, Label18, Beschriftung, 8) \
    R(Dauereinheit, Label20, Beschriftung, 9) \
    R(Dauereinheit, Label22, Beschriftung, 10) \
    S(Panel9, Panel) \
    Z(Brauerrufwahl, Kaestchen) \
    Z(Ruehrwerkwahl, Kaestchen) \
    Z(RWEinWahl, Feld) \
    Z(RWAusWahl, Feld) \
    R(Ruehreinheit, Label37, Beschriftung, 1) \
    R(Ruehreinheit, Label38, Beschriftung, 2) \
    R(Ruehreinheit, Label39, Beschriftung, 3) \
    R(Ruehreinheit, Label40, Beschriftung, 4) \
    R(Ruehreinheit, Label41, Beschriftung, 5) \
    R(Ruehreinheit, Label42, Beschriftung, 6) \
    R(Ruehreinheit, Label43, Beschriftung, 7) \
    R(Ruehreinheit, Label44, Beschriftung, 8) \
    R(Ruehreinheit, Label45, Beschriftung, 9) \
    R(Ruehreinheit, Label46, Beschriftung, 10) \
    S(Panel13, Panel) \
    R(Balken, Gauge1, Balken, 1) \
    R(Balken, Gauge2, Balken, 2) \
    R(Balken, Gauge3, Balken, 3) \
    R(Balken, Gauge4, Balken, 4) \
    R(Balken, Gauge5, Balken, 5) \
    R(Balken, Gauge6, Balken, 6) \
    R(Balken, Gauge7, Balken, 7) \
    R(Balken, Gauge8, Balken, 8) \
    R(Balken, Gauge9, Balken, 9) \
    R(Balken, Gauge10, Balken, 10) \
    R(Restdauerfeld, Edit21, Feld, 1) \
    R(Restdauerfeld, Edit22, Feld, 2) \
    R(Restdauerfeld, Edit23, Feld, 3) \
    R(Restdauerfeld, Edit24, Feld, 4) \
    R(Restdauerfeld, Edit25, Feld, 5) \
    R(Restdauerfeld, Edit26, Feld, 6) \
    R(Restdauerfeld, Edit27, Feld, 7) \
    R(Restdauerfeld, Edit28, Feld, 8) \
    R(Restdauerfeld, Edit29, Feld, 9) \
    R(Restdauerfeld, Edit30, Feld, 10) \
    R(Resteinheit, Label26, Beschriftung, 1) \
    R(Resteinheit, Label27, Beschriftung, 2) \
    R(Resteinheit, Label28, Beschriftung, 3) \
    R(Resteinheit, Label29, Beschriftung, 4) \
    R(Resteinheit, Label30, Beschriftung, 5) \
    R(Resteinheit, Label31, Beschriftung, 6) \
    R(Resteinheit, Label32, Beschriftung, 7) \
    R(Resteinheit, Label33, Beschriftung, 8) \
    R(Resteinheit, Label34, Beschriftung, 9) \
    R(Resteinheit, Label35, Beschriftung, 10) \
    S(Panel15, Panel) \
    Z(RastTypBtn, Bildknopf) \
    Z(PlusBtn, Knopf) \
    Z(XBtn, Knopf) \
    R(DwnBtn, DwnBtn1, Knopf, 1) \
    R(DwnBtn, DwnBtn2, Knopf, 2) \
    R(DwnBtn, DwnBtn3, Knopf, 3) \
    R(DwnBtn, DwnBtn4, Knopf, 4) \
    R(DwnBtn, DwnBtn5, Knopf, 5) \
    R(DwnBtn, DwnBtn6, Knopf, 6) \
    R(DwnBtn, DwnBtn7, Knopf, 7) \
    R(DwnBtn, DwnBtn8, Knopf, 8) \
    R(DwnBtn, DwnBtn9, Knopf, 9) \
    R(UpBtn, UpBtn2, Knopf, 2) \
    R(UpBtn, UpBtn3, Knopf, 3) \
    R(UpBtn, UpBtn4, Knopf, 4) \
    R(UpBtn, UpBtn5, Knopf, 5) \
    R(UpBtn, UpBtn6, Knopf, 6) \
    R(UpBtn, UpBtn7, Knopf, 7) \
    R(UpBtn, UpBtn8, Knopf, 8) \
    R(UpBtn, UpBtn9, Knopf, 9) \
    R(UpBtn, UpBtn10, Knopf, 10) \
    S(Panel12, Panel) \
    S(Button9, Knopf) \
    S(Button13, Knopf) \
    S(Button8, Knopf) \
    S(Button14, Knopf) \
    S(Button10, Knopf) \
    S(Button15, Knopf) \
    S(Button11, Knopf) \
    S(Button16, Knopf) \
    S(Button20, Knopf) \
    S(Panel8, Panel) \
    Z(RastNameWahl, Feld) \
    S(Panel10, Panel) \
    Z(RastMeldeWahl, Feld) \
    S(Panel14, Panel) \
    S(BitBtn67, Knopf) \
    Z(ZF_HA, Auswahl) \
    Z(ZF_RA, Auswahl) \
    Z(ZF_RE, Auswahl) \
    S(Panel7, Panel) \
    S(BitBtn10, Knopf) \
    S(BitBtn11, Knopf) \
    S(BitBtn8, Knopf) \
    S(BitBtn9, Knopf) \
    S(Panel3, Panel) \
    S(Button31, Knopf) \
    S(Gauge11, Balken) \
    S(Edit53, Feld) \
    S(Label60, Beschriftung) \
    S(Panel5, Digital) \
    /* page "Log Auswertung" */ \
    S(BitBtn12, Knopf) \
    S(Button18, Knopf) \
    S(Button23, Knopf) \
    S(Series5, Kurve) \
    S(Chart1, Panel) \
    S(Chart2, Panel) \
    S(Chart3, Panel) \
    S(Chart4, Panel) \
    S(Chart5, Panel) \
    S(Label61, Beschriftung) \
    Z(ProgressBar, Balken) \
    S(SpeedButton1, Knopf) \
    S(BitBtn13, Knopf) \
    S(Button19, Knopf) \
    S(Button24, Knopf) \
    S(BitBtn15, Bildknopf) \
    S(BitBtn14, Bildknopf) \
    S(lblLogdatei, Beschriftung) \
    S(btnBrauprotokoll, Knopf) \
    /* page "Einstellungen": page controls, group boxes, buttons and labels */ \
    S(PageControl2, Seitensteuerung) \
    S(PageControl3, Seitensteuerung) \
    S(PageControl4, Seitensteuerung) \
    S(GroupBox6, Gruppe) \
    S(GroupBox5, Gruppe) \
    S(GroupBox9, Gruppe) \
    S(Button2, Knopf) \
    S(Button21, Knopf) \
    S(Button26, Knopf) \
    S(Button27, Knopf) \
    S(Button28, Knopf) \
    S(Edit87, Feld) \
    S(Edit88, Feld) \
    S(Label69, Beschriftung) \
    S(Label70, Beschriftung) \
    S(Label78, Beschriftung) \
    S(Label83, Beschriftung) \
    S(Label125, Beschriftung) \
    S(Label111, Beschriftung) \
    S(Label76, Beschriftung) \
    /* the settings controls, in the order of their lines */ \
    S(USB, Kaestchen) \
    S(LPT, Kaestchen) \
    S(WLAN, Kaestchen) \
    S(BATCH, Kaestchen) \
    S(Arduino, Kaestchen) \
    S(ComboBox8, Auswahl) \
    S(ComboBox9, Auswahl) \
    S(ComboBox10, Auswahl) \
    S(ComboBox11, Auswahl) \
    S(ComboBox12, Auswahl) \
    S(ComboBox2, Auswahl) \
    S(ComboBox16, Auswahl) \
    S(ComboBox7, Auswahl) \
    S(ComboBox3, Auswahl) \
    S(ComboBox4, Auswahl) \
    S(ComboBox5, Auswahl) \
    S(ComboBox6, Auswahl) \
    S(Edit54, Feld) \
    S(Edit55, Feld) \
    S(Edit56, Feld) \
    S(Edit57, Feld) \
    S(Edit58, Feld) \
    S(Edit59, Feld) \
    S(Edit60, Feld) \
    S(Edit61, Feld) \
    S(ComboBox13, Auswahl) \
    S(ComboBox14, Auswahl) \
    S(ComboBox15, Auswahl) \
    S(ComboBox17, Auswahl) \
    S(ComboBox18, Auswahl) \
    S(ComboBox19, Auswahl) \
    S(ComboBox20, Auswahl) \
    S(ComboBox21, Auswahl) \
    S(ComboBox22, Auswahl) \
    S(ComboBox24, Auswahl) \
    S(ComboBox23, Auswahl) \
    S(ComboBox25, Auswahl) \
    S(ComboBox26, Auswahl) \
    S(CheckBox35, Kaestchen) \
    S(Edit62, Feld) \
    S(CheckBox38, Kaestchen) \
    S(CheckBox39, Kaestchen) \
    S(CheckBox40, Kaestchen) \
    S(ComboBox27, Auswahl) \
    S(ComboBox28, Auswahl) \
    S(ComboBox29, Auswahl) \
    S(ComboBox31, Auswahl) \
    S(ComboBox30, Auswahl) \
    S(ComboBox32, Auswahl) \
    S(ComboBox33, Auswahl) \
    S(Edit83, Feld) \
    S(Edit84, Feld) \
    S(Edit85, Feld) \
    S(Edit86, Feld) \
    S(ComboBox44, Auswahl) \
    S(CheckBox32, Kaestchen) \
    S(CheckBox42, Kaestchen) \
    S(CheckBox43, Kaestchen) \
    S(ComboBox45, Auswahl) \
    S(ComboBox1, Auswahl) \
    S(ComboBox34, Auswahl) \
    S(Edit93, Feld) \
    S(Edit94, Feld) \
    S(Edit95, Feld) \
    S(CheckBox31, Kaestchen) \
    S(ComboBox39, Auswahl) \
    S(ComboBox35, Auswahl) \
    S(ComboBox38, Auswahl) \
    S(ComboBox40, Auswahl) \
    S(Edit96, Feld) \
    S(ComboBox36, Auswahl) \
    S(ComboBox37, Auswahl) \
    S(CheckBox46, Kaestchen) \
    S(CheckBox47, Kaestchen) \
    S(CheckBox48, Kaestchen) \
    S(CheckBox49, Kaestchen) \
    S(Edit97, Feld) \
    S(Edit98, Feld) \
    S(Edit99, Feld) \
    S(Edit100, Feld) \
    S(Edit101, Feld) \
    S(Edit102, Feld) \
    S(Edit103, Feld) \
    S(Edit104, Feld) \
    S(Edit105, Feld) \
    S(Edit106, Feld) \
    S(Edit107, Feld) \
    S(Edit108, Feld) \
    S(ComboBox42, Auswahl) \
    S(ComboBox41, Auswahl) \
    S(ComboBox76, Auswahl) \
    S(CheckBox50, Kaestchen) \
    S(ComboBox46, Auswahl) \
    S(ComboBox47, Auswahl) \
    S(ComboBox48, Auswahl) \
    S(ComboBox49, Auswahl) \
    S(ComboBox50, Auswahl) \
    S(ComboBox51, Auswahl) \
    S(ComboBox52, Auswahl) \
    S(ComboBox53, Auswahl) \
    S(ComboBox54, Auswahl) \
    S(CheckBox1, Kaestchen) \
    S(CheckBox2, Kaestchen) \
    S(CheckBox33, Kaestchen) \
    S(CheckBox34, Kaestchen) \
    S(CheckBox36, Kaestchen) \
    S(CheckBox37, Kaestchen) \
    S(CheckBox41, Kaestchen) \
    S(ComboBox55, Auswahl) \
    S(ComboBox56, Auswahl) \
    S(CheckBox3, Kaestchen) \
    S(Edit1, Feld) \
    S(TrackBar2, Schieber) \
    S(TrackBar3, Schieber) \
    /* the extra settings (Setup\Zusatz.txt): the plug kinds and their auto-off time */ \
    S(ComboBoxSteckdose1, Auswahl) \
    S(ComboBoxSteckdose2, Auswahl) \
    S(ComboBoxSteckdose3, Auswahl) \
    S(ComboBoxSteckdose4, Auswahl) \
    S(EditSelbstabschaltung, Feld) \
    S(EditHerzschlag, Feld) \
    /* the PID heater mode */ \
    S(CheckBoxPid, Kaestchen) \
    S(EditPidKp, Feld) \
    S(EditPidTn, Feld) \
    S(EditPidTv, Feld) \
    S(EditPidGewichtung, Feld) \
    S(EditPidFenster, Feld) \
    S(EditPidMindestzeit, Feld) \
    S(ButtonPidSelbst, Knopf) \
    S(LabelPidSelbst, Beschriftung) \
    /* page "Fernzugriff": the phone page's server, its rights and the push service */ \
    S(CheckBoxFernzugriff, Kaestchen) \
    S(EditFernPort, Feld) \
    S(EditFernAdresse, Feld) \
    S(EditFernToken, Feld) \
    S(CheckBoxFernSteuern, Kaestchen) \
    S(CheckBoxFernStart, Kaestchen) \
    S(EditPushURL, Feld) \
    S(EditPushThema, Feld) \
    S(EditPushToken, Feld) \
    /* the same page: the home-automation broker (MQTT) and its temperature sensor */ \
    S(CheckBoxMqtt, Kaestchen) \
    S(EditMqttHost, Feld) \
    S(EditMqttPort, Feld) \
    S(EditMqttBenutzer, Feld) \
    S(EditMqttPasswort, Feld) \
    S(CheckBoxMqttTls, Kaestchen) \
    S(EditMqttCa, Feld) \
    S(EditMqttPraefix, Feld) \
    S(EditMqttThema, Feld) \
    S(EditMqttPfad, Feld) \
    S(EditMqttClientId, Feld) \
    S(ImageFernQR, Bild) \
    S(LabelFernAdresse, Beschriftung) \
    /* page "Arduino" and page "Hilfe" */ \
    S(Memo1, Memo) \
    S(Label138, Beschriftung) \
    S(Label141, Beschriftung) \
    S(WebBrowser1, Browser) \
    S(Memo2, Memo) \
    /* page "Rezept Import" */ \
    S(ComboBoxQuelle, Auswahl) \
    S(btnOpen, Knopf) \
    S(Edit90, Feld) \
    S(ComboBox43, Auswahl) \
    S(Edit89, Feld) \
    S(ScrollBar1, Rollbalken) \
    S(ebID, Feld) \
    S(ebName, Feld) \
    S(memMaisch, Memo) \
    S(CheckBox44, Kaestchen) \
    S(CheckBox51, Kaestchen) \
    S(Edit91, Feld) \
    S(Edit92, Feld) \
    S(Button3, Knopf) \
    S(Button4, Knopf) \
    S(Button6, Knopf) \
    S(Button5, Knopf) \
    S(Button12, Knopf) \
    S(Button7, Knopf) \
    S(lblImport, Beschriftung)
// clang-format on

#pragma once
// The five session records of the running program, one instance each for the whole run.
// Start-up and the settings file fill gConfig and gLog, the login gOperatore and
// gSessione, start-up after the login gParametri; nothing saves or clears them.

#include "platform/variant/variant.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>

namespace velmo::core {

// Settings-file values and start-up defaults.
struct Configurazione {
    QString PathDB;             // "PATHDB": folder put before SYSMDA, PROTOCOLLO, TABLOCAL
    QString PortaCom;           // "PORTA-COM": serial port number / raw label device
    QString Report;             // "REPORT": folder of the report definitions
    QString CDWriter;           // "CDWRITER"
    QString SysMDA;             // PathDB & "SYSMDA": workgroup system database
    QString PathProtocollo;     // PathDB & "PROTOCOLLO"
    QString PathTabLocal;       // PathDB & "TABLOCAL"
    QString ServerImg;          // "SERVERIMG", upper case
    QString StampanteEtichette; // "STAMPANTE-ETICHETTE", upper case
    // Logon of the report runner: "REPORT-UTENTE", "REPORT-PASSWORD", and the receipt
    // report's password kept enciphered under the receipt key ("REPORT-PASSWORD-RICEVUTA",
    // 16 hexadecimal digits). The runner checks them against nothing; they stay
    // settings so an installation can keep its own values out of the program.
    QString ReportUtente = QStringLiteral("Corvat");
    QString ReportPassword = QStringLiteral("lorb2961");
    QString ReportPasswordRicevuta = QStringLiteral("301E46003B005916");
    QString AOOStorico;         // "AOOSTORICO"; start-up sets "001" when still empty
    // The two alphabets of the enabling code of emergency sessions, 38 characters each,
    // the installation's secret: "ABILITAZIONE-SORGENTE", "ABILITAZIONE-SOSTITUZIONE".
    QString AbilitazioneSorgente = QStringLiteral("5N3720OYJWEATG86HUIRQ4PLC1KBX9MSDZVF#*");
    QString AbilitazioneSostituzione = QStringLiteral("WZKcLqQEPCwg7H5YTJSMNG6BUysj9fo38xdDia");
    int16_t ScadenzaPassword = 60; // "SCADENZA-PASSWORD": password validity in days
    int16_t Compresso = 0;          // "COMPRESSO": 1 compresses stored images
    int16_t ShowSetupBeforeScan = 0; // "SHOW_SETUP_BEFORE_SCAN"
    // Most megabytes one extraction of a zipped image or attachment may write:
    // "ZIP-MAX-FILE" per file, "ZIP-MAX-TOTALE" for the whole archive.
    int16_t ZipMaxFile = 256;
    int16_t ZipMaxTotale = 512;
    bool Trace = false;         // "APPLTRACE" = "ON": trace file on
    bool Log = true;            // "LOG" = "ON": start line in the log file
    // Work folder of log, trace, messaggi.dat and errore.dat, ending with "\" (start-up
    // sets program folder & "\temp\", "APPLTEMP" replaces it). Stored as written;
    // velmo::percorso() turns it into a local path when a file is opened.
    QString CartellaLavoro;
    QString NomeComputer;       // computer name at start-up; "UTENTE" replaces it
    QString Image;
    QString Doc;
    QString Postazione;
    QString Istituto;
    QString StoricoEmail;
    QString Scanner;
};

// The installation's row of Tab_Parm_Gen.
struct ParametriEnte {
    QString CodiceASL;   // Ente_codice_ASL
    QString CodiceDIP;   // Ente_CodiceDIP
    QString CodiceProt;  // EnteCodiceProt
    QString UserFTP;     // Ente_UserFTP
    QString PwdFTP;      // Ente_PWDFTP, deciphered
    int16_t TipoRegistro = 0; // Ente_Tipo_Registro
    bool UtenteTipo9 = false; // ente_tipo_utente = 9
};

// The date value 0 of the run time: a date never set counts as very old.
inline QDateTime dataZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The logged-in operator (Tab_Operatori).
struct DatiOperatore {
    QString Codice;
    QString Nome;
    QString Cognome;
    QString Password;
    int16_t Livello = 0;   // 6 own documents, 7 own office, 8 own department, 9 whole area
    QString Abilitazioni;  // "0" both types, "1" incoming only, "2" outgoing only
    QString Funzioni;      // rights string
    QString FlagPassword;  // "S": may change the password
    QString Ente;
    QString Dipartimento;
    QString Ufficio;
    QDateTime DataPassword = dataZero();
    QString Email;
    QString UserEmail;
    QString PwdEmail;      // plain in memory only
    QString AbilPrivacy;   // "S": sees private registrations
    QString SessioneEmergenza;
    QString Sup;
};

// Session values outside the operator record.
struct DatiSessione {
    bool Emergenza = false;
    // Rows of Tab_Operatori_DIP as Caricadati answers them (fields first: 0 Op_DIP,
    // 1 Op_Uff; rows second). Empty until the login fills it.
    Variant DipUffAbilitati;
    QString DenominazioneEnte;
    QString ServerSMTP;
    QString PortaServerPosta;
    QString ServerPOP;
    QString CodiceFiscaleSC;
};

// Names of the day's log and trace files, and the trace file while it is kept open.
struct StatoLog {
    QString FileLog;   // work folder & "Log" & program name & ".D" & two-digit day
    QString FileTrace; // the same with "Trc"
    // Open trace file, or empty: while set, ScriviTrace writes to it without opening or
    // closing it. Resetting it closes the file.
    std::unique_ptr<QFile> NumeroFileTrace;
};

extern Configurazione gConfig;
extern ParametriEnte gParametri;
extern DatiOperatore gOperatore;
extern DatiSessione gSessione;
extern StatoLog gLog;

} // namespace velmo::core

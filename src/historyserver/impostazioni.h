#pragma once
// The history server's settings file, beside the program and named after it ("cronaro.ini"):
// the same line form as the client's, "key=value" after a four-character lead that is
// never part of the key, comment lines beginning with "'".
//
//   ....APPLTEMP=\Temp\            work folder: program folder & value (default "\Temp\")
//   ....APPLTRACE=ON               trace file on
//   ....LOCKTIMEOUT=30             seconds of the database lock retry (0 or missing: 30)
//   ....IMMAGINI=/srv/storico/img  folder of the former register's image folders

#include <QString>

#include <functional>

namespace velmo::historyserver {

// Reads a settings file of that line form, handing each entry's key (upper case) and
// value to `voce`; false when the file cannot be opened.
bool LeggiVociImpostazioni(const QString& percorsoFile,
                           const std::function<void(const QString& chiave, const QString& valore)>& voce);

struct ImpostazioniCronaro {
    // Work folder of the log and trace files, ending with "\" (a stored path).
    QString CartellaLavoro;
    bool Trace = false;
    int LockTimeout = 0;
    // Folder under which the image files are read; "" refuses every file.
    QString CartellaImmagini;
    // False when the settings file could not be opened (the defaults stay).
    bool FileLetto = false;
};

// Reads the settings file; a missing or unreadable file leaves the defaults. A relative
// image folder is taken from the program folder.
ImpostazioniCronaro LeggiImpostazioni(const QString& percorsoFile, const QString& cartellaProgramma);

// The settings file of the running program: program folder, "/", the program file's
// own name and ".ini".
QString percorsoImpostazioni();

// Seconds of the lock-retry deadline: LOCKTIMEOUT, or 30 when it is 0 or less.
int attesaBlocco(const ImpostazioniCronaro& imp);

} // namespace velmo::historyserver

#pragma once
// A clerk's day run on the program as it ships: the demo made by scripts/demo (a CTest
// fixture), the program's own start-up over it, and every window reached from its menu
// item and driven through its buttons, boxes and keys. The day's steps are the tests of
// test_giornata, run in order over the one day kept here; each reports on its own.
//
// The register is the demo's file, or (VELMO_GIORNATA_REGISTRO=postgres) the demo loaded
// into a database of the test cluster.

#include "platform/ui/service_scripted.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "support/testsupport.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QTreeWidget;

namespace velmo::ui {
class Form;
}
namespace velmo::registration {
class FrmProtocollo;
}

namespace velmo::giornata {

// What the day has done so far, for the steps that go on from an earlier one.
struct Giornata {
    QString programma;     // the program folder: settings and the local database
    QString registro;      // where the central register is: a file or a connection text
    bool server = false;   // the register is on PostgreSQL
    QString lavoro;        // the test's own folder (mail received, SANE settings, prints)
    QString entrata;       // the incoming registration of step 1
    QString uscita;        // the outgoing registration of step 1
    QString scadenza;      // the deadline of its assignment (step 2), dd/MM/yyyy
    bool avviato = false;  // the program has started and somebody is logged in
    std::vector<int> uscite; // the codes the program ended with, in order
};

Giornata& giornata();

// ---- The register, read behind the windows only to check what they stored.
QString leggi(const QString& sql);      // first column of the first row ("" without one)
QString leggiLocale(const QString& sql); // the same on the local database

// The day's clock: pinned at 8 in the morning of today when the day starts, moved on by
// each action of the clerk.
void avanti();
// While one lives, the clerk's actions take no time: the day's clock stays on its second,
// as for a clerk quicker than the clock.
class StessoSecondo {
public:
    StessoSecondo();
    ~StessoSecondo();
    StessoSecondo(const StessoSecondo&) = delete;
    StessoSecondo& operator=(const StessoSecondo&) = delete;
};
// A date from today, as the boxes take it (dd/MM/yyyy).
QString dataTraGiorni(int giorni);

// ---- The program.
// Starts the program as it starts: settings, local database, login shown. `login` plays
// the clerk at the login window (the window is handed over shown and active).
void avvia(const std::function<void(QWidget& login)>& login);
// Ends the program from its menu ("USCITA", then "Sì"), as a clerk ends the day.
void esci();
// The login by keyboard: operator, Return, password, Return, Return on the focused OK.
// Reports (step named) when Return does not log in, then clicks OK so the day goes on.
void loginDaTastiera(QWidget& login, const QString& operatore, const QString& password, const char* passo);

// The day goes on as that operator: the program started again with his login (typed, OK
// clicked) unless he is the one logged in already. False when the program did not start.
bool accedi(const QString& operatore, const QString& password, const char* passo);

// ---- A clerk's hands.
// Keys typed where the focus is; "\r" is Return, "\t" Tab, "\x1b" Escape, "\x7f" Delete. The focus is
// looked up again before each key (Return may move it).
void tasti(const QString& testo);
// Keys typed into a box after clicking into it; what it held is replaced.
void scrivi(QWidget* box, const QString& testo);
// A button pressed with the mouse; false (and a failure naming it) when it is disabled or
// hidden.
bool premi(QAbstractButton* pulsante, const char* passo);
// A menu item of the main window chosen; false (and a failure) when it is missing or
// disabled.
bool menu(const QString& voce, const char* passo);
// A key of the main window's toolbar pressed; false (and a failure) when it is disabled.
bool barra(const QString& tasto, const char* passo);
// The open child window with that name (nullptr when none is open).
ui::Form* finestra(const QString& nome);
template <class T>
T* finestra(const QString& nome)
{
    return dynamic_cast<T*>(finestra(nome));
}
// A control of a window by its name.
template <class T>
T* controllo(QWidget* w, const QString& nome)
{
    return w ? w->findChild<T*>(nome) : nullptr;
}
// The button of a window showing that caption ("&" ignored), nullptr when none.
QAbstractButton* pulsante(QWidget* w, const QString& caption);
// A row of a list clicked, or double-clicked, with the mouse: the first row whose column
// holds that text. False (and a failure naming the list) when no row holds it.
bool clicRiga(QTreeWidget* lista, const QString& testo, const char* passo, int colonna = 0);
bool doppioClicRiga(QTreeWidget* lista, const QString& testo, const char* passo, int colonna = 0);
// The check box of a list's row ticked: the first row whose column holds that text.
bool spunta(QTreeWidget* lista, const QString& testo, const char* passo, int colonna = 0);
// A list as the clerk sees it: no shown column narrower than its caption, and its window
// as wide as the columns ask, as far as the main area goes. Failures name the step.
void colonneIntere(const QTreeWidget* lista, const char* passo);
// The texts of a list's rows, each row's columns joined with "|".
QStringList righe(const QTreeWidget* lista);
// A stored registration shown in the registration form ("Protocollo Documenti"): "CERCA",
// its number typed, the search started, its row double-clicked. nullptr (with a failure)
// when it cannot be shown.
registration::FrmProtocollo* apriRegistrazione(const QString& numero, const char* passo);
// The registration shown assigned for competence ("Assegna") to an office (and one of its
// components, "" for the whole office) with a completion date.
void assegna(registration::FrmProtocollo& f, const QString& dipartimento, const QString& ufficio,
             const QString& componente, const QString& scadenza, const char* passo);
// The text the status bar shows.
QString barraDiStato();

// ---- The dialog service: messages answered and modal windows played.
ui::ScriptedService& dialoghi();
// The messages shown since the last call, as one text (for failure messages), and forgotten.
QStringList messaggi();
QString visti(const QStringList& m);

} // namespace velmo::giornata

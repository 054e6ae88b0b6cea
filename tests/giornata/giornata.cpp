/*
 * Drives the running program as a clerk would, with synthetic keys, clicks and menu triggers, and
 * turns what goes wrong into test failures that name the step. Steps share one Giornata object and
 * a pinned clock that moves as the helpers act. A start queues the player of the login window
 * first and then runs the program's start-up, which consumes it; the helpers afterwards look the
 * main window up again on each call, since a restart replaces it. Answers and modal players have
 * to be queued before the action that needs them. The readers at the end turn lists, status bar
 * and messages into plain text for checks and failure reports.
 */
#include "giornata.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/system/system.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "shell/avvio.h"
#include "shell/leggifileini.h"
#include "shell/mdimenu.h"
#include "shell/programma.h"
#include "shell/sfondo.h"
#include "support/avvio_nuovo.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/serverdb.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace velmo::giornata {

// Built on the first call and kept until the process ends, so what one step stores (numbers, exit
// codes, whether somebody is logged in) is there for the next. Callers get a reference and write
// straight into it.
Giornata& giornata()
{
    static Giornata g;
    return g;
}

// The meaning of registro follows the server flag: a connection text for queryServer, a file for
// querySql. An exception becomes a non-fatal failure plus an empty string, so the step goes on,
// and a caller seeing "" cannot tell an error from an empty result without looking at the reported
// failure.
QString leggi(const QString& sql)
{
    const Giornata& g = giornata();
    try {
        return g.server ? test::queryServer(g.registro, sql) : test::querySql(g.registro, sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "reading the register behind the windows: " << e.what();
        return {};
    }
}

// The local database is a file under the program folder even when the register is on a server, so
// the server flag plays no part here.
QString leggiLocale(const QString& sql)
{
    try {
        return test::querySql(giornata().programma + QStringLiteral("/dati/tablocal.db"), sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "reading the local database behind the windows: " << e.what();
        return {};
    }
}

namespace {

// The records a fresh process starts with: a start after an end is a new program.
void processoNuovo()
{
    // The records go back to their initial values before the old main window and background are
    // removed. Without this a second start in the same test process would still see the operator
    // and windows of the first.
    test::recordIniziali();
    delete shell::MDIMenu::corrente();
    shell::chiudiSfondo();
}

} // namespace

namespace {
// A count and not a flag, so that guards can nest: with two alive it is 2, the end of the inner
// one leaves 1 and the clock still stands. Only at 0 does avanti move the time.
int fermo = 0; // StessoSecondo alive
} // namespace

// Pins the clock again 30 seconds after its present value, so time depends on the number of
// actions and not on how fast the test runs: ten actions after 08:00:00 it is 08:05:00.
void avanti()
{
    // Every action of the clerk takes half a minute of the day, unless the day wants
    // actions within one second.
    if (fermo == 0)
        clock::pin(clock::now().addSecs(30));
}

StessoSecondo::StessoSecondo()
{
    ++fermo;
}

StessoSecondo::~StessoSecondo()
{
    --fermo;
}

// Counts from the day's pinned clock, not from the machine's, so it agrees with the dates the
// program sees. A negative number gives a past date, and months roll over: 30/01/2025 with 3 gives
// 02/02/2025.
QString dataTraGiorni(int giorni)
{
    return clock::now().date().addDays(giorni).toString(QStringLiteral("dd/MM/yyyy"));
}

void avvia(const std::function<void(QWidget& login)>& login)
{
    Giornata& g = giornata();
    processoNuovo();
    system::setProgramFolder(g.programma);
    // An end of the program is recorded as a code in uscite, which is how a refused start is
    // noticed further down.
    shell::impostaTerminazione([](int codice) { giornata().uscite.push_back(codice); });
    ui::setToolbarBridge(&core::BarraDelleForm());
    // Queued before the start-up because the login window is played from inside it. The callback
    // is copied into the lambda, and the window is activated first because typed keys go to the
    // widget that has the focus.
    dialoghi().queueModal([login](QWidget& w) {
        w.activateWindow();
        QApplication::processEvents();
        login(w);
    });
    // uscite also holds the codes of earlier runs, so only its growth counts. With one code from a
    // previous end, the size is 1 before and after a good start, and 2 when this start ended the
    // program.
    const size_t finiPrima = g.uscite.size();
    shell::Avvio({}, shell::programma::registraServer);
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    g.avviato = m && m->isVisible() && g.uscite.size() == finiPrima;
    if (g.avviato) {
        m->activateWindow();
        QApplication::processEvents();
    }
}

void esci()
{
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    if (!m)
        return;
    // The confirmation is asked while the menu item is being triggered, so its answer has to be
    // waiting already.
    dialoghi().queueAnswer(ui::Answer::Yes);
    if (QAction* a = m->voce(QStringLiteral("MnuUscita")))
        a->trigger();
    giornata().avviato = false;
    QApplication::processEvents();
}

void loginDaTastiera(QWidget& login, const QString& operatore, const QString& password, const char* passo)
{
    tasti(operatore + QStringLiteral("\r"));
    tasti(password + QStringLiteral("\r"));
    // The Return after the password should have moved the focus to the OK button. This is checked
    // before the last Return, which goes to whatever has the focus and would otherwise fail with
    // no hint why.
    QWidget* fuoco = QApplication::focusWidget();
    EXPECT_EQ(fuoco ? fuoco->objectName() : QString(), QStringLiteral("cbuOk"))
        << passo << ": after the password the focus is not on \"OK\"; messages: " << visti(dialoghi().messageTexts()).toStdString();
    tasti(QStringLiteral("\r"));
    // A window still visible means the last Return was not taken. The failure is recorded, then OK
    // is clicked so that later steps still find a program to work with.
    if (login.isVisible()) {
        ADD_FAILURE() << passo << ": " << operatore.toStdString()
                      << " pressed Return on the focused \"OK\" and the login window stayed as it was";
        premi(controllo<QAbstractButton>(&login, QStringLiteral("cbuOk")), passo);
    }
}

bool accedi(const QString& operatore, const QString& password, const char* passo)
{
    Giornata& g = giornata();
    // A running program is reused only for the same operator outside an emergency session; in any
    // other case it is ended first and started again.
    if (g.avviato && core::gOperatore.Codice == operatore && !core::gSessione.Emergenza)
        return true;
    if (g.avviato)
        esci();
    avvia([&](QWidget& login) {
        tasti(operatore + QStringLiteral("\r"));
        tasti(password + QStringLiteral("\r"));
        premi(controllo<QAbstractButton>(&login, QStringLiteral("cbuOk")), passo);
    });
    EXPECT_TRUE(g.avviato) << passo << ": " << operatore.toStdString()
                           << " could not log in; messages: " << visti(dialoghi().messageTexts()).toStdString();
    return g.avviato;
}

void tasti(const QString& testo)
{
    for (const QChar c : testo) {
        QWidget* w = QApplication::focusWidget();
        if (!w) {
            ADD_FAILURE() << "no window has the focus where the clerk types \"" << testo.toStdString() << '"';
            return;
        }
        // Qt's codes for letter keys are those of the capitals, while the text keeps the case
        // typed: 'a' goes out as key 0x41 with the text "a".
        int tasto = c.toUpper().unicode();
        QString t(c);
        if (c == u'\r') {
            tasto = Qt::Key_Return;
        } else if (c == u'\t') {
            tasto = Qt::Key_Tab;
            // Tab is sent without text, so that a box has no character to insert.
            t.clear();
        } else if (c == QChar(27)) {
            tasto = Qt::Key_Escape;
        }
        // The press may close the window and destroy the widget, as Return on a button can. The
        // guarded pointer then turns null and the release is left out.
        QPointer<QWidget> guardia(w);
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, t);
        QApplication::sendEvent(w, &giu);
        if (guardia) {
            QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, t);
            QApplication::sendEvent(guardia, &su);
        }
        // Pending events run after each key, so a focus change it caused is in place before the
        // next character looks the focus up.
        QApplication::processEvents();
    }
}

void scrivi(QWidget* box, const QString& testo)
{
    // The order matters: the window is activated first, because the application's focus widget is
    // found in the active window, then the box takes the focus, and only then is its content
    // selected and typed over.
    if (!box) {
        ADD_FAILURE() << "no box to type \"" << testo.toStdString() << "\" into";
        return;
    }
    // A click into the box: its window comes forward and the box takes the focus.
    if (!box->window()->isActiveWindow()) {
        box->window()->activateWindow();
        QApplication::processEvents();
    }
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // What the box held is selected, so the typing replaces it.
    if (auto* riga = qobject_cast<QLineEdit*>(box))
        riga->selectAll();
    else if (auto* area = qobject_cast<QPlainTextEdit*>(box))
        area->selectAll();
    else if (auto* testo2 = qobject_cast<QTextEdit*>(box))
        testo2->selectAll();
    // Nothing to type: what was there is deleted.
    tasti(testo.isEmpty() ? QString(QChar(127)) : testo);
}

// True means that the click was delivered, not that the program did what was asked; callers check
// the outcome themselves. The clock moves before the checks, so a press that fails takes its half
// minute too.
bool premi(QAbstractButton* pulsante, const char* passo)
{
    avanti();
    if (!pulsante) {
        ADD_FAILURE() << passo << ": the button is not on the window";
        return false;
    }
    if (!pulsante->isEnabled() || !pulsante->isVisible()) {
        ADD_FAILURE() << passo << ": the button \"" << pulsante->text().toStdString() << "\" ("
                      << pulsante->objectName().toStdString() << ") cannot be pressed (disabled or hidden)";
        return false;
    }
    if (!pulsante->window()->isActiveWindow()) {
        pulsante->window()->activateWindow();
        QApplication::processEvents();
    }
    // click() does not move the focus by itself. Setting it first lets the box left behind receive
    // its focus-out, as with a real mouse. If the click opens a modal window, the call returns
    // after that window is done, and pulsante is not touched again because the click may have
    // destroyed it.
    pulsante->setFocus(Qt::MouseFocusReason);
    pulsante->click();
    QApplication::processEvents();
    return true;
}

bool menu(const QString& voce, const char* passo)
{
    avanti();
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    QAction* a = m ? m->voce(voce) : nullptr;
    if (!a) {
        ADD_FAILURE() << passo << ": the main window has no menu item " << voce.toStdString();
        return false;
    }
    // Triggering a disabled action does nothing and says nothing, so this check turns it into a
    // failure naming the operator, whose rights may explain it.
    if (!a->isEnabled() || !a->isVisible()) {
        ADD_FAILURE() << passo << ": the menu item \"" << a->text().toStdString() << "\" (" << voce.toStdString()
                      << ") is disabled or hidden for " << core::gOperatore.Codice.toStdString();
        return false;
    }
    a->trigger();
    QApplication::processEvents();
    return true;
}

bool barra(const QString& tasto, const char* passo)
{
    avanti();
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    // A missing main window, a missing toolbar and an unknown key all end as a null button and
    // share one failure.
    ui::ToolbarButton* b = m && m->TbarMdi ? m->TbarMdi->button(tasto) : nullptr;
    if (!b) {
        ADD_FAILURE() << passo << ": the toolbar has no key " << tasto.toStdString();
        return false;
    }
    if (!b->isEnabled() || !b->isVisible()) {
        ADD_FAILURE() << passo << ": the toolbar key " << tasto.toStdString() << " is disabled";
        return false;
    }
    b->trigger();
    QApplication::processEvents();
    return true;
}

// Without a main window there are no child windows, so the answer is nullptr. The template of the
// same name adds a cast and is null for a window of another type too.
ui::Form* finestra(const QString& nome)
{
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    return m ? m->host().child(nome) : nullptr;
}

QAbstractButton* pulsante(QWidget* w, const QString& caption)
{
    if (!w)
        return nullptr;
    // The one the clerk sees, when hidden ones have the same caption.
    QAbstractButton* nascosto = nullptr;
    // "&Registra " matches "registra": the mark, outer spaces and case are ignored. A visible
    // match wins at once; otherwise the first hidden one is returned, so that premi can report it
    // as hidden instead of missing.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (QString(b->text()).remove(u'&').trimmed().compare(caption, Qt::CaseInsensitive) != 0)
            continue;
        if (b->isVisible())
            return b;
        if (!nascosto)
            nascosto = b;
    }
    return nascosto;
}

namespace {

bool clic(QTreeWidget* lista, const QString& testo, const char* passo, int colonna, bool doppio)
{
    if (!lista) {
        ADD_FAILURE() << passo << ": the list is not on the window";
        return false;
    }
    // Any row, a tree's branches included: the clerk opens the branches above it.
    for (QTreeWidgetItemIterator i(lista); *i; ++i) {
        QTreeWidgetItem* it = *i;
        if (it->text(colonna).trimmed() != testo)
            continue;
        // Rows under a collapsed branch have no rectangle to click, so the branches are opened and
        // the row scrolled into view before its position is taken.
        for (QTreeWidgetItem* su = it->parent(); su; su = su->parent())
            su->setExpanded(true);
        lista->scrollToItem(it);
        if (!lista->window()->isActiveWindow()) {
            lista->window()->activateWindow();
            QApplication::processEvents();
        }
        const QPoint p = lista->visualItemRect(it).center();
        // An item view receives its mouse events on the viewport, and visualItemRect is in
        // viewport coordinates too. The guard skips the remaining events if a handler destroys the
        // list midway.
        QWidget* v = lista->viewport();
        QPointer<QWidget> guardia(v);
        auto manda = [&](QEvent::Type tipo) {
            if (!guardia)
                return;
            QMouseEvent e(tipo, QPointF(p), v->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        avanti();
        manda(QEvent::MouseButtonPress);
        manda(QEvent::MouseButtonRelease);
        // A double click arrives in Qt as press, release, double-click, release; the first pair,
        // already sent, selects the row. The whole sequence counts as one action on the clock.
        if (doppio) {
            manda(QEvent::MouseButtonDblClick);
            manda(QEvent::MouseButtonRelease);
        }
        QApplication::processEvents();
        return true;
    }
    ADD_FAILURE() << passo << ": the list " << lista->objectName().toStdString() << " has no row \""
                  << testo.toStdString() << "\"; it shows " << visti(righe(lista)).toStdString();
    return false;
}

} // namespace

bool clicRiga(QTreeWidget* lista, const QString& testo, const char* passo, int colonna)
{
    return clic(lista, testo, passo, colonna, false);
}

bool doppioClicRiga(QTreeWidget* lista, const QString& testo, const char* passo, int colonna)
{
    return clic(lista, testo, passo, colonna, true);
}

bool spunta(QTreeWidget* lista, const QString& testo, const char* passo, int colonna)
{
    for (QTreeWidgetItemIterator i(lista); lista && *i; ++i)
        if ((*i)->text(colonna).trimmed() == testo) {
            // The text is sought in the given column, but the box ticked is that of column 0. The
            // state is set directly without a mouse event, so a row already ticked stays ticked.
            avanti();
            (*i)->setCheckState(0, Qt::Checked);
            QApplication::processEvents();
            return true;
        }
    ADD_FAILURE() << passo << ": the list " << (lista ? lista->objectName().toStdString() : std::string("?"))
                  << " has no row " << testo.toStdString() << " to tick; it shows " << visti(righe(lista)).toStdString();
    return false;
}

void colonneIntere(const QTreeWidget* lista, const char* passo)
{
    if (!lista) {
        ADD_FAILURE() << passo << ": no list to look at";
        return;
    }
    for (int c = 0; c < lista->columnCount(); ++c)
        if (!lista->isColumnHidden(c))
            EXPECT_GE(lista->columnWidth(c), lista->header()->sectionSizeHint(c))
                << passo << ": the column \"" << lista->headerItem()->text(c).toStdString() << "\" of "
                << lista->objectName().toStdString() << " cuts its caption";
    // Climbs from the list to the nearest enclosing form. A list outside any form has only its
    // columns checked.
    const QWidget* f = lista;
    while (f && !qobject_cast<const ui::Form*>(f))
        f = f->parentWidget();
    if (!f)
        return;
    // A child window's frame takes a few points of the area.
    const int voluta = std::min(f->sizeHint().width(), ui::MdiHost::mainArea().width() - 40);
    // With a main area 1000 wide, a form hinting 1200 must be at least 960 wide, and one hinting
    // 700 at least 700.
    EXPECT_GE(f->width(), voluta) << passo << ": the window " << f->objectName().toStdString() << " is "
                                  << f->width() << " wide, its list's columns ask for " << voluta;
}

QStringList righe(const QTreeWidget* lista)
{
    QStringList out;
    if (!lista)
        return out;
    // Visits parents before their children, collapsed branches included. An empty cell keeps its
    // separator, so a row can read "a||c". The iterator wants a non-const list, though nothing is
    // changed here.
    for (QTreeWidgetItemIterator i(const_cast<QTreeWidget*>(lista)); *i; ++i) {
        QStringList r;
        for (int c = 0; c < lista->columnCount(); ++c)
            r << (*i)->text(c);
        out << r.join(u'|');
    }
    return out;
}

QString barraDiStato()
{
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    if (!m || !m->MdiStatusBar)
        return {};
    QStringList testi;
    // Panels are numbered from 1, so the last one is panelCount itself.
    for (int i = 1; i <= m->MdiStatusBar->panelCount(); ++i)
        testi << m->MdiStatusBar->panel(i)->text();
    return testi.join(u'|');
}

ui::ScriptedService& dialoghi()
{
    return test::scriptedUi();
}

QStringList messaggi()
{
    const QStringList m = dialoghi().messageTexts();
    return m;
}

QString visti(const QStringList& m)
{
    // Two messages A and B give "A" / "B" with the quotes, and an empty list gives (none), so a
    // failure text shows plainly that nothing was said.
    return m.isEmpty() ? QStringLiteral("(none)") : QStringLiteral("\"") + m.join(QStringLiteral("\" / \"")) + u'"';
}

} // namespace velmo::giornata

// Step 8: the administrator adds an office to the administrative department (from the
// structure tree) and an operator of that office allowed only the registration of
// documents; the new operator logs in and finds only that in the menu.
#include "giornata.h"
#include "passi.h"

#include "core/records.h"
#include "shell/mdimenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
// Builds up a restricted user in two parts and then becomes that user. The office code ARCH stored
// by the first part is typed into the operator's form in the second, and the login at the end must
// bring it back as the operator's office. Each part works through the windows and is then checked
// with a query, so a failure shows whether storing or the later use went wrong. The rights chosen
// in the list are judged by which menu items are enabled after the login.
constexpr const char* Passo = "step 8 (new office and operator with rights)";

// A box of the window by name, typed into.
void campo(QWidget& w, const QString& nome, const QString& testo)
{
    scrivi(controllo<QWidget>(&w, nome), testo);
}
} // namespace

void passo8()
{
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // The office, added under its department in the structure tree.
    ASSERT_TRUE(menu(QStringLiteral("mnudatiente"), Passo));
    ui::Form* albero = finestra(QStringLiteral("FrmTreeStruttura"));
    ASSERT_TRUE(albero) << Passo << ": the structure tree did not open";
    auto* rami = controllo<QTreeWidget>(albero, QStringLiteral("TrwAlbero"));
    // When the department's row is not found, the whole office part is skipped, and the query
    // after it reports the missing office.
    if (clicRiga(rami, QStringLiteral("AMM - Dipartimento Amministrativo"), Passo)) {
        QAction* aggiungi = nullptr;
        // The action is looked for by object name in the menus below the tree window, and only a
        // menu now on screen counts: this proves that the click itself brought it up.
        for (QMenu* m : albero->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (a->objectName() == u"MnuAggiungiUO" && m->isVisible())
                    aggiungi = a;
        EXPECT_TRUE(aggiungi) << Passo << ": a click on the department shows no menu with \"Aggiungi Unità Operativa\"";
        if (aggiungi) {
            aggiungi->trigger();
            ui::Form* uffici = finestra(QStringLiteral("FrmGUffici"));
            EXPECT_TRUE(uffici) << Passo << ": no office editor opened";
            if (uffici) {
                // The department is not typed anywhere in this editor. The query below expects
                // AMM, so it has to come from the tree row from which the editor was opened.
                campo(*uffici, QStringLiteral("TxtCodice"), QStringLiteral("ARCH"));
                campo(*uffici, QStringLiteral("txtNome"), QStringLiteral("ARCHIVIO GENERALE"));
                campo(*uffici, QStringLiteral("txtDom"), QStringLiteral("VIA DEI TIGLI"));
                campo(*uffici, QStringLiteral("TxtCivico"), QStringLiteral("14"));
                campo(*uffici, QStringLiteral("TxtCCom"), QStringLiteral("L000"));
                premi(pulsante(uffici, QStringLiteral("Registra")), Passo);
                uffici->close();
            }
        }
    }
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Dipartimento || '|' || Tab_Descrizione FROM Tab_Uffici WHERE "
                                   "Tab_Ente = '001' AND Tab_Ufficio = 'ARCH'")),
              QStringLiteral("AMM|ARCHIVIO GENERALE"))
        << Passo << ": the new office is not stored; messages: " << visti(messaggi()).toStdString();
    if (albero)
        albero->close();

    // The operator: level 6, allowed only "PROTOCOLLO" and "Protocollo Documenti".
    dialoghi().reset();
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        premi(pulsante(&w, QStringLiteral("Nuovo")), Passo);
        // The position in this list is the index of the box: "OPERA" goes into Campo(0) and
        // "PostaSara" into Campo(11). Inserting or moving a value shifts all those after it.
        // Entries 3 and 4 are the same password, and entry 8 must be the code of the office just
        // added.
        const QStringList valori{QStringLiteral("OPERA"), QStringLiteral("GALLI"), QStringLiteral("SARA"),
                                 QStringLiteral("ARCHIVIO1"), QStringLiteral("ARCHIVIO1"), dataTraGiorni(0),
                                 QStringLiteral("001"), QStringLiteral("AMM"), QStringLiteral("ARCH"),
                                 QStringLiteral("s.galli@valdoria.invalid"), QStringLiteral("s.galli"),
                                 QStringLiteral("PostaSara")};
        for (int i = 0; i < valori.size(); ++i)
            campo(w, QStringLiteral("Campo(%1)").arg(i), valori.at(i));
        campo(w, QStringLiteral("CF"), QStringLiteral("GLLSRA85M41L000W"));
        auto* diritti = controllo<QListWidget>(&w, QStringLiteral("lstAbil"));
        QStringList voci;
        // Without the list the loop does not run, `voci` stays empty and the check after it fails
        // instead of a null pointer being used.
        for (int i = 0; diritti && i < diritti->count(); ++i) {
            const QString voce = diritti->item(i)->text().trimmed();
            voci << voce;
            // The selection is set on every row, not just on the two wanted, so a right that was
            // already selected is taken away.
            diritti->item(i)->setSelected(voce == u"PROTOCOLLO" || voce == u"Protocollo Documenti");
        }
        EXPECT_TRUE(voci.contains(QStringLiteral("Protocollo Documenti")))
            << Passo << ": the rights list offers " << visti(voci).toStdString();
        premi(pulsante(&w, QStringLiteral("Registra")), Passo);
        premi(pulsante(&w, QStringLiteral("Esci")), Passo);
    });
    menu(QStringLiteral("MnuServOper"), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Operatori\" did not open";
    EXPECT_EQ(leggi(QStringLiteral("SELECT Op_CodiceUfficio || '|' || Op_Dipartimento FROM Tab_Operatori WHERE "
                                   "Op_Codice_Operatore = 'OPERA'")),
              QStringLiteral("ARCH|AMM"))
        << Passo << ": the new operator is not stored; messages: " << visti(messaggi()).toStdString();

    // The new operator's menu: registering allowed, the address book and the system not.
    dialoghi().reset();
    // The password was entered as ARCHIVIO1 and is typed here in lower case, so this login also
    // needs the two spellings to be accepted as one.
    ASSERT_TRUE(accedi(QStringLiteral("OPERA"), QStringLiteral("archivio1"), Passo));
    EXPECT_EQ(core::gOperatore.Ufficio, QStringLiteral("ARCH"));
    shell::MDIMenu* m = shell::MDIMenu::corrente();
    ASSERT_TRUE(m);
    for (const char* voce : {"mnuProtDoc"})
        EXPECT_TRUE(m->voce(QLatin1String(voce))->isEnabled()) << Passo << ": " << voce << " is denied to OPERA";
    // Without these denials the step would also pass for an operator who is allowed everything.
    for (const char* voce : {"mnugestioneMD", "MnuServOper", "mnuiter", "mnustampe"})
        EXPECT_FALSE(m->voce(QLatin1String(voce))->isEnabled()) << Passo << ": " << voce << " is allowed to OPERA";
    EXPECT_TRUE(menu(QStringLiteral("mnuProtDoc"), Passo));
    if (ui::Form* f = finestra(QStringLiteral("FrmProtocollo")))
        f->close();
    // The next step logs in as OPER9, so OPERA's restricted session ends here.
    esci();
}

} // namespace velmo::giornata

/*
 * Checks the parser that turns a text description of the menu into a form caption and a list of
 * items. The first test parses the text that testoDescrizioneMenu() returns and pins known
 * entries; the others parse small texts written here, one to see how positions are numbered and
 * the rest to see bad input refused. analizzaDescrizioneMenu returns an optional, empty on
 * refusal, and puts the reason in the string passed by pointer. The tests share no state.
 */
#include "shell/menudescrizione.h"

#include <gtest/gtest.h>

using namespace velmo::shell;

TEST(MenuDescrizione, CompiledDescriptionIsWellFormedWithTheKnownPositions)
{
    QString errore;
    const auto d = analizzaDescrizioneMenu(testoDescrizioneMenu(), &errore);
    // Stops the test here on a refusal, since d is dereferenced from the next line on; the
    // parser's own message is printed.
    ASSERT_TRUE(d.has_value()) << errore.toStdString();
    EXPECT_EQ(d->captionFinestra, "GESTIONE PROTOCOLLO INFORMATICO");
    EXPECT_EQ(d->voci.size(), 61u);

    struct Caso {
        const char* nome;
        // The place at each depth, counted from 1 and joined by dots: "2.6.1" is the first child
        // of the sixth child of the second top-level item.
        const char* posizione;
        const char* caption;
    };
    const Caso casi[] = {
        {"mnurubrica", "1", "RUBRICA"},
        {"mnuProtDoc", "2.1", "Protocollo Documenti"},
        {"mnuassdefprot", "2.6.1", "Recupero da Registro Telematico"},
        {"mnuSTAB", "3.3", "Ricerca Protocolli su Storico Autorità Bacino"},
        {"MnuStorico", "3.8", "Consulta Archivio Storico "},
        {"fff", "5", "TABELLE"},
        {"MnuServOper", "6.4.1", "Operatori"},
        {"MnuSessioni", "6.6.2", "Gestione Sessioni di Emergenza"},
        {"mnuforms", "6.9", "FINESTRE "},
        {"mnuRG", "6.9.5", "Crea Elenco funzioni"},
        {"MnuUscita", "7", "USCITA"},
        {"MnuInformazioni", "8", "&?"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const VoceMenu* v = d->voce(c.nome);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->posizione, c.posizione);
        // Captions go through fromUtf8 because one holds an accented letter. Trailing blanks, as
        // in "FINESTRE ", are part of the value and must survive parsing.
        EXPECT_EQ(v->caption, QString::fromUtf8(c.caption));
    }

    const VoceMenu* emerg = d->voce("mnuProtDocEmerg");
    EXPECT_FALSE(emerg->abilitato);
    EXPECT_TRUE(emerg->visibile);
    EXPECT_EQ(emerg->genitore, "mnuprotocollo");
    EXPECT_EQ(emerg->form, "frmProtocolloEme");
    // Shown and enabled are separate flags: mnuProtDocEmerg is shown but disabled, mnustAP is
    // neither, MnuStoricoASL is hidden but enabled.
    const VoceMenu* stAP = d->voce("mnustAP");
    EXPECT_FALSE(stAP->visibile);
    EXPECT_FALSE(stAP->abilitato);
    EXPECT_FALSE(d->voce("MnuStoricoASL")->visibile);
    EXPECT_TRUE(d->voce("MnuStoricoASL")->abilitato);
    EXPECT_EQ(d->voce("MnuUscita")->tag, "O");
    EXPECT_EQ(d->voce("MnuCambia")->apertura, Apertura::Modale);
    EXPECT_EQ(d->voce("MnuCambia")->scostamento, 200);
    EXPECT_EQ(d->voce("NmuModifica")->tagForm, "CANCELLA");
    EXPECT_TRUE(d->voce("mnuforms")->elencoFinestre);
    EXPECT_TRUE(d->voce("MnuServSYS")->sottomenu);
    EXPECT_FALSE(d->voce("MnuScanner")->sottomenu);
    EXPECT_EQ(d->voce("MnuScanner")->apertura, Apertura::Nessuna);
}

TEST(MenuDescrizione, NestedItemsRestartTheirCountUnderEachParent)
{
    const QByteArray testo = "Begin Form X\n"
                             "  Caption = \"Finestra\"\n"
                             "  Begin Menu A\n    Caption = \"A\"\n"
                             "    Begin Menu A1\n      Caption = \"A1\"\n    End\n"
                             "    Begin Menu A2\n      Caption = \"A2\"\n    End\n"
                             "  End\n"
                             "  Begin Menu B\n    Caption = \"B\"\n"
                             "    Begin Menu B1\n      Caption = \"B1\"\n"
                             "      Begin Menu B1a\n        Caption = \"&?\"\n      End\n"
                             "    End\n"
                             "  End\n"
                             "End\n";
    const auto d = analizzaDescrizioneMenu(testo);
    ASSERT_TRUE(d.has_value());
    QStringList pos;
    // Joining name and position in list order lets one comparison check both the numbering and the
    // order of the items.
    for (const VoceMenu& v : d->voci)
        pos << v.nome + "=" + v.posizione;
    EXPECT_EQ(pos.join(' '), "A=1 A1=1.1 A2=1.2 B=2 B1=2.1 B1a=2.1.1");
    EXPECT_EQ(d->voce("B1a")->caption, "&?");
    // The level counts menus only, not the enclosing form: A and B are at 1, B1 at 2, B1a at 3.
    EXPECT_EQ(d->voce("B1a")->livello, 3);
    EXPECT_EQ(d->voce("B1a")->genitore, "B1");
}

TEST(MenuDescrizione, MalformedDescriptionsAreRefusedWithTheLine)
{
    struct Caso {
        const char* nome;
        const char* testo;
        const char* riga;
    };
    const Caso casi[] = {
        {"unclosed", "Begin Form X\n Begin Menu A\n End\n", "non chiusi"},
        {"stray end", "Begin Form X\nEnd\nEnd\n", "riga 3"},
        {"unknown opening", "Begin Form X\n Begin Menu A\n  Apertura = \"Volante\"\n End\nEnd\n",
         "riga 3"},
        {"repeated name", "Begin Form X\n Begin Menu A\n End\n Begin Menu A\n End\nEnd\n", "riga 4"},
        {"item outside the form", "Begin Menu A\nEnd\n", "riga 1"},
        {"unknown property", "Begin Form X\n Begin Menu A\n  Colore = 3\n End\nEnd\n", "riga 3"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        EXPECT_FALSE(analizzaDescrizioneMenu(c.testo, &errore).has_value());
        EXPECT_TRUE(errore.contains(c.riga)) << errore.toStdString();
    }
}

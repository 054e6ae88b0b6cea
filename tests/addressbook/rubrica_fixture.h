#pragma once
// The address book's windows on the shared session (department AMM) and a protocol
// database of their own rows.

#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/form.h"
#include "support/sessione_fixture.h"

namespace velmo::test {

class RubricaFixture : public SessioneFixture {
protected:
    RubricaFixture()
    {
        schema = {QStringLiteral("protocollo.sql")};
        adesso = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
    }

    void SetUp() override
    {
        using namespace core;
        SessioneFixture::SetUp();
        gLog.FileLog.clear();
        gOperatore.Dipartimento = QStringLiteral("AMM");
        gOperatore.Ufficio = QStringLiteral("PERS");
        gOperatore.Abilitazioni.clear();
        gOperatore.AbilPrivacy.clear();
    }

    // Municipalities, types, correspondents of two areas, registrations naming some of
    // them, groups of two departments.
    //   1 COMUNE DI VALDORIA    main correspondent of a registration
    //   2 D'ANGELO SRL          further recipient of a registration only
    //   3 BIANCHI ANNA          free, member of the group FORNITORI
    //   4 ARCHIVIO CESSATO      ended in 2020, member of FORNITORI
    //   5 ROSSI LUIGI           not active, member of FORNITORI
    //   6 VERDI GIUSEPPE        free, type 999 of OPER9
    //   7 NERI PAOLO            type 999 of OPER6
    //   8 SENZA COMUNE SPA      municipality Z999 missing from Tab_Comuni, member of FORNITORI
    //   9 GIALLI MARIA          free, type 002
    //  10 (area 002)            member of a group of area 002
    QString righeDiProva() const override
    {
        return QStringLiteral(R"sql(
INSERT INTO Tab_Enti (Ente_Codice, Ente_ProgressivoRubrica) VALUES ('001', 0), ('002', 0);
INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES ('L000', 'VALDORIA'), ('A001', 'ROMAGNANO'), ('A002', 'ROMANO D''EZZELINO'),
    ('A003', 'ROMA'), ('B100', 'BOLOGNOLA'), ('A345', 'L''AQUILA');
INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione) VALUES ('001', 'Privato'), ('002', 'Ente pubblico'), ('003', 'Ditta'),
    ('999', 'Personale');
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio,
    Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Telefono, Tab_TipoUtenza, Tab_CodOper, Tab_Attivo,
    Tab_Cessazione, Tab_Velmo)
VALUES
    (1, '001', 'COMUNE DI VALDORIA', 'PIAZZA DEL MUNICIPIO', '1 ', 'L000', '0510001', '002', 'OPER9', 1, NULL, 'S'),
    (2, '001', 'D''ANGELO SRL', 'VIA ROMA', '4 ', 'A003', '', '003', 'OPER6', 1, NULL, 'N'),
    (3, '001', 'BIANCHI ANNA', 'VIA MAZZINI', '9 ', 'B100', '', '001', 'OPER9', 1, NULL, 'S'),
    (4, '001', 'ARCHIVIO CESSATO', 'VIA VECCHIA', '2 ', 'L000', '', '001', 'OPER9', 1, '2020-01-31 00:00:00', 'S'),
    (5, '001', 'ROSSI LUIGI', 'VIA DEL PONTE', '3 ', 'L000', '', '001', 'OPER9', 0, NULL, 'S'),
    (6, '001', 'VERDI GIUSEPPE', 'VIA DEI MILLE', '7 ', 'L000', '', '999', 'OPER9', 1, NULL, 'S'),
    (7, '001', 'NERI PAOLO', 'VIA GARIBALDI', '11 ', 'A001', '', '999', 'OPER6', 1, NULL, 'S'),
    (8, '001', 'SENZA COMUNE SPA', 'VIA PERDUTA', '5 ', 'Z999', '', '003', 'OPER9', 1, NULL, 'S'),
    (9, '001', 'GIALLI MARIA', 'VIA VERDI', '2 ', 'A002', '', '002', 'OPER9', 1, NULL, 'S'),
    (10, '002', 'ALTRA AREA SPA', 'VIA LONTANA', '1 ', 'L000', '', '001', 'OPER9', 1, NULL, 'S');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario)
    VALUES ('001', 'E', '20250000001', 1);
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale) VALUES ('001', 'U', '20250000002', 2, 'N'), ('002', 'U', '20250000002', 9, 'N');
INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Dipartimento, Tab_Raggruppamento, Tab_Identificativo, Tab_Condiviso)
VALUES ('001', 'AMM', 'FORNITORI', 3, 1), ('001', 'AMM', 'FORNITORI', 4, 1), ('001', 'AMM', 'FORNITORI', 5, 1),
    ('001', 'AMM', 'FORNITORI', 8, 1),
    ('001', 'AMM', 'ENTI', 1, 0),
    ('001', 'SAN', 'PREVENZIONE', 2, 0),
    ('002', 'AMM', 'FORESTIERI', 9, 0);
)sql");
    }

    QString rubrica(int id, const QString& colonna, const QString& ente = QStringLiteral("001")) const
    {
        return querySql(db, QStringLiteral("SELECT %1 FROM Tab_Rubrica WHERE Tab_EnteRubrica = '%3' AND "
                                                   "Tab_Identificativo = %2")
                                        .arg(colonna)
                                        .arg(id)
                                        .arg(ente));
    }
    // The members of a group, by identifier, "|"-joined in order.
    QString membri(const QString& gruppo, const QString& dipartimento = QStringLiteral("AMM")) const
    {
        return querySql(db, QStringLiteral("SELECT ifnull(group_concat(Tab_Identificativo, '|'), '') FROM (SELECT "
                                                   "Tab_Identificativo FROM Tab_RubricaGruppi WHERE Tab_Ente = '001' "
                                                   "AND Tab_Dipartimento = '%2' AND Tab_Raggruppamento = '%1' "
                                                   "ORDER BY Tab_Identificativo)")
                                        .arg(gruppo, dipartimento));
    }

    // The database's path under the name these tests give it.
    const QString& protocollo = db;

    // Rows of a list view: text and sub-items joined by "|".
    static QStringList righe(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i) {
            const ui::ListItem* it = l.listItems().item(i);
            QStringList campi{it->text()};
            for (int k = 1; k < l.columnHeaders().count(); ++k)
                campi << it->subItem(k);
            out << campi.join(u'|');
        }
        return out;
    }
    static QStringList testi(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i)
            out << l.listItems().item(i)->text();
        return out;
    }
    static void seleziona(ui::ListView& l, const QString& testo)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo)
                l.setSelectedItem(l.listItems().item(i));
    }
    static void spunta(ui::ListView& l, const QStringList& quali)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (quali.contains(l.listItems().item(i)->text()))
                l.listItems().item(i)->setChecked(true);
    }
};

} // namespace velmo::test

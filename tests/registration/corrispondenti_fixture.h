#pragma once
// The correspondents' forms on the shared session and a protocol database of their own
// rows, with a protocol server that answers codes 1 and 14 with their layouts (and can be
// told to fail).

#include "platform/ui/forms/form.h"
#include "support/sessione_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmo::test {

// The protocol server as the forms speak to it: code 1 hands out the next identifier of
// the area's address book, code 14 replaces the further recipients of a registration.
// The identifier of code 1 comes in element 1, right after the status. Every call is recorded; `risposta` replaces the answer of a code when set.
class ServerProtocolloFinto {
public:
    struct Chiamata {
        int codice;
        Variant parametri;
    };

    ServerProtocolloFinto(const QString& progId, const QString& database)
        : progId_(progId), database_(database),
          registrazione_(progId, [this]() -> automation::ObjectPtr {
              ++creati;
              auto o = std::make_shared<automation::FunctionObject>(
                  [this](const Variant& codice, Variant& parametri) { return elabora(codice.toInt32(), parametri); });
              o->setProperty(QStringLiteral("Errore"), errore);
              return o;
          })
    {
    }

    std::function<Variant(int codice, const Variant& parametri)> risposta;
    Variant errore = Variant::lng(0);
    std::vector<Chiamata> chiamate;
    int creati = 0;

    const QString& progId() const { return progId_; }

private:
    Variant elabora(int codice, const Variant& parametri)
    {
        chiamate.push_back({codice, parametri});
        if (risposta)
            return risposta(codice, parametri);
        if (codice == 1) {
            const QString ente = parametri.at(1).text();
            const int prossimo = querySql(database_, QStringLiteral("SELECT COALESCE(MAX(Tab_Identificativo), 0) + 1 "
                                                                    "FROM Tab_Rubrica WHERE Tab_EnteRubrica = '%1'")
                                                         .arg(ente))
                                     .toInt();
            return Variant::list({Variant::lng(0), Variant::lng(prossimo)});
        }
        if (codice == 14) {
            const QString chiave = QStringLiteral("Tab_Ente = '%1' AND Tab_TipoProtocollo = '%2' AND "
                                                  "Tab_NumeroProtocollo = '%3'")
                                       .arg(parametri.at(0).text(), parametri.at(1).text(), parametri.at(2).text());
            QString sql = QStringLiteral("DELETE FROM Tab_ProtocolloDestinatari WHERE Tab_principale = 'N' AND ") + chiave + u';';
            const Variant& elenco = parametri.at(4);
            for (int i = elenco.lbound(); i <= elenco.ubound(); ++i)
                sql += QStringLiteral("INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, "
                                      "Tab_NumeroProtocollo, Tab_MittDest, Tab_principale, Tab_CodOper, Tab_DatOper) "
                                      "VALUES ('%1', '%2', '%3', %4, 'N', '%5', '2025-03-15 00:00:00');")
                           .arg(parametri.at(0).text(), parametri.at(1).text(), parametri.at(2).text(),
                                elenco.at(i).text(), parametri.at(3).text());
            execSql(database_, sql);
            return Variant::list({Variant::lng(0), QString()});
        }
        return Variant::list({Variant::lng(99), QStringLiteral("codice non gestito")});
    }

    QString progId_;
    QString database_;
    automation::ScopedFactory registrazione_;
};

class CorrispondentiFixture : public SessioneFixture {
protected:
    CorrispondentiFixture()
    {
        schema = {QStringLiteral("protocollo.sql")};
        adesso = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
    }

    void SetUp() override
    {
        using namespace core;
        SessioneFixture::SetUp();
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D15"));
        gOperatore.Dipartimento = QStringLiteral("AMM");
        gOperatore.Ufficio = QStringLiteral("PERS");
        gOperatore.Abilitazioni.clear();
        gOperatore.AbilPrivacy.clear();
        gParametri.CodiceDIP = QStringLiteral("PROT");
        gSrvProtocollo.ProgID = server.progId();
    }

    // Municipalities, user types, operators of two departments and a few correspondents.
    QString righeDiProva() const override
    {
        return QStringLiteral(R"sql(
INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES ('L000', 'VALDORIA'), ('A001', 'ROMAGNANO'), ('A002', 'ROMANO D''EZZELINO'),
    ('A003', 'ROMA'), ('B100', 'BOLOGNOLA');
INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione) VALUES ('002', 'Ente pubblico'), ('001', 'Privato');
INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Dipartimento, Op_Ente)
    VALUES ('OPER9', 'Neri', 'AMM', '001'), ('OPER6', 'Gialli', 'SAN', '001');
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio,
    Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_CodOper, Tab_Attivo, Tab_Cessazione)
VALUES
    (1, '001', 'COMUNE DI VALDORIA', 'PIAZZA DEL MUNICIPIO', '1 ', 'L000', 'OPER9', 1, NULL),
    (2, '001', 'D''ANGELO SRL', 'VIA ROMA', '4 ', 'A003', 'OPER6', 1, NULL),
    (3, '001', 'BIANCHI ANNA', 'VIA MAZZINI', '9 ', 'B100', 'OPER9', 1, NULL),
    (4, '001', 'ARCHIVIO CESSATO', 'VIA VECCHIA', '2 ', 'L000', 'OPER9', 1, '2020-01-01 00:00:00'),
    (5, '001', 'ROSSI LUIGI NON ATTIVO', 'VIA DEL PONTE', '3 ', 'L000', 'OPER9', 0, NULL),
    (6, '001', 'VERDI GIUSEPPE', 'VIA DEI MILLE', '7 ', 'L000', 'OPER9', 1, NULL),
    (7, '002', 'ALTRA AREA SPA', 'VIA LONTANA', '1 ', 'L000', 'OPER9', 1, NULL);
)sql");
    }

    // A field of the address book written by the test, as text ("" when there is no row).
    QString rubrica(int id, const QString& colonna) const
    {
        return querySql(db, QStringLiteral("SELECT %1 FROM Tab_Rubrica WHERE Tab_EnteRubrica = '001' AND "
                                                   "Tab_Identificativo = %2")
                                        .arg(colonna)
                                        .arg(id));
    }

    // The database's path under the name these tests give it.
    const QString& protocollo = db;

    ServerProtocolloFinto server{QStringLiteral("Prova.Protocollo"), dir.file(QStringLiteral("protocollo.db"))};
};

// A caller form with the controls the quick entry writes back into.
class FormChiamanteProva : public ui::Form {
public:
    FormChiamanteProva(const QString& nome, const QStringList& caselle, const QStringList& etichette)
        : ui::Form(nome)
    {
        for (const QString& c : caselle)
            (new QLineEdit(this))->setObjectName(c);
        for (const QString& e : etichette)
            (new QLabel(this))->setObjectName(e);
    }
    QString testo(const QString& nome) const
    {
        if (auto* c = findChild<QLineEdit*>(nome))
            return c->text();
        if (auto* e = findChild<QLabel*>(nome))
            return e->text();
        return QStringLiteral("<assente>");
    }
};

} // namespace velmo::test

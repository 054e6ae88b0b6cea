#pragma once
// Iter requests of the protocol server as the windows build them, and the iter of a
// registration read back through the engine (a file or the PostgreSQL server alike).

#include "protocollo_fixture.h"

#include "platform/jet/jet.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace velmo::test {

template <class Base>
class IterFixture : public Base {
protected:
    // The recipients array of the transmission form: rows of "I", office, component and
    // type, one empty row at the end.
    static Variant destinatari(std::initializer_list<std::array<const char*, 3>> righe)
    {
        const int n = static_cast<int>(righe.size());
        Variant d = Variant::array2(0, n, 0, 3);
        int i = 0;
        for (const auto& r : righe) {
            d(i, 0) = QStringLiteral("I");
            d(i, 1) = QString::fromLatin1(r[0]);
            d(i, 2) = QString::fromLatin1(r[1]);
            d(i, 3) = QString::fromLatin1(r[2]);
            ++i;
        }
        return d;
    }

    // Code 11 from the protocol office.
    Variant trasmetti(const QString& numero, const QString& movimento, const Variant& dest,
                      const QString& tipo = QStringLiteral("E"))
    {
        return this->elabora(11, Variant::list({QStringLiteral("001"), tipo, numero, QStringLiteral("OPER9"),
                                                QStringLiteral("UPROT"), movimento, QStringLiteral("  per competenza  "),
                                                QStringLiteral("PROT"), dest, QStringLiteral("SI")}));
    }

    // The closing movement of the closing forms (sixteen rows) and its request.
    static Variant chiusura(const QString& tipo, const QString& numero, const QString& movimento, const QString& testo,
                            const QString& correzione = {})
    {
        Variant c = Variant::array2(0, 15, 0, 1);
        const std::pair<const char*, Variant> righe[] = {
            {"Tab_Ente", QStringLiteral("001")},
            {"Tab_TipoProtocollo", tipo},
            {"Tab_NumeroProtocollo", numero},
            {"Tab_DataSerialeMov", movimento},
            {"Tab_TipoMovimento", Variant::integer(5)},
            {"Tab_Ufficio", QStringLiteral("UPROT")},
            {"Tab_CodiceOpe", QStringLiteral("OPER9")},
            {"Tab_Annotazioni", testo},
            {"Tab_InCarico", QStringLiteral("N")},
            {"Tab_RiferimentoInterno", QString()},
            {"Tab_TipoRif_Interno", QStringLiteral(" ")},
            {"Tab_DataEvasione", Variant::null()},
            {"Tab_ProtoEvasione", QString()},
            {"Tab_DataChiusuraProcedimento", QStringLiteral("12/11/2026")},
            {"Tab_CodOper", QStringLiteral("OPER9")},
            {"Tab_DatOper", QStringLiteral("12/12/2026")},
        };
        for (int i = 0; i < 16; ++i) {
            c(i, 0) = QString::fromLatin1(righe[i].first);
            c(i, 1) = righe[i].second;
        }
        if (correzione.isNull())
            return Variant::list({c, QStringLiteral("20261212100000")});
        return Variant::list({c, QString(), correzione});
    }

    // A rows table (rows first) of one filled row and `vuote` empty rows after it, as the
    // windows send them.
    static Variant unaRiga(std::initializer_list<Variant> valori, int vuote = 1)
    {
        Variant r = Variant::array2(0, vuote, 0, static_cast<int>(valori.size()) - 1);
        int i = 0;
        for (const Variant& v : valori)
            r(0, i++) = v;
        return r;
    }

    // The rows of a query through the engine on the register of the set "PROTOCOLLO", each
    // row's fields joined with "|".
    QStringList righeIter(const QString& sql)
    {
        auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("verifica"), {}, {});
        jet::DatabasePtr db = ws->openDatabase(core::TabellaSet(0, 1).text(), false, true);
        auto rs = db->openRecordset(sql, jet::RecordsetType::Snapshot);
        QStringList out;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList campi;
            for (int i = 0; i < rs->fieldCount(); ++i)
                campi << rs->fields(i).value().text();
            out << campi.join(u'|');
        }
        rs->close();
        db->close();
        ws->close();
        return out;
    }

    // An action statement through the engine on the same register.
    void eseguiIter(const QString& sql)
    {
        auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("prova"), {}, {});
        ws->openDatabase(core::TabellaSet(0, 1).text())->execute(sql, jet::option::FailOnError);
        ws->close();
    }

    // Movements of registrations made in one second of the server's clock: each keeps its
    // rows, after the movements before it, and a movement of another registration in the
    // same second keeps that second.
    void movimentiNelloStessoSecondo()
    {
        eseguiIter(QStringLiteral("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) "
                                  "VALUES ('001', 'AMM', 'U01', 'Ragioneria')"));
        const QDateTime ora(QDate(2026, 12, 12), QTime(10, 0, 0));
        clock::pin(ora);
        const auto chiave = [&](int secondi) { return ora.addSecs(secondi).toString(QStringLiteral("yyyyMMddHHmmss")); };

        // Actions of clerks, each on the first or the second registration of a case; `secondo`
        // is where the key the window sends stands from the server's clock (the window read
        // the server's second, or the workstation's own for a closing).
        enum class Atto { Trasmetti, PrendiInCarico, Riprendi, Assegna, Notifica, Chiudi };
        struct Passo {
            Atto atto;
            int secondo = 0;
            int quale = 0;
        };
        struct Caso {
            const char* nome;
            std::vector<Passo> passi;
            QStringList iter;        // "type@second" of the first registration, by key
            QStringList altro = {};  // and of the second
        };
        const Caso casi[] = {
            {"presa in carico e trasmissione", {{Atto::Trasmetti, -60}, {Atto::PrendiInCarico}, {Atto::Trasmetti}},
             {"2@-60", "3@0", "2@1"}},
            {"trasmissione e chiusura", {{Atto::Trasmetti}, {Atto::Chiudi}}, {"2@0", "5@1"}},
            {"due trasmissioni", {{Atto::Trasmetti}, {Atto::Trasmetti}}, {"2@0", "2@1"}},
            {"presa in carico, trasmissione, chiusura",
             {{Atto::Trasmetti, -60}, {Atto::PrendiInCarico}, {Atto::Trasmetti}, {Atto::Chiudi}},
             {"2@-60", "3@0", "2@1", "5@2"}},
            {"trasmissione e assegnazione", {{Atto::Trasmetti}, {Atto::Assegna}}, {"2@0", "4@1"}},
            {"presa in carico e notifica", {{Atto::Trasmetti, -60}, {Atto::PrendiInCarico}, {Atto::Notifica}},
             {"2@-60", "3@0", "7@1"}},
            {"trasmissione e ripresa", {{Atto::Trasmetti}, {Atto::Riprendi}}, {"2@0", "3@1"}},
            // The assignment loaded in its window is rewritten under its own key.
            {"assegnazione riscritta", {{Atto::Assegna}, {Atto::Assegna}}, {"4@0"}},
            // A closing from a workstation whose clock is behind still comes last.
            {"chiusura con l'orologio indietro", {{Atto::Trasmetti}, {Atto::Chiudi, -30}}, {"2@0", "5@1"}},
            // A free second of the server's clock stays the key, whatever was keyed after it.
            {"chiusura con l'orologio avanti", {{Atto::Chiudi, 5}, {Atto::Trasmetti}}, {"2@0", "5@5"}},
            {"due registrazioni",
             {{Atto::Trasmetti, -60}, {Atto::Trasmetti, -60, 1}, {Atto::PrendiInCarico}, {Atto::PrendiInCarico, 0, 1},
              {Atto::Trasmetti}, {Atto::Trasmetti, 0, 1}},
             {"2@-60", "3@0", "2@1"},
             {"2@-60", "3@0", "2@1"}},
            {"un secondo per registrazione", {{Atto::Trasmetti}, {Atto::Trasmetti, 0, 1}, {Atto::Chiudi, 0, 1}},
             {"2@0"},
             {"2@0", "5@1"}},
        };
        // Each case on its own: a refused step ends its case only.
        const auto esegui = [&](const Caso& c) {
            const QString numeri[] = {this->registra(QStringLiteral("E")), this->registra(QStringLiteral("E"))};
            for (const Passo& p : c.passi) {
                const QString& numero = numeri[p.quale];
                const QString k = chiave(p.secondo);
                Variant r;
                switch (p.atto) {
                case Atto::Trasmetti:
                    r = trasmetti(numero, k, destinatari({{"U01", "0", "1"}}));
                    break;
                case Atto::PrendiInCarico: {
                    // The delivery to the accounts office, taken by its department.
                    const QStringList consegna = righeIter(
                        QStringLiteral("SELECT Tab_progressivo FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '%1' "
                                       "AND Tab_UfficioDestinatario = 'U01' ORDER BY Tab_DataSerialeMov")
                            .arg(numero));
                    ASSERT_FALSE(consegna.isEmpty());
                    r = this->elabora(16, Variant::list({QStringLiteral("001"), QStringLiteral("AMM"), QStringLiteral("2026"),
                                                         unaRiga({QStringLiteral("001"), QStringLiteral("E"), numero,
                                                                  QStringLiteral("U01"), QStringLiteral("OPER7"), QString(),
                                                                  consegna.first(), QString()}),
                                                         Variant()}));
                    break;
                }
                case Atto::Riprendi:
                    r = this->elabora(50, Variant::list({QStringLiteral("001"), QStringLiteral("PROT"), QStringLiteral("2026"),
                                                         unaRiga({QStringLiteral("001"), QStringLiteral("E"), numero,
                                                                  QStringLiteral("UPROT"), QStringLiteral("OPER9"), QString(),
                                                                  chiave(0), QString()}),
                                                         Variant()}));
                    break;
                case Atto::Assegna:
                    r = this->elabora(21, Variant::list({QStringLiteral("001"), QStringLiteral("E"), numero,
                                                         QStringLiteral("OPER9"), QStringLiteral("UPROT"), k,
                                                         QStringLiteral("entro il mese"), QStringLiteral("PROT"),
                                                         unaRiga({QStringLiteral("I"), QStringLiteral("U01"),
                                                                  QStringLiteral("0"), QStringLiteral("S"),
                                                                  QStringLiteral("1"), QStringLiteral("12/12/2026")}),
                                                         QStringLiteral("31/12/2026"), QStringLiteral("SI")}));
                    break;
                case Atto::Notifica:
                    r = this->elabora(53, Variant::list({QStringLiteral("001"), QStringLiteral("E"), numero,
                                                         QStringLiteral("OPER7"), QStringLiteral("U01"), k, QString(),
                                                         QStringLiteral("AMM"),
                                                         unaRiga({QStringLiteral("I"), QStringLiteral("U01"),
                                                                  QStringLiteral("0"), QStringLiteral("3"), QString(),
                                                                  QStringLiteral("12/12/2026 10:00:00"),
                                                                  QStringLiteral("rag@ente.it")},
                                                                 0),
                                                         Variant(), Variant()}));
                    break;
                case Atto::Chiudi:
                    r = this->elabora(304, chiusura(QStringLiteral("E"), numero, k, QStringLiteral("evasa")));
                    break;
                }
                ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
            }
            for (int q = 0; q < 2; ++q) {
                QStringList iter;
                for (const QString& riga :
                     righeIter(QStringLiteral("SELECT Tab_TipoMovimento, Tab_DataSerialeMov FROM Tab_Iter_Documento "
                                              "WHERE Tab_NumeroProtocollo = '%1' ORDER BY Tab_DataSerialeMov")
                                   .arg(numeri[q]))) {
                    const QDateTime quando = QDateTime::fromString(riga.section(u'|', 1), QStringLiteral("yyyyMMddHHmmss"));
                    iter << riga.section(u'|', 0, 0) + QLatin1Char('@') + QString::number(ora.secsTo(quando));
                }
                EXPECT_EQ(iter, q == 0 ? c.iter : c.altro) << "registrazione " << q;
                // Recipients and deliveries belong to a movement of the registration.
                for (const char* tabella : {"Tab_Iter_Destinatari", "Tab_Iter_Trasmissioni"})
                    EXPECT_EQ(righeIter(QStringLiteral("SELECT Tab_DataSerialeMov FROM %1 AS x WHERE Tab_NumeroProtocollo = '%2' "
                                                       "AND NOT EXISTS (SELECT * FROM Tab_Iter_Documento AS m WHERE "
                                                       "m.Tab_NumeroProtocollo = x.Tab_NumeroProtocollo AND "
                                                       "m.Tab_DataSerialeMov = x.Tab_DataSerialeMov)")
                                                .arg(QLatin1String(tabella), numeri[q])),
                              QStringList())
                        << tabella;
            }
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            esegui(c);
        }
    }
};

} // namespace velmo::test

#pragma once
// The former bodies' archive windows' tests: on top of the documents fixture (program
// folder, central register, generic data and image servers, PDF printer) a former body's
// archive database beside the program, the archive server stand-in mapping the set
// "PROTONM" to it, and an operator whose suffix is "nm". A fake archive server can take
// the stand-in's place to give any reply.

#include "documents/documenti_fixture.h"

#include "history/archiviostorico.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "servers/storico/serverstorico.h"

namespace velmo::test {

class StoricoFixture : public DocumentiFixture {
protected:
    static constexpr const char* RigheArchivio = R"sql(
INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Nome, Op_Cognome, Op_Ente, Op_Dipartimento,
    Op_CodiceUfficio, Op_Livello, Op_Abilitazioni, Op_Funzioni, Op_AbilPrivacy, Op_Attivo, Op_Sup, OP_CF)
VALUES ('OPER7', 'Marco', 'Conti', '017', 'AMM', 'RAG', 7, 2, '-6.4-', 'N', 'S', 'NM', 'CF7'),
       ('OPER8', 'Laura', 'Ferri', '017', 'AMM', 'PERS', 8, 0, '', 'S', 'S', NULL, 'CF8'),
       ('OPERX', 'Carlo', 'Neri', '017', 'AMM', 'RAG', 6, 0, '', 'N', 'N', 'NM', 'CFX');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto, Tab_SoggPrivacy, Tab_CodiceOpeReg)
VALUES ('001', 'E', '20030000003', 'Fornitura di materiale sanitario', 'N', 'OPER8'),
       ('001', 'E', '20030000004', 'Ricorso al tribunale', 'S', 'OPER8'),
       ('001', 'U', '20030000005', 'Nota del protocollista', 'S', 'OPER7'),
       ('001', 'E', '20030000006', 'Richiesta di accesso', 's', 'OPER8'),
       ('001', 'E', '20030000007', 'Esposto anonimo', 'S', NULL);
)sql";

    void SetUp() override
    {
        DocumentiFixture::SetUp();
        archivio = work.path() + QStringLiteral("programma/archivionm.db");
        createDatabase(archivio, {QStringLiteral("protocollo.sql")}, QString::fromUtf8(RigheArchivio));
        writeFile(work.path() + QStringLiteral("programma/SvrVEL30Sto.ini"),
                  "' Archives of the former bodies\r\n    PROTONM=archivionm.db\r\n");
        servers::registraServerStorico();
        archivioAtteso = readFile(archivio);
        core::gOperatore.Sup = QStringLiteral("nm");
        tiff5 = tiffDiProva(work.path(), 5);
        ASSERT_FALSE(tiff5.isEmpty());
    }

    void TearDown() override
    {
        // The windows only read the archive: its file is the same, byte for byte.
        EXPECT_EQ(readFile(archivio), archivioAtteso) << "the former body's archive changed";
        automation::unregisterFactory(history::ProgIdArchivioStorico);
        DocumentiFixture::TearDown();
    }

    // An image row straight into the archive.
    void immagineStorica(const QString& numero, const QByteArray& dati, const QString& compresso = QStringLiteral("0"),
                         const QString& tipo = QStringLiteral("D"))
    {
        scriviArchivio(QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, "
                                      "Immagine, Compresso) VALUES ('001', '%1', 'E', '%2', X'%3', %4)")
                           .arg(tipo, numero, QString::fromLatin1(dati.toHex()), compresso));
    }
    // A change of the archive by the test itself; what the windows do to it is checked.
    void scriviArchivio(const QString& sql)
    {
        execSql(archivio, sql);
        archivioAtteso = readFile(archivio);
    }

public:
    // Every call goes to `risposta` instead of the stand-in; the codes and parameters
    // received are kept in `chiamate`.
    void serverFinto(std::function<Variant(int codice, const Variant& parametri)> risposta)
    {
        automation::registerFactory(history::ProgIdArchivioStorico, [this, risposta] {
            return std::make_shared<automation::FunctionObject>([this, risposta](const Variant& c, Variant& p) {
                chiamate.emplace_back(c.toInt32(), p);
                return risposta(c.toInt32(), p);
            });
        });
    }

protected:
    // A reply of the archive server: (status, element 1, element 2, element 3).
    static Variant risposta(const Variant& stato, const Variant& e1 = {}, const Variant& e2 = {}, const Variant& e3 = {})
    {
        Variant r = Variant::array1(0, 3);
        r(0) = stato;
        r(1) = e1;
        r(2) = e2;
        r(3) = e3;
        return r;
    }

    // Rows (field, row) of one row holding `campi`.
    static Variant unaRiga(const QList<Variant>& campi)
    {
        Variant r = Variant::array2(0, static_cast<int>(campi.size()) - 1, 0, 0);
        for (int i = 0; i < campi.size(); ++i)
            r(i, 0) = campi.at(i);
        return r;
    }

    QString stagedStorico(const QString& numero) const
    {
        return tempOle() + QStringLiteral("storico/001") + numero + QStringLiteral(".tif");
    }

    QString archivio;
    QByteArray archivioAtteso; // the archive's bytes after the test's own last change
    QByteArray tiff5;
    std::vector<std::pair<int, Variant>> chiamate;
};

} // namespace velmo::test

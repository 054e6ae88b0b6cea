#pragma once
// The in-tray's tests: the registration tests' database (schema and demo organisation,
// clock pinned on 10 June 2025), the generic data server, the workflow forms registered
// and the protocol server stand-in behind a recorder of every request, whose reply a
// test may replace. Further deliveries beside the demo ones:
//   20250020870 E private: an assignment to Rossi Mario (OPER6) of the protocol office;
//   20250020871 E cancelled: an assignment to the protocol office;
//   20250020872 U privacy flag missing: an assignment to the protocol office made at the
//               last second of today, of a kind that is neither 1 nor 2;
//   20250020873 E: an assignment made at the first second of the default period to the
//               protocol office and to the personnel office;
//   20250020874 E: an assignment to the protocol office one second before the period.

#include "registration/protocollo_fixture.h"

#include "servers/protocollo/serverprotocollo.h"
#include "workflow/frmincarico.h"
#include "workflow/registrazioni.h"

#include <functional>

namespace velmo::test {

class IncaricoFixture : public ProtocolloFixture {
protected:
    static constexpr const char* Consegne = R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto,
    Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) VALUES
    ('001', 'E', '20250020870', '2025-05-30 00:00:00', 'ESPOSTO SU UN DIPENDENTE', 3, 'A', 'S'),
    ('001', 'E', '20250020871', '2025-05-30 00:00:00', 'DOCUMENTO ANNULLATO', 1, 'C', 'N'),
    ('001', 'U', '20250020872', '2025-05-31 00:00:00', 'PARERE SULLA CONVENZIONE', 20, 'A', NULL),
    ('001', 'E', '20250020873', '2025-05-31 00:00:00', 'RICHIESTA DI FERIE', 21, 'A', 'N'),
    ('001', 'E', '20250020874', '2025-05-31 00:00:00', 'FUORI PERIODO', 21, 'A', 'N');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, Tab_InCarico, Tab_DataEvasione) VALUES
    ('001', 'E', '20250020870', '20250601080000', 4, 'RAG', 'OPER7', 'Riservato', 'N', NULL),
    ('001', 'E', '20250020871', '20250605120000', 4, 'RAG', 'OPER7', '', 'N', NULL),
    ('001', 'U', '20250020872', '20250610235959', 4, 'PERS', 'OPER8', 'Entro il mese', 'N', '2025-06-30 00:00:00'),
    ('001', 'E', '20250020873', '20250511000000', 4, 'RAG', 'OPER7', NULL, 'N', NULL),
    ('001', 'E', '20250020874', '20250510235959', 4, 'RAG', 'OPER7', '', 'N', NULL);
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione) VALUES
    ('001', 'E', '20250020870', '20250601080000', 'UPROT', 2, 1, '2025-06-01 00:00:00'),
    ('001', 'E', '20250020871', '20250605120000', 'UPROT', 0, 1, '2025-06-05 00:00:00'),
    ('001', 'U', '20250020872', '20250610235959', 'UPROT', 0, 3, '2025-06-10 00:00:00'),
    ('001', 'E', '20250020873', '20250511000000', 'UPROT', 0, 1, '2025-05-11 00:00:00'),
    ('001', 'E', '20250020873', '20250511000000', 'PERS', 0, 2, '2025-05-11 00:00:00'),
    ('001', 'E', '20250020874', '20250510235959', 'UPROT', 0, 1, '2025-05-10 00:00:00');
INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) VALUES
    (10, '001', 'E', '20250020870', '20250601080000', 'UPROT', 2),
    (11, '001', 'E', '20250020871', '20250605120000', 'UPROT', 0),
    (12, '001', 'U', '20250020872', '20250610235959', 'UPROT', 0),
    (13, '001', 'E', '20250020873', '20250511000000', 'UPROT', 0),
    (14, '001', 'E', '20250020873', '20250511000000', 'PERS', 0),
    (15, '001', 'E', '20250020874', '20250510235959', 'UPROT', 0);
)sql";

    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        esegui(QString::fromUtf8(Consegne));
        workflow::registraFormWorkflow();
        core::gSrvProtocollo.ProgID = progIdProtocollo;
        core::gSrvProtocollo.Oggetto.reset();
        core::gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
    }
    void TearDown() override
    {
        core::gSrvProtocollo = {};
        core::gLog.FileLog.clear();
        servers::protocollo::chiudiArchivio();
        ProtocolloFixture::TearDown();
    }

    // The operator of the demo with that code (level, office, department, privacy right).
    static void operatore(const QString& codice, const QString& abilPrivacy = QStringLiteral("S"))
    {
        struct Dati {
            const char* codice;
            int livello;
            const char* dip;
            const char* uff;
        };
        static const Dati dati[] = {{"OPER6", 6, "PROT", "UPROT"},
                                    {"OPER7", 7, "AMM", "RAG"},
                                    {"OPER8", 8, "AMM", "PERS"},
                                    {"OPER9", 9, "PROT", "UPROT"}};
        for (const Dati& d : dati) {
            if (codice == QLatin1String(d.codice)) {
                core::gOperatore.Codice = codice;
                core::gOperatore.Livello = static_cast<int16_t>(d.livello);
                core::gOperatore.Dipartimento = QString::fromLatin1(d.dip);
                core::gOperatore.Ufficio = QString::fromLatin1(d.uff);
            }
        }
        core::gOperatore.AbilPrivacy = abilPrivacy;
    }

    // The in-tray as the desk opens it: loaded and activated once.
    workflow::FrmInCarico& apriInCarico()
    {
        auto* f = dynamic_cast<workflow::FrmInCarico*>(host.openChild(workflow::NomeFrmInCarico));
        if (!f)
            throw std::runtime_error("FrmInCarico not opened");
        return *f;
    }

    // The numbers of the list's lines, in order.
    static QStringList numeri(const workflow::FrmInCarico& f)
    {
        QStringList out;
        for (int i = 0; i < f.lswArrivo->listItems().count(); ++i)
            out << f.lswArrivo->listItems().item(i + 1)->subItem(1);
        return out;
    }
    // The position (from 1) of the line of a number (and progressive), 0 when none.
    static int linea(const workflow::FrmInCarico& f, const QString& numero, const QString& progr = {})
    {
        for (int i = 1; i <= f.lswArrivo->listItems().count(); ++i) {
            const ui::ListItem* it = f.lswArrivo->listItems().item(i);
            if (it->subItem(1) == numero && (progr.isEmpty() || it->subItem(9) == progr))
                return i;
        }
        return 0;
    }
    static void spunta(workflow::FrmInCarico& f, const QString& numero, const QString& progr = {})
    {
        const int i = linea(f, numero, progr);
        if (i == 0)
            throw std::runtime_error("line not found");
        f.lswArrivo->listItems().item(i)->setChecked(true);
    }

    QStringList messaggi() const { return scriptedUi().messageTexts(); }

    const QString progIdProtocollo = QStringLiteral("Test.ProtocolloIncarico");
    struct Richiesta {
        int codice = 0;
        Variant parametri;
    };
    std::shared_ptr<std::vector<Richiesta>> richieste = std::make_shared<std::vector<Richiesta>>();
    std::shared_ptr<std::function<Variant()>> sostituta = std::make_shared<std::function<Variant()>>();
    automation::ScopedFactory serverProtocollo{progIdProtocollo, [r = richieste, s = sostituta] {
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        return std::make_shared<automation::FunctionObject>([r, s, reale](const Variant& codice, Variant& parametri) {
            r->push_back({codice.toInt32(), parametri});
            if (*s)
                return (*s)();
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test

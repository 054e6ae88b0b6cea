/*
 * Answers two kinds of read on archive databases chosen by set name, through an automation object.
 * Registration installs a factory; each object it creates gets a map of sets and paths from the
 * settings file. A request goes through call, which finds the path, has the archive prepared and
 * passes the statement to the plain read or the image read. Both read through the same database
 * manager, and their failures come back as a status and a message instead of an exception.
 */
#include "servers/storico/serverstorico.h"

#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "historyserver/archivi.h"
#include "historyserver/impostazioni.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/system/system.h"
#include "servers/comune/condizione.h"
#include "servers/comune/pianotabella.h"
#include "servers/immagini/istruzioneblob.h"
#include "servers/letture/letture.h"

#include <QDir>

namespace velmo::servers {

namespace storico {

namespace serverstorico_impl {

constexpr int SetInesistente = 3024; // the engine's "file not found"
const QString Modulo = QStringLiteral("SvrVEL30Sto");

class ServerStorico : public automation::Object {
public:
    // The manager's hooks are evaluated when it calls them, so a change of gAttesaBlocco takes
    // effect on a living object: 45 gives 45, while 0 or less gives 30. The workspace hook
    // captures this, so the object must stay at its address while the manager lives.
    explicit ServerStorico(std::map<QString, QString> set)
        : set_(std::move(set))
        , workspace_(jet::Engine::instance().createWorkspace(Modulo, QString(), QString()))
        , gestore_({
              .attesa = [] { return core::gAttesaBlocco > 0 ? static_cast<int>(core::gAttesaBlocco) : 30; },
              .traccia = [](const QString& riga) { core::TracciaErrore(core::TestoEsterno(riga), QString(), Modulo); },
              .workspace = [this] { return workspace_; },
              .adesso = {},
              .passoAttesa = {},
          })
    {
    }

protected:
    Variant call(const Variant& code, Variant& params) override
    {
        int numero = 0;
        try {
            // A code that cannot be converted to a number is answered like an unknown one, not as
            // a failed read.
            numero = code.toInt32();
        } catch (const RuntimeError&) {
            return rispostaNonGestita(code);
        }
        // Unknown codes leave here, before the parameters are read, so below this point "not
        // LeggiStorico" can be taken to mean LeggiBlob.
        if (numero != LeggiStorico && numero != LeggiBlob)
            return rispostaNonGestita(code);
        try {
            // The two codes carry the set and the statement in opposite places.
            const QString nomeSet = parametro(params, numero == LeggiStorico ? 1 : 0);
            const QString istruzione = parametro(params, numero == LeggiStorico ? 0 : 1);
            // The requested name is trimmed and put in upper case, so " protonm " finds PROTONM. A
            // set mapped to an empty path is answered as if it were not mapped.
            const auto it = set_.find(nomeSet.trimmed().toUpper());
            if (it == set_.end() || it->second.trimmed().isEmpty())
                return risposta(SetInesistente, QStringLiteral("ATTENZIONE ! ") + nomeSet
                                                    + QStringLiteral(" Inesistente tra i SET di dichiarazione Database"));
            // The archive must be ready before either read; if it is not, the code and message of
            // the opening are the answer and the statement is not run.
            const core::EsitoDB apertura = archivi_.prepara(it->second);
            if (!apertura.Esito)
                return risposta(apertura.CodErrore, apertura.MsgErrore);
            return numero == LeggiStorico ? leggi(it->second, istruzione) : leggiImmagine(it->second, istruzione);
        } catch (const RuntimeError& e) {
            return risposta(e.number(), e.description());
        }
    }

private:
    // CaricaDati gives the status in 0, the message in 1 and the rows in 2. No matching row is a
    // normal result here: status 0 with an empty value, unlike the image read, which reports it as
    // a status of its own.
    Variant leggi(const QString& percorso, const QString& istruzione)
    {
        const Variant r = Lettore(gestore_).CaricaDati(percorso, istruzione);
        const int stato = static_cast<int>(r.at(0).number());
        if (stato == NessunaRiga)
            return risposta(0, Variant());
        if (stato != 0)
            return risposta(stato, r.at(1));
        return risposta(0, r.at(2));
    }

    Variant leggiImmagine(const QString& percorso, const QString& istruzione)
    {
        QString motivo;
        const auto lettura = immagini::analizzaLettura(istruzione, &motivo);
        // The statement must parse and name exactly this table. The message shows the table found
        // or, when parsing failed, the reason.
        if (!lettura || lettura->tabella != u"Tab_Immagini")
            return risposta(CondizioneErrata, QStringLiteral("Istruzione di lettura non ammessa (")
                                                  + (lettura ? lettura->tabella : motivo) + u')');
        // The client's text is not run as it came: the query is rebuilt from the parsed columns
        // and filter, with the table name fixed here.
        const Variant r = Lettore(gestore_).CaricaDati(
            percorso, QStringLiteral("SELECT ") + lettura->colonne.join(QStringLiteral(", "))
                          + QStringLiteral(" FROM Tab_Immagini WHERE ") + scriviCondizione(lettura->filtro));
        const int stato = static_cast<int>(r.at(0).number());
        if (stato == NessunaRiga)
            return risposta(NessunaRiga, QStringLiteral("Nessun documento scannerizzato per il protocollo richiesto"));
        if (stato != 0)
            return risposta(stato, r.at(1));
        const Variant& righe = r.at(2);
        // Fields are the first dimension and rows the second. If several images match, the first
        // row is answered.
        const int riga = righe.lbound(2);
        const int campi = righe.ubound(1) - righe.lbound(1) + 1;
        const Variant immagine = righe.at(righe.lbound(1), riga);
        // A row whose image is not a byte array, such as a null, still succeeds and gives empty
        // bytes. The second column's text is added when the statement asked for more than one
        // column.
        return risposta(0, QString(), immagine.isByteArray() ? immagine : Variant::bytes(QByteArray()),
                        campi > 1 ? righe.at(righe.lbound(1) + 1, riga).text() : QString());
    }

    // Filled at creation and not reloaded, so edited settings reach objects created afterwards.
    std::map<QString, QString> set_;
    jet::WorkspacePtr workspace_;
    core::GestoreDB gestore_;
    // Declared after gestore_ because it is built from it. Members are destroyed in reverse order,
    // so the archives go before the manager and the manager before the workspace.
    historyserver::ArchiviAperti archivi_{gestore_};
};

} // namespace serverstorico_impl

std::map<QString, QString> leggiSet(const QString& fileImpostazioni, const QString& cartellaProgramma)
{
    std::map<QString, QString> set;
    historyserver::LeggiVociImpostazioni(fileImpostazioni, [&](const QString& chiave, const QString& valore) {
        const QString nome = chiave.trimmed();
        // Other entries of the settings file are ignored.
        if (!nome.startsWith(QLatin1String("PROTO")))
            return;
        const QString file = percorso(valore.trimmed());
        // An empty value is kept as it is, since joining it to the program folder would turn it
        // into a path and call could no longer see it as unmapped. When a name occurs twice, the
        // later entry replaces the earlier.
        set[nome] = file.isEmpty() || QDir::isAbsolutePath(file) ? file
                                                                 : percorso(cartellaProgramma) + u'/' + file;
    });
    return set;
}

} // namespace storico

void registraServerStorico(const QString& fileImpostazioni)
{
    // The file name is captured by value because the factory runs after this function has
    // returned. Folder and settings are worked out at each creation.
    automation::registerFactory(ProgIdServerStorico, [fileImpostazioni] {
        const QString cartella = system::programFolder();
        const QString file = fileImpostazioni.isEmpty() ? cartella + QStringLiteral("/SvrVEL30Sto.ini") : fileImpostazioni;
        return std::make_shared<storico::serverstorico_impl::ServerStorico>(storico::leggiSet(file, cartella));
    });
}

} // namespace velmo::servers

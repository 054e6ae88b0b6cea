#include "stampafile.h"

#include "core/errore_corrente.h"
#include "core/records.h"
#include "platform/devices/devices.h"
#include "platform/system/codepage.h"
#include "platform/system/system.h"

#include <QFile>

#include <map>
#include <termios.h>
#include <unistd.h>
#include <memory>

namespace velmo::core {

namespace stampafile_impl {

constexpr int ErroreNumeroFile = 52;
constexpr int ErroreIOPeriferica = 57;

// Devices opened by ApriPortaStampante, by file number.
std::map<int, std::unique_ptr<QFile>>& porteAperte()
{
    static std::map<int, std::unique_ptr<QFile>> porte;
    return porte;
}

int numeroLibero()
{
    int n = 1;
    for (const auto& [numero, file] : porteAperte()) {
        if (numero != n)
            break;
        ++n;
    }
    return n;
}

Variant esito(const Variant& stato, const QString& messaggio)
{
    return Variant::list({stato, messaggio});
}

} // namespace stampafile_impl

QString portaDispositivo()
{
    return devices::portDevice(gConfig.PortaCom);
}

int ApriPortaStampante()
{
    const QString porta = portaDispositivo();
    if (porta.isEmpty())
        return -1;
    auto file = std::make_unique<QFile>(porta);
    // Unbuffered, so a device that refuses the bytes is seen while writing.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    // A serial line would turn each LF into CR LF: the printer must get the bytes as sent.
    const int fd = file->handle();
    if (fd >= 0 && ::isatty(fd)) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    const int numero = stampafile_impl::numeroLibero();
    stampafile_impl::porteAperte().emplace(numero, std::move(file));
    return numero;
}

void ScriviSuPorta(const Variant& righe, int numeroFile)
{
    const auto trovato = stampafile_impl::porteAperte().find(numeroFile);
    if (trovato == stampafile_impl::porteAperte().end())
        throw RuntimeError(stampafile_impl::ErroreNumeroFile, QStringLiteral("Nome o numero di file non valido"));
    QFile& file = *trovato->second;
    for (int i = righe.lbound(); i <= righe.ubound(); ++i) {
        // The element carries a CR LF of its own and the line adds one more: the label
        // programs the printers run were written for that spacing.
        const QByteArray riga = system::toCodePage(righe.at(i).text()) + "\r\n\r\n";
        if (file.write(riga) != riga.size())
            throw RuntimeError(stampafile_impl::ErroreIOPeriferica, QStringLiteral("Errore di I/O sulla periferica"));
    }
}

void ChiudiPortaStampante(int numeroFile)
{
    stampafile_impl::porteAperte().erase(numeroFile);
}

Variant StampaFile(const Variant& righe)
{
    int numero = -1;
    try {
        numero = ApriPortaStampante();
        if (numero < 0)
            return stampafile_impl::esito(ErroreAperturaStampante, QStringLiteral("Errore nella apertura della Stampante"));
        ScriviSuPorta(righe, numero);
        ChiudiPortaStampante(numero);
        return stampafile_impl::esito(0, QString());
    } catch (const std::exception& e) {
        // The device is closed here too, so a failed label does not hold it until the
        // program ends.
        ChiudiPortaStampante(numero);
        const ErroreCorrente errore = erroreDa(e);
        return stampafile_impl::esito(
            errore.numero,
            QStringLiteral("Problemi con stampa etichette, controllare che la stampantina termica sia ACCESA !!!")
                + QStringLiteral("\r\nERRORE: ") + QString::number(errore.numero) + QStringLiteral(" - ")
                + errore.descrizione);
    }
}

Variant StampaFiles(int quale, const Variant& righe1, const Variant& righe2)
{
    Variant risultato = stampafile_impl::esito(0, QString());
    const auto stampa = [&risultato](const Variant& righe) {
        const Variant esito = StampaFile(righe);
        if (esito.at(0).number() != 0)
            risultato = esito;
    };
    if (quale == 0 || quale == 2)
        stampa(righe1);
    if (quale == 1 || quale == 2)
        stampa(righe2);
    return risultato;
}

QString NomeFile(const QString& percorso)
{
    const qsizetype ultima = percorso.lastIndexOf(QLatin1Char('\\'));
    return ultima < 0 ? QString() : percorso.left(ultima + 1);
}

} // namespace velmo::core
